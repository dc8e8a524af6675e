// The check an SVG file passes before it is rasterised: every shipped drawing passes, and cut, malformed or
// oversized ones are refused with the reason and the line.
#include "platform/svg_check.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/log.hpp"

using namespace cinder;
namespace fs = std::filesystem;

namespace {

const fs::path fixtures = fs::path(CINDER_FIXTURE_DIR) / "sprites";

// Binary mode hands the check the bytes as they are on disk. A file that cannot be opened reads as
// an empty string, which svg_fault refuses with "no <svg> element", so an unreadable drawing fails
// its test instead of passing unnoticed.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The root is left open so that each case can close it, cut it short or nest something wrong in
// it. It holds no line break, and the line numbers expected in the messages below count on that.
const std::string head = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8" viewBox="0 0 8 8">)";
const std::string rect = R"(<rect x="1" y="1" width="4" height="4" fill="#fff"/>)";

// Builds a closed drawing whose root has only the given attributes, so a refusal can come only
// from its size. It declares no namespace, and the check accepts that.
std::string sized(const std::string& attrs) { return "<svg " + attrs + ">" + rect + "</svg>"; }

}  // namespace

TEST(SvgCheck, EveryShippedDrawingPasses) {
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(CINDER_ASSET_DIR_FOR_TESTS)) {
        if (entry.path().extension() != ".svg") continue;
        ++checked;
        EXPECT_EQ(svg_fault(slurp(entry.path())), "") << entry.path();
    }
    // Without this floor, a wrong or nearly empty directory would let the test pass after checking
    // next to nothing.
    EXPECT_GT(checked, 200);
    log_capture(true);
    // Drops what was captured so far, so that the second take shows only what report_broken_svgs
    // wrote: nothing when no drawing is broken. The checks between are EXPECT, not ASSERT, so a
    // failure still reaches the line that turns capturing off.
    log_take();
    EXPECT_TRUE(report_broken_svgs(CINDER_ASSET_DIR_FOR_TESTS).empty());
    EXPECT_TRUE(log_take().empty());
    log_capture(false);
}

TEST(SvgCheck, WholeDocumentsOfASaneSizePass) {
    // Several of these hold text that would mislead a plain search for brackets: an entity value
    // containing a tag, a closing root tag inside a comment, a stray </g> inside CDATA and a '>'
    // inside a quoted id. None of them may open or close an element. The side of 16384 is exactly
    // the limit and still passes.
    const std::pair<const char*, std::string> cases[] = {
        {"plain", head + rect + "</svg>"},
        {"declaration, document type with a subset, comments",
         "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!DOCTYPE svg [ <!ENTITY e \"<x>\"> ]>\n<!-- a > b -->\n" +
             head + "<!-- </svg> -->" + rect + "</svg>\n<!-- after -->\n"},
        {"CDATA, nested groups, single quotes, '>' inside a value",
         head + "<style><![CDATA[ a > b { } </g> ]]></style><g id='a>b'><g>" + rect + "</g></g></svg>"},
        {"an empty root closing itself", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)"},
        {"a prefixed root", R"(<s:svg xmlns:s="http://www.w3.org/2000/svg" width="8" height="8"></s:svg>)"},
        {"no size at all", "<svg>" + rect + "</svg>"},
        {"units and percentages", sized(R"(width="50mm" height="100%" viewBox="0,0 , 8 8")")},
        {"the largest side", sized(R"(width="16384" height="16")")},
        {"blanks around the numbers and in end tags",
         "<svg width=\" 8 \" height=\"8px\" ><g></g >" + rect + "</svg >"},
    };
    // An empty string is the check's way of saying that it found no fault.
    for (const auto& [what, text] : cases) EXPECT_EQ(svg_fault(text), "") << what;
}

TEST(SvgCheck, CutMalformedAndOversizedDrawingsAreRefusedWithTheReason) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;  // a part of the message
    };
    const Case cases[] = {
        {"the logo cut in half", slurp(fixtures / "logo_cut.svg"),
         "the file ends inside the tag <g> on line 38"},
        {"claiming 10^8 px", slurp(fixtures / "huge.svg"), "width=\"100000000\" is larger than 16384 px"},
        {"empty", "", "no <svg> element"},
        {"garbage", "this is no image", "text before the <svg> element on line 1"},
        {"another root", "<html></html>", "the root element is <html>"},
        {"cut before the root's end tag", head + rect, "the file ends inside <svg>, opened on line 1"},
        {"cut inside an end tag", head + rect + "</sv", "the file ends inside the end tag </sv>"},
        {"cut inside a value", head + "<rect fill=\"#fff", "the file ends inside the tag <rect>"},
        {"cut inside a comment", head + "\n<!-- a", "the file ends inside a comment begun on line 2"},
        {"cut inside CDATA", head + "<style><![CDATA[ a", "the file ends inside a CDATA section"},
        {"end tags crossed", head + "<g><a>\n</g></a></svg>", "</g> on line 2 closes <a>, opened on line 1"},
        {"unquoted value", head + "<rect x=1/></svg>", "an unquoted attribute value in the tag <rect>"},
        {"attribute without a value", head + "<rect hidden/></svg>", "an attribute without a value"},
        {"a lone '<'", head + "< rect/></svg>", "a '<' that opens no tag"},
        {"text after the root", head + "</svg>\n<g/>", "text after the closing </svg> on line 2"},
        {"a second root", head + "</svg>" + head + "</svg>", "text after the closing </svg>"},
        {"zero width", sized(R"(width="0" height="8")"), "width=\"0\" is not a positive size"},
        {"negative height", sized(R"(width="8" height="-8")"), "height=\"-8\" is not a positive size"},
        {"not a length", sized(R"(width="wide" height="8")"), "width=\"wide\" is not a length"},
        {"an unknown unit", sized(R"(width="8furlong" height="8")"), "is not a length"},
        {"too tall in millimetres", sized(R"(width="8" height="5000mm")"),
         "height=\"5000mm\" is larger than"},
        {"infinite", sized(R"(width="1e999" height="8")"), "is not a length"},
        {"a huge viewBox alone", sized(R"(viewBox="0 0 1e8 1e8")"), "viewBox=\"0 0 1e8 1e8\" is larger than"},
        {"a viewBox of three numbers", sized(R"(viewBox="0 0 8")"), "is not four numbers"},
        {"an empty viewBox", sized(R"(viewBox="0 0 0 8")"), "has no positive size"},
        {"too many pixels", sized(R"(width="16000" height="16000")"), "is larger than 67108864 px"},
    };
    for (const Case& c : cases) {
        const std::string why = svg_fault(c.text);
        // Only a part of the message has to match, so its wording around the reason may change. A
        // drawing wrongly accepted gives an empty message, in which no reason can be found, so
        // that fails too.
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}
