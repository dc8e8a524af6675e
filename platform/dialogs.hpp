// Modal dialogs: a text prompt and a message box, synchronous for the handler that calls them.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.hpp"

namespace cinder {

class DialogProvider {
public:
    virtual ~DialogProvider() = default;
    // Returns the typed answer; a cancelled prompt returns the initial text unchanged.
    virtual std::string get_string(const std::string& message, const std::string& initial) = 0;
    virtual void show_message(const std::string& text) = 0;
};

// Answers from a script, for tests: each prompt takes the next answer (none left: the initial text).
class ScriptedDialogs : public DialogProvider {
public:
    void answer(std::string a) { answers_.push_back(std::move(a)); }
    std::string get_string(const std::string& message, const std::string& initial) override;
    void show_message(const std::string& text) override;
    std::deque<std::string> prompts, messages;

private:
    std::deque<std::string> answers_;
};

// ---- The window's dialog layout, apart from its drawing.

// The width of a line of text as it would be drawn.
using MeasureText = std::function<double(std::string_view)>;

// Text made to fit a box: its lines joined by "\n", drawn at `scale`.
struct FittedText {
    std::string text;
    double scale = 1;
};
// Breaks the text at spaces (and keeps its own line breaks) into lines no wider than the box; a word wider
// than the box breaks between characters. When the lines are taller than the box, they shrink (and are
// broken again at the wider measure) until they fit.
FittedText fit_text(std::string_view text, double box_width, double box_height, double line_height,
                    const MeasureText& measure);

// The end of a typed answer that fits a field `width` wide: the whole answer when it fits, otherwise the
// longest tail of whole characters that does.
std::string_view visible_tail(std::string_view text, double width, const MeasureText& measure);

// The prompt's on-screen keyboard, in interface pixels. Every key types what it shows: letters in the case
// the shift key gives them.
struct ScreenKey {
    enum class Kind { character, shift, space, erase, enter, cancel };
    Kind kind;
    std::string label;  // what the key shows
    std::string types;  // what it adds to the answer (characters and space)
    Box box;
};
std::vector<ScreenKey> screen_keyboard(bool shifted);

void set_dialogs(DialogProvider* d);
DialogProvider& dialogs();
inline std::string get_string(const std::string& message, const std::string& initial) {
    return dialogs().get_string(message, initial);
}
inline void show_message(const std::string& text) { dialogs().show_message(text); }

}  // namespace cinder
