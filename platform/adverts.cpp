// The advert service: the default one records and logs the calls and shows nothing.
#include "platform/adverts.hpp"

#include <utility>

#include "platform/log.hpp"

namespace cinder {

namespace {
constexpr size_t kept_calls = 64;

Adverts default_adverts;
Adverts* current_adverts = &default_adverts;
}  // namespace

void Adverts::initialise(const std::string& app_id, const std::string& zone_id,
                         const std::string& rewarded_zone_id) {
    record("initialise " + app_id + " " + zone_id + " " + rewarded_zone_id);
    log_once("adverts-initialise", "adverts: initialised (no advert service on this platform)");
}

void Adverts::show_video(const std::string& zone_id) {
    record("show_video " + zone_id);
    debug_log("adverts: show video in zone " + zone_id + " (no advert service on this platform)");
}

void Adverts::record(std::string call) {
    // Every room with a player initialises the service again: the record must not grow with the session.
    if (calls.size() >= kept_calls) calls.erase(calls.begin());
    calls.push_back(std::move(call));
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
