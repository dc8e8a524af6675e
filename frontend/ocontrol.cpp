// The video-advert hook of every room with a player: initialises the advert service with the build's
// identifiers and counts the rewards it reports in `coins`.
#include <nlohmann/json.hpp>

#include "build_settings.hpp"
#include "game/gamestate.hpp"
#include "platform/adverts.hpp"
#include "platform/log.hpp"
#include "platform/text.hpp"
#include "platform/world.hpp"

namespace cinder {

namespace {
constexpr int reward_event = 101;
constexpr int dump_event = 102;

std::string field_of(const SocialEvent& e, const std::string& key) {
    for (const auto& [k, v] : e.fields)
        if (k == key) return v;
    return {};
}
}  // namespace

class oControl : public Instance {
public:
    void create() override {
        GameState& g = gs();
        g.AppId = settings::advert_app_id;
        g.ZoneId = settings::advert_zone_id;
        g.QuonZoneId = os_is_ios() ? settings::advert_rewarded_zone_id : "";
        adverts().initialise(g.AppId, g.ZoneId, g.QuonZoneId);
        g.coins = 0;
    }

    void async_social(const SocialEvent& e) override {
        debug_log("Async social event received");
        if (e.kind == reward_event) {
            // Only a finite amount counts: the event comes from outside the game.
            const std::string amount_text = field_of(e, "amount");
            const std::optional<double> amount = parse_real(amount_text);
            debug_log("awarded " + amount_text + " " + field_of(e, "currency"));
            if (amount) gs().coins += *amount;
        } else if (e.kind == dump_event) {
            nlohmann::json dump = {{"kind", e.kind}};
            for (const auto& [k, v] : e.fields) dump[k] = v;
            debug_log(dump.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        } else {
            debug_log("Non-101 social async action returned. Nothing awarded.");
        }
    }
};

namespace {
const Registrar<oControl> registered("oControl", [](TypeBuilder<oControl>& t) { t.visible(false); });
}  // namespace

}  // namespace cinder
