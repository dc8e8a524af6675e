// Auto-aim: the cone on the player turned to his facing, the crosshair made on the nearest target, following
// it inside the cone, released outside it, fading for 13 running steps, and frozen while paused.
#include "player/objaimtexture.hpp"

#include <gtest/gtest.h>

#include <string>

#include "game/gamestate.hpp"
#include "platform/harness.hpp"
#include "platform/world.hpp"
#include "player/objbullets.hpp"
#include "player/objplayer.hpp"
#include "player/objzamireni.hpp"

namespace cinder {
namespace {

// A stand-in target: a point that auto-aim is pointed at for these tests, so they do not depend on the
// zombies' own behaviour.
class aimstandin : public Instance {};
const Registrar<aimstandin> registered("aimstandin");

// Points auto-aim at the stand-in for one test and back afterwards.
class AutoAim : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = autoaim_target_type();
        set_autoaim_target_type("aimstandin");
        h_ = std::make_unique<Harness>(logic_only());
        ASSERT_TRUE(h_->ok()) << h_->error();
        h_->blank_room("aimfield");
        gs().effectsq = 0;
        gs().autoaiming = 1;
    }
    void TearDown() override {
        h_.reset();
        set_autoaim_target_type(saved_);
    }

    // The player at (300, 360) facing the given way, with the cone his creation makes, settled on him.
    objplayer* player(double direction = 0, double x = 300, double y = 360) {
        objplayer* p = instance_create<objplayer>(x, y);
        p->direction = direction;
        cone_ = first<objaimtexture>();
        EXPECT_NE(cone_, nullptr);
        h_->step();
        return p;
    }
    aimstandin* target(double x, double y) { return instance_create<aimstandin>(x, y); }

    std::unique_ptr<Harness> h_;
    objaimtexture* cone_ = nullptr;
    std::string saved_;
};

TEST_F(AutoAim, ConeStandsOnThePlayerTurnedToHisFacing) {
    objplayer* p = player();
    struct Case {
        double direction;
        double turn;
    };
    for (const Case c : {Case{0, 0}, Case{49.9, 0}, Case{50, 90}, Case{129.9, 90}, Case{130, 180},
                         Case{229.9, 180}, Case{230, 270}, Case{310, 270}, Case{310.1, 0}, Case{359.9, 0}}) {
        p->direction = c.direction;
        p->x += 7;
        h_->step();
        EXPECT_EQ(cone_->image_angle, c.turn) << "direction " << c.direction;
        EXPECT_EQ(cone_->x, p->x);
        EXPECT_EQ(cone_->y, p->y - 1);
        EXPECT_FALSE(cone_->visible);
    }
}

// One target straight ahead 250 px in each facing is aimed at; the same target behind the player is not.
TEST_F(AutoAim, ConeLooksOnlyAheadInEachFacing) {
    struct Case {
        double direction, dx, dy;
    };
    for (const Case c : {Case{0, 250, 0}, Case{90, 0, -250}, Case{180, -250, 0}, Case{270, 0, 250}}) {
        for (const bool behind : {false, true}) {
            SCOPED_TRACE("facing " + std::to_string(c.direction) + (behind ? " behind" : " ahead"));
            h_->blank_room("aimfield");
            player(c.direction, 640, 360);
            const double k = behind ? -1 : 1;
            target(640 + k * c.dx, 360 + k * c.dy);
            h_->step();
            ASSERT_EQ(count<objzamireni>(), behind ? 0 : 1);
            if (!behind) {
                const objzamireni* z = first<objzamireni>();
                EXPECT_EQ(z->x, 640 + c.dx);
                EXPECT_EQ(z->y, 360 + c.dy - 20);  // 20 px above the target
                EXPECT_EQ(z->pouzito, 0);
                EXPECT_EQ(z->image_alpha, 0.65);
                EXPECT_EQ(z->image_xscale, 0.2);
            }
        }
    }
}

TEST_F(AutoAim, TargetIsTheNearestToTheConeTiesToTheEarlierMade) {
    player(0);
    target(650, 360);
    target(500, 300);  // nearer to the cone at (300, 359)
    h_->step();
    ASSERT_EQ(count<objzamireni>(), 1);
    EXPECT_EQ(first<objzamireni>()->x, 500);
    EXPECT_EQ(first<objzamireni>()->y, 280);

    // Two equally near: the one made first, wherever it stands.
    h_->blank_room("aimfield");
    player(0);
    target(500, 459);
    target(500, 259);
    h_->step();
    ASSERT_EQ(count<objzamireni>(), 1);
    EXPECT_EQ(first<objzamireni>()->y, 439);
}

