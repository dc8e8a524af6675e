// The video-advert service: initialise, show a video in a zone; rewards arrive as asynchronous social events.
#pragma once

#include <string>
#include <vector>

namespace cinder {

class Adverts {
public:
    virtual ~Adverts() = default;
    // The default service shows nothing: it records and logs the calls.
    virtual void initialise(const std::string& app_id, const std::string& zone_id,
                            const std::string& rewarded_zone_id);
    virtual void show_video(const std::string& zone_id);
    std::vector<std::string> calls;  // the latest calls, oldest first; a long session keeps only the last few

protected:
    void record(std::string call);
};

Adverts& adverts();
void set_adverts(Adverts* a);
bool os_is_ios();

}  // namespace cinder
