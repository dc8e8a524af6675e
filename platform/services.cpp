/*
 * Supplies the dialogs and adverts that the game reaches through two replaceable pointers, each
 * starting at a built-in object. Scripted dialogs record what they were asked and answer at once
 * from a queue; advert calls are recorded and logged, and nothing is shown. Both setters take null
 * to return to the built-in object.
 */
#include "platform/adverts.hpp"
#include "platform/dialogs.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
ScriptedDialogs fallback_dialogs;
DialogProvider* current_dialogs = &fallback_dialogs;
Adverts default_adverts;
Adverts* current_adverts = &default_adverts;
}  // namespace

// Like the window's dialogs, a scripted one takes the input it was opened with: nothing stays held after it.
static void settle_input_after_dialog() {
    // Without a current world there is no input to release.
    if (World* w = current_world_or_null()) w->input().clear_held();
}

std::string ScriptedDialogs::get_string(const std::string& message, const std::string& initial) {
    prompts.push_back(message);
    settle_input_after_dialog();
    // With the queue empty the call acts as if the initial text had been accepted unchanged;
    // otherwise one answer is used up from the front.
    if (answers_.empty()) return initial;
    std::string a = std::move(answers_.front());
    answers_.pop_front();
    return a;
}

void ScriptedDialogs::show_message(const std::string& text) {
    messages.push_back(text);
    settle_input_after_dialog();
}

// The pointer is kept but not owned: the object must outlive its use here or be replaced first.
void set_dialogs(DialogProvider* d) { current_dialogs = d ? d : &fallback_dialogs; }
DialogProvider& dialogs() { return *current_dialogs; }

void Adverts::initialise(const std::string& app_id, const std::string& zone_id, const std::string& rewarded_zone_id) {
    calls.push_back("initialise " + app_id + " " + zone_id + " " + rewarded_zone_id);
    log_once("adverts-initialise", "adverts: initialised (no advert service on this platform)");
}

void Adverts::show_video(const std::string& zone_id) {
    calls.push_back("show_video " + zone_id);
    debug_log("adverts: show video in zone " + zone_id + " (no advert service on this platform)");
}

Adverts& adverts() { return *current_adverts; }
void set_adverts(Adverts* a) { current_adverts = a ? a : &default_adverts; }

bool os_is_ios() {
#if defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    return true;
#else
    return false;
#endif
}

}  // namespace cinder
