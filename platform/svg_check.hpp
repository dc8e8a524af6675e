// A cheap check of an SVG file's text before it is rasterised: the rasteriser draws whatever it parsed of a
// cut or oversized file without a word, so such a file is refused here and drawn as a placeholder instead.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cinder {

// The largest drawing taken: each side in pixels (width and height, or the viewBox's), and the area.
inline constexpr double svg_max_side = 16384;
inline constexpr double svg_max_area = 16384.0 * 4096.0;

// Empty when the text is a whole SVG document of a sane size: well-formed XML (every tag closed and
// quoted, comments and CDATA ended) whose root element <svg> is closed by its own end tag with nothing but
// blanks, comments and processing instructions after it, and whose width, height and viewBox, where
// given, are positive sizes within the bounds above. Otherwise why not, in a few words with a line number.
std::string svg_fault(std::string_view text);

// Checks every *.svg file under `dir` and logs one line naming each that fails; returns those files.
std::vector<std::filesystem::path> report_broken_svgs(const std::filesystem::path& dir);

}  // namespace cinder
