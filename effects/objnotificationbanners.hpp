// Notification banners: captions that fade in, hold and fade out by themselves. The level-up and cooldowns
// banners stand in the upper middle of the view; the pet and tower banners rise along the right of their
// menus.
#pragma once

#include <string>

#include "platform/instance.hpp"

namespace cinder {

// What every banner shares: the fade, kept in whole hundredths of alpha so that its step counts never drift.
class NotificationBanner : public Instance {
public:
    double alpha100 = 1;  // the alpha in hundredths
    double chod = 0;      // 0 while the alpha rises, 1 once it has turned

    void create() override;

    // True while the banner's words show (alpha above 0.35).
    bool words_shown() const;

protected:
    // One step of the fade by the kind's limits, in hundredths; false once the banner has destroyed itself.
    bool fade(int rise_below, int turn_above, int fall);
};

// "LEVEL UP!" with the unlock line of the new level.
class objnewlevelbg : public NotificationBanner {
public:
    void create() override;
    void step() override;
    void draw() override;
};

// "COOLDOWNS RESTORED!": gives way to a level-up banner.
class objcdsrestored : public NotificationBanner {
public:
    void create() override;
    void step() override;
    void draw() override;
};

// The side banners of the pet and tower menus: rise along x 870 and keep apart from each other.
class SideBanner : public NotificationBanner {
public:
    double petted = 3;  // the line shown: 1 the first kind, 2 the second, 3 none chosen

    void draw() override;
    // The words it shows this frame.
    virtual std::string line() const = 0;

protected:
    // Rises, keeps to x 870, keeps apart; false once gone.
    bool rise(int turn_limit_above, int fall);
};

class objpetlevelup : public SideBanner {
public:
    void create() override;
    void step() override;
    std::string line() const override;
};

class objtowerlevelup : public SideBanner {
public:
    void create() override;
    void step() override;
    std::string line() const override;
};

// How wide the banners' words may be: the centre banners' picture (220 px at 2.4 times) and the side banners'
// card (300 px), each less a margin inside its border on either hand.
inline constexpr double centre_banner_text_width = 220 * 2.4 - 2 * 24;
inline constexpr double side_banner_text_width = 300 - 2 * 20;

// The unlock line a level-up banner shows for a level ("" for a level that unlocks nothing).
std::string unlock_line(double level);

}  // namespace cinder
