// The advert service: the default one records and logs the calls and shows nothing.
#include "platform/adverts.hpp"

#include "platform/log.hpp"

namespace cinder {

namespace {
Adverts default_adverts;
Adverts* current_adverts = &default_adverts;
}  // namespace

void Adverts::initialise(const std::string& app_id, const std::string& zone_id,
                         const std::string& rewarded_zone_id) {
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