// The nearest target is taken even when it stands behind the player; it is released in its first step and
// blocks aiming while it fades out over 13 running steps.
TEST_F(AutoAim, NearerTargetBehindThePlayerIsReleasedAndFades) {
    player(0);
    target(200, 360);  // behind
    target(700, 360);  // in the cone
    h_->step();
    objzamireni* z = first<objzamireni>();
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->x, 200);
    EXPECT_EQ(z->pouzito, 0);
    h_->step();
    EXPECT_EQ(z->pouzito, 1);
    EXPECT_NEAR(z->image_alpha, 0.6, 1e-9);
    // A bullet fired now is not aimed: it takes the facing with its spread.
    const PlayerBullet* b = static_cast<PlayerBullet*>(instance_create<objplayerkulka0>(330, 335));
    EXPECT_NEAR(angle_difference(b->direction, 0), 0, 1);
    int steps = 1;
    while (count<objzamireni>() == 1 && first<objzamireni>() == z && steps < 40) {
        h_->step();
        ++steps;
    }
    EXPECT_EQ(steps, 13) << "running steps of the fade";
}

TEST_F(AutoAim, TargetFollowsInsideTheConeAndIsReleasedOutsideIt) {
    objplayer* p = player(0);
    aimstandin* t = target(600, 360);
    h_->step();
    objzamireni* z = first<objzamireni>();
    ASSERT_NE(z, nullptr);

    // Within the cone it jumps onto the target every step.
    t->x = 640;
    t->y = 400;
    h_->step();
    EXPECT_EQ(z->x, 640);
    EXPECT_EQ(z->y, 380);
    EXPECT_EQ(z->pouzito, 0);

    // When the followed target dies it jumps to the one now nearest, still inside the cone.
    aimstandin* other = target(700, 300);
    t->destroy_self();
    h_->step();
    EXPECT_EQ(z->x, 700);
    EXPECT_EQ(z->y, 280);
    EXPECT_EQ(z->pouzito, 0);

    // Turning the player away releases it in the next step: the cone turns before the crosshair's step.
    p->direction = 180;
    h_->step();
    EXPECT_EQ(z->pouzito, 1);
    EXPECT_EQ(other->x, 700) << "the target itself stays";
}

TEST_F(AutoAim, WithNoTargetLeftTheCrosshairIsReleased) {
    player(0);
    aimstandin* t = target(600, 360);
    h_->step();
    objzamireni* z = first<objzamireni>();
    ASSERT_NE(z, nullptr);
    t->destroy_self();
    h_->step();
    EXPECT_EQ(z->pouzito, 1);
    h_->step(12);
    EXPECT_EQ(count<objzamireni>(), 0);
}

TEST_F(AutoAim, PausedNothingChangesButTheConesPlace) {
    objplayer* p = player(0);
    target(600, 360);
    gs().heawen = 1;
    h_->step(3);
    EXPECT_EQ(count<objzamireni>(), 0) << "no target made while paused";
    gs().heawen = 0;
    h_->step();
    objzamireni* z = first<objzamireni>();
    ASSERT_NE(z, nullptr);
    h_->step();
    const double angle = z->image_angle;
    EXPECT_EQ(angle, z->chod == 0 ? -5 : 5);

    // Paused behind the player: the cone follows him, the crosshair neither follows, spins, fades nor goes.
    gs().heawen = 1;
    p->direction = 180;
    p->x = 320;
    h_->step(20);
    EXPECT_EQ(cone_->image_angle, 180);
    EXPECT_EQ(cone_->x, 320);
    EXPECT_EQ(z->pouzito, 0);
    EXPECT_EQ(z->image_angle, angle);
    EXPECT_EQ(z->image_alpha, 0.65);
    gs().heawen = 0;
    h_->step();
    EXPECT_EQ(z->pouzito, 1);
}

TEST_F(AutoAim, OffWhenAutoAimingIsNotOne) {
    player(0);
    target(600, 360);
    gs().autoaiming = 0;
    h_->step(5);
    EXPECT_EQ(count<objzamireni>(), 0);
}

TEST_F(AutoAim, NothingWithoutTheTargetType) {
    set_autoaim_target_type("objnosuchtype");
    player(0);
    target(600, 360);
    h_->step(5);
    EXPECT_EQ(count<objzamireni>(), 0);
    EXPECT_EQ(saved_, "objzombie");
}

// The road of an aimed shot: the player's fire key makes bullets that fly at the crosshair.
TEST_F(AutoAim, PlayersShotFliesAtTheCrosshair) {
    objplayer* p = player(0);
    target(700, 250);
    h_->step();
    const objzamireni* z = first<objzamireni>();
    ASSERT_NE(z, nullptr);
    gs().dialog = 550;  // a wave game: the player's input is open
    p->ammo = 10;
    h_->key_down(96);  // the fire key, the keypad's 0
    h_->step();
    h_->key_up(96);
    const objplayerkulka0* b = first<objplayerkulka0>();
    ASSERT_NE(b, nullptr) << "the player fired";
    EXPECT_NEAR(b->direction, point_direction(b->xstart, b->ystart, z->x, z->y), 1e-9);
}

}  // namespace
}  // namespace cinder
