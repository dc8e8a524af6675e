// Modal dialogs: a text prompt and a message box, synchronous for the handler that calls them.
#pragma once

#include <deque>
#include <string>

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

void set_dialogs(DialogProvider* d);
DialogProvider& dialogs();
inline std::string get_string(const std::string& message, const std::string& initial) {
    return dialogs().get_string(message, initial);
}
inline void show_message(const std::string& text) { dialogs().show_message(text); }

}  // namespace cinder
