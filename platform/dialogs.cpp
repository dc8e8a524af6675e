// The dialog provider the game asks: the window's, or a scripted one in the harness.
#include "platform/dialogs.hpp"

#include "platform/log.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
ScriptedDialogs fallback_dialogs;
DialogProvider* current_dialogs = &fallback_dialogs;
}  // namespace

// Like the window's dialogs, a scripted one takes the input it was opened with: nothing stays held after it.
static void settle_input_after_dialog() {
    if (World* w = current_world_or_null()) w->input().clear_held();
}

std::string ScriptedDialogs::get_string(const std::string& message, const std::string& initial) {
    prompts.push_back(message);
    settle_input_after_dialog();
    if (answers_.empty()) return initial;
    std::string a = std::move(answers_.front());
    answers_.pop_front();
    return a;
}

void ScriptedDialogs::show_message(const std::string& text) {
    messages.push_back(text);
    settle_input_after_dialog();
}

void set_dialogs(DialogProvider* d) { current_dialogs = d ? d : &fallback_dialogs; }
DialogProvider& dialogs() { return *current_dialogs; }

}  // namespace cinder
