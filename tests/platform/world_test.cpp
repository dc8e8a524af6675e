// The world's own rules: the step order, creation and destruction, rooms, motion, measures and animation.
#include "platform/world.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/assets.hpp"
#include "platform/random.hpp"
#include "platform/spatial_grid.hpp"
#include "platform/tiled.hpp"

using namespace cinder;

namespace {

// Shared log that the handlers below append to, and that tests compare entry by entry, so an entry
// too many, missing or out of order fails the test. SetUp empties it; a test that wants just its
// later entries clears it again.
std::vector<std::string> events;

// The picture size stays 10 by 10 whatever the shape is; these tests depend on the shape, the
// origin and the frame count. Instances point at the result through mask_index or sprite_index, so
// it has to outlive their use of it.
Sprite make_sprite(const char* name, Shape shape, int frames = 1, double ox = 0, double oy = 0) {
    Sprite s;
    s.name = name;
    s.frames = frames;
    s.width = 10;
    s.height = 10;
    s.origin_x = ox;
    s.origin_y = oy;
    s.shape = std::move(shape);
    return s;
}
// A 20 by 20 box centred on the instance.
const Sprite box20 = make_sprite("test_box20", Shape::box(0, 0, 20, 20), 1, 10, 10);
// Four frames, so image_index runs from 0 up to but not including 4.
const Sprite box4f = make_sprite("test_anim4", Shape::box(0, 0, 4, 4), 4);

// Logs the counter from the held-key handler and raises it in the step, so the logged number tells
// which of the two ran first.
struct Counter : Instance {
    double counter = 0;
    void create() override { visible = false; }
    void key_held(int k) override {
        events.push_back("held " + std::to_string(k) + " sees " + std::to_string(int(counter)));
    }
    void step() override { counter += 1; }
};
// The registered name is what a RoomObject gives to place the type, and a registered variable can
// be set from the object's properties by its name, as the room change test does with counter 7.
const Registrar<Counter> reg_counter("Counter", [](auto& t) { t.var("counter", &Counter::counter); });

struct Bullet : Instance {
    void create() override {
        mask_index = &box20;
        visible = false;
    }
};
const Registrar<Bullet> reg_bullet("Bullet");

// Logs its hp at the step and each hit at the collision, which puts the two phases in order in the
// log.
struct Victim : Instance {
    double hp = 10;
    void create() override {
        mask_index = &box20;
        visible = false;
    }
    void step() override {
        events.push_back("victim " + std::to_string(id) + " step sees hp " + std::to_string(int(hp)));
    }
    // Destroying the bullet inside the handler is what keeps a second victim, overlapping the same
    // bullet, from being hit in the same step.
    void hit(Bullet& b) {
        hp -= 1;
        events.push_back("victim " + std::to_string(id) + " hit");
        b.destroy_self();
    }
};
// The partner type comes from the handler's parameter: hit takes a Bullet&, so it runs for
// bullets.
const Registrar<Victim> reg_victim("Victim", [](auto& t) { t.collide(&Victim::hit); });

// Holds a bad value, -1, between its step and its end step. A draw in between would log "draw -1".
// It stays visible, unlike most helpers here, because its draw handler has to run.
struct Repaired : Instance {
    double value = 0;
    void step() override { value = -1; }
    void end_step() override {
        if (value < 0) value = 0;
    }
    void draw() override { events.push_back("draw " + std::to_string(int(value))); }
};
const Registrar<Repaired> reg_repaired("Repaired");

struct Animated : Instance {
    void create() override {
        sprite_index = &box4f;
        visible = false;
    }
    void end_step() override { events.push_back("end_step"); }
    void animation_end() override { events.push_back("animation_end"); }
};
const Registrar<Animated> reg_animated("Animated");

struct Child : Instance {
    void create() override { events.push_back("child create"); }
    void step() override { events.push_back("child step"); }
    void end_step() override { events.push_back("child end_step"); }
    void destroy() override { events.push_back("child destroy"); }
};
const Registrar<Child> reg_child("Child");

struct Parent : Instance {
    // Starts at -1 so that a create handler that never ran can't be taken for a count of 0.
    int children_seen = -1;
    void create() override {
        instance_create<Child>(x, y);
        children_seen = count<Child>();
    }
    // Makes a child while fewer than two exist: create makes the first, the first step the second,
    // and later steps none.
    void step() override {
        if (count<Child>() < 2) instance_create<Child>(x, y);
    }
};
const Registrar<Parent> reg_parent("Parent");

// Destroys itself before instance_create has returned, the earliest moment an instance can do so.
struct Quitter : Instance {
    void create() override { destroy_self(); }
    void destroy() override { events.push_back("quitter destroy"); }
};
const Registrar<Quitter> reg_quitter("Quitter");

struct Leaver : Instance {
    void create() override { mask_index = &box20; }
    void outside_room() override { events.push_back("outside " + std::to_string(int(x))); }
};
const Registrar<Leaver> reg_leaver("Leaver");

// With an empty target it stays in its room and just logs. Its destroy handler logs too, so a room
// change that ran destroy handlers would show in the log.
struct Door : Instance {
    std::string target = "";
    void step() override {
        events.push_back("door step");
        if (!target.empty()) room_goto(target);
    }
    void destroy() override { events.push_back("door destroy"); }
};
const Registrar<Door> reg_door("Door", [](auto& t) { t.var("target", &Door::target); });

struct Wall : Instance {
    void create() override {
        mask_index = &box20;
        solid = true;
    }
};
const Registrar<Wall> reg_wall("Wall");

struct Mover : Instance {
    void create() override { mask_index = &box20; }
};
const Registrar<Mover> reg_mover("Mover");

struct Timed : Instance {
    // Left empty, social events are logged and the room stays. The Timed placed in the new room
    // has it empty, so it doesn't leave again.
    std::string leave_to;  // a room the first social event leaves for
    void create() override { alarm[0] = 3; }
    void step() override { events.push_back("step"); }
    void alarm_event(int n) override {
        events.push_back("alarm " + std::to_string(n));
        if (n == 0) alarm[1] = 1;  // set by another alarm: due in the next step, not in this one
    }
    void async_social(const SocialEvent& e) override {
        events.push_back("social " + std::to_string(e.kind));
        if (!leave_to.empty()) room_goto(leave_to);
    }
};
const Registrar<Timed> reg_timed("Timed");

// Touches two partner types; records the order its handlers run in.
struct Toucher : Instance {
    void create() override {
        mask_index = &box20;
        visible = false;
    }
    void victim(Victim& v) { events.push_back("victim " + std::to_string(v.id)); }
    void wall(Wall& v) { events.push_back("wall " + std::to_string(v.id)); }
};
// Wall is declared before victim, the reverse of the order in which the handlers are written and
// in which the test creates the first partners, so neither of those can pass for the declared
// order.
const Registrar<Toucher> reg_toucher("Toucher",
                                     [](auto& t) { t.collide(&Toucher::wall).collide(&Toucher::victim); });

// Gives each test a World of its own and makes it the one that free functions such as
// instance_create, count and nearest work on. Rooms must be added before start_room or room_goto
// names them; "empty" is there from the start.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        events.clear();
        set_world(&w);
        add_room("empty", {});
    }
    // The world is a member and ends with the fixture, so the global pointer to it is cleared
    // first.
    void TearDown() override { set_world(nullptr); }
    void add_room(const std::string& name, std::vector<RoomObject> objects, double width = 1280,
                  double height = 720) {
        // The size is cut to whole pixels. The objects keep their order in the list, which is also
        // the order they are created in when the room starts.
        auto data = std::make_shared<RoomData>();
        data->name = name;
        data->width = int(width);
        data->height = int(height);
        data->objects = std::move(objects);
        w.add_room({name, data, nullptr});
    }
    World w;
};

TEST_F(WorldTest, HeldKeySeesWhatThePreviousStepLeft) {
    w.start_room("empty");
    instance_create<Counter>(0, 0);
    // Pressed once and not released, so the key counts as held in both steps. The first logs 0 and
    // then raises the counter to 1, which the second logs.
    w.input().key_down(96);
    w.step();
    w.step();
    EXPECT_EQ(events, (std::vector<std::string>{"held 96 sees 0", "held 96 sees 1"}));
}

TEST_F(WorldTest, CollisionDamageIsSeenInTheNextStepAndADestroyedBulletHurtsOnlyOnce) {
    w.start_room("empty");
    Victim* a = instance_create<Victim>(100, 100);
    Victim* b = instance_create<Victim>(105, 100);
    // The bullet's box, x 92 to 112, overlaps both victims' boxes, 90 to 110 and 95 to 115. The
    // second victim keeps its hp because the bullet is gone, not because it was out of reach.
    instance_create<Bullet>(102, 100);
    w.step();
    w.step();
    EXPECT_EQ(a->hp, 9);
    EXPECT_EQ(b->hp, 10);  // the bullet was used up by the first victim
    std::string ida = std::to_string(a->id), idb = std::to_string(b->id);
    EXPECT_EQ(events, (std::vector<std::string>{"victim " + ida + " step sees hp 10",
                                                "victim " + idb + " step sees hp 10",
                                                "victim " + ida + " hit", "victim " + ida + " step sees hp 9",
                                                "victim " + idb + " step sees hp 10"}));
    EXPECT_EQ(count<Bullet>(), 0);
}

TEST_F(WorldTest, EndStepRepairIsNeverDrawnAndAnimationEndFollowsEndStep) {
    w.start_room("empty");
    instance_create<Repaired>(0, 0);
    w.step();
    w.draw();
    EXPECT_EQ(events, (std::vector<std::string>{"draw 0"}));
    events.clear();
    Animated* an = instance_create<Animated>(0, 0);
    // The last of the four frames, so this step's advance passes the end of the animation.
    an->image_index = 3;
    w.step();
    EXPECT_EQ(events, (std::vector<std::string>{"end_step", "animation_end"}));
}

TEST_F(WorldTest, AlarmsAndAsynchronousEventsComeBeforeTheStep) {
    w.start_room("empty");
    instance_create<Timed>(0, 0);
    // Posted before the first step, so it is handed out at the start of that step. The alarm set
    // to 3 fires in the third step, and the alarm it sets to 1 fires in the fourth, each ahead of
    // that step's step event.
    w.post_social({101, {{"currency", "coins"}, {"amount", "5"}}});
    w.step();
    w.step();
    w.step();
    w.step();
    EXPECT_EQ(events,
              (std::vector<std::string>{"social 101", "step", "step", "alarm 0", "step", "alarm 1", "step"}));
}

TEST_F(WorldTest, EventsNotHandedOutBeforeARoomChangeReachTheNewRoom) {
    add_room("other", {RoomObject{"Timed", 0, 0, {}}});
    w.start_room("empty");
    instance_create<Timed>(0, 0)->leave_to = "other";
    w.post_social({1, {}});
    w.post_social({2, {}});
    // The first event changes the room, which ends the step before the old instance's step handler
    // runs. The second event waits for the next step, where the new room's instance gets it and
    // then steps, so "step" is logged once.
    w.step();
    w.step();
    EXPECT_EQ(events, (std::vector<std::string>{"social 1", "social 2", "step"}));
    EXPECT_EQ(w.room(), "other");
}

TEST_F(WorldTest, CreationRunsInsideTheCallAndCountsAtOnce) {
    w.start_room("empty");
    Parent* p = instance_create<Parent>(0, 0);
    EXPECT_EQ(p->children_seen, 1);
    events.clear();
    w.step();
    // The child made in the step phase misses that phase but takes the end step.
    EXPECT_EQ(events,
              (std::vector<std::string>{"child create", "child step", "child end_step", "child end_step"}));
    EXPECT_EQ(count<Child>(), 2);
}

TEST_F(WorldTest, SelfDestroyInCreateLeavesNothing) {
    w.start_room("empty");
    Quitter* q = instance_create<Quitter>(0, 0);
    // The pointer is still read after the destruction: the instance no longer counts and can't be
    // found, but its memory has to last at least until the next step removes it.
    EXPECT_FALSE(q->alive());
    EXPECT_EQ(count<Quitter>(), 0);
    EXPECT_EQ(first<Quitter>(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"quitter destroy"}));
    w.step();
    EXPECT_EQ(w.instance_count(), 0);
}

TEST_F(WorldTest, OutsideRoomIsRaisedEveryStepWhileWhollyOutside) {
    w.start_room("empty");
    // The mask reaches 10 either side of x: -21 to -1 here, wholly left of the room, and -19 to 1
    // for the next one, which still overlaps it.
    instance_create<Leaver>(-11, 50);  // box reaches x = -1
    instance_create<Leaver>(-9, 50);   // still touches the room
    w.step();
    w.step();
    EXPECT_EQ(events, (std::vector<std::string>{"outside -11", "outside -11"}));
}

TEST_F(WorldTest, RoomChangeEndsTheStepRunsNoDestroyAndPlacesObjectsInOrder) {
    // The first door gets its target from the room's data. The second has none, and would log a
    // second "door step" if the old room's step went on after the change.
    RoomObject door{"Door", 10, 20, {{"target", PropValue{PropValue::string, 0, "second", false}}}};
    add_room("first", {door, RoomObject{"Door", 30, 40, {}}});
    add_room("second",
             {RoomObject{"Child", 1, 2, {}},
              RoomObject{"Counter", 3, 4, {{"counter", PropValue{PropValue::number, 7, "", false}}}}});
    w.start_room("first");
    ASSERT_EQ(count<Door>(), 2);
    w.step();
    // The second door never steps in the old room; no destroy handler runs.
    EXPECT_EQ(events, (std::vector<std::string>{"door step", "child create"}));
    EXPECT_EQ(w.room(), "second");
    ASSERT_NE(first<Counter>(), nullptr);
    // Still 7 and not 8: the property was applied, and the new room's instances take no step in
    // the call that changed the room.
    EXPECT_EQ(first<Counter>()->counter, 7);
    EXPECT_LT(first<Child>()->id, first<Counter>()->id);
}

TEST_F(WorldTest, DirectionsAreDegreesWithYDown) {
    struct Case {
        double x2, y2, dir;
    };
    // Angles run counterclockwise as seen on the screen. Up is negative y, so (0, -10) gives 90
    // and (10, -10) gives 45.
    for (Case c : {Case{10, 0, 0}, Case{0, -10, 90}, Case{-10, 0, 180}, Case{0, 10, 270}, Case{10, -10, 45}})
        EXPECT_NEAR(point_direction(0, 0, c.x2, c.y2), c.dir, 1e-9) << c.x2 << "," << c.y2;
    w.start_room("empty");
    Mover* m = instance_create<Mover>(100, 100);
    m->speed = 2;
    // Direction 90 is up, so a speed of 2 takes y from 100 to 98. The tolerance allows for the
    // rounding of sine and cosine.
    m->direction = 90;
    w.step();
    EXPECT_NEAR(m->x, 100, 1e-9);
    EXPECT_NEAR(m->y, 98, 1e-9);
    m->speed = 0;
    w.step();
    EXPECT_EQ(m->direction, 90);  // the direction survives a stop
}

TEST_F(WorldTest, MoveToContactStopsShortAndDoesNotMoveWhenOverlapping) {
    w.start_room("empty");
    instance_create<Wall>(110, 100);             // box 100..120
    Mover* m = instance_create<Mover>(50, 100);  // box 40..60
    // The gap is 40 pixels, from the mover's right side at 60 to the wall's left side at 100, so
    // the limit of 100 pixels isn't what stops it.
    w.move_contact_solid(*m, 0, 100);
    EXPECT_LE(m->bbox().right, 100);  // up to the wall's face: touching is not overlapping
    EXPECT_GT(m->bbox().right, 98.5);
    // Box 95 to 115, already 15 pixels into the wall. It stays put even when sent left, away from
    // the wall.
    Mover* stuck = instance_create<Mover>(105, 100);
    w.move_contact_solid(*stuck, 180, 30);
    EXPECT_EQ(stuck->x, 105);
}

TEST_F(WorldTest, SolidTestsSeeSolidsMovedMadeAndUnmadeAtOnce) {
    w.start_room("empty");
    for (int k = 0; k < 30; ++k) instance_create<Wall>(40 + 40 * k, 600);  // a row the index spreads over
    Wall* wall = instance_create<Wall>(100, 100);
    Mover* m = instance_create<Mover>(700, 300);
    // The test asks about the mover as if it stood at the given point; the mover itself stays at
    // (700, 300). Nothing steps between these checks, so an index of the solids has to notice
    // changes made directly to an instance's fields.
    EXPECT_FALSE(w.place_free_of_solids(*m, 100, 100));
    wall->x = 400;  // moved by hand between two tests, with no step between
    EXPECT_TRUE(w.place_free_of_solids(*m, 100, 100));
    EXPECT_FALSE(w.place_free_of_solids(*m, 400, 100));
    Wall* second = instance_create<Wall>(900, 100);
    EXPECT_FALSE(w.place_free_of_solids(*m, 900, 100));
    second->destroy_self();
    EXPECT_TRUE(w.place_free_of_solids(*m, 900, 100));
    w.step();  // the destroyed wall is swept
    EXPECT_TRUE(w.place_free_of_solids(*m, 900, 100));
    // Scaled about its origin, the wall at x 400 now covers 300 to 500, and a mover at 480 covers
    // 470 to 490.
    wall->image_xscale = 10;  // now 200 wide
    EXPECT_FALSE(w.place_free_of_solids(*m, 480, 100));
    wall->solid = false;
    EXPECT_TRUE(w.place_free_of_solids(*m, 400, 100));
    // The movers see the same: the step toward a point goes around the row's walls, never into them.
    m->x = 300;
    m->y = 700;
    // The row's walls at x 280 and 320 leave a gap from 290 to 310, exactly the mover's width.
    // Touching both sides isn't overlapping, so the mover may stand there.
    for (int k = 0; k < 200; ++k) {
        w.step_avoiding(*m, 300, 500, 2);
        ASSERT_TRUE(w.place_free_of_solids(*m, m->x, m->y)) << "step " << k;
    }
}

// With a few partners in the room, and with a crowd of them far off (which has the toucher search the grid).
TEST_F(WorldTest, HandlersRunInTheDeclaredPairOrderThenInCreationOrder) {
    for (int far_walls : {0, 100}) {
        // Starting the room again drops the instances of the previous round, so each round has
        // just its own partners.
        w.start_room("empty");
        Victim* v1 = instance_create<Victim>(100, 100);
        Wall* w1 = instance_create<Wall>(104, 100);
        // Twenty to a line and 25 pixels apart, from x 600 and y 300 on, well away from the
        // toucher at (100, 100).
        for (int k = 0; k < far_walls; ++k) instance_create<Wall>(600 + 25 * (k % 20), 300 + 25 * (k / 20));
        Victim* v2 = instance_create<Victim>(96, 100);
        Wall* w2 = instance_create<Wall>(100, 104);
        instance_create<Wall>(300, 300);  // touches nothing
        instance_create<Toucher>(100, 100);
        events.clear();
        w.step();
        // The victims log their own steps with the same "victim" and id at the front. Those
        // entries are taken out so that what is left is the toucher's handlers.
        std::erase_if(events, [](const std::string& e) { return e.find("step") != std::string::npos; });
        EXPECT_EQ(events, (std::vector<std::string>{
                              "wall " + std::to_string(w1->id), "wall " + std::to_string(w2->id),
                              "victim " + std::to_string(v1->id), "victim " + std::to_string(v2->id)}))
            << far_walls << " walls far off";
    }
}

TEST_F(WorldTest, GapsAndNearest) {
    w.start_room("empty");
    Mover* m = instance_create<Mover>(0, 0);  // box -10..10
    // With no wall in the room the gap is unlimited, not 0, which would mean touching.
    EXPECT_EQ(gap_to<Wall>(*m), unlimited);
    Wall* far = instance_create<Wall>(100, 0);
    // Its box starts at y 40, 30 below the mover's bottom side at 10. The other wall starts at x
    // 90, a gap of 80.
    Wall* near = instance_create<Wall>(0, 50);
    EXPECT_DOUBLE_EQ(gap_to<Wall>(*m), 30);  // nearest by position, then box to box
    EXPECT_DOUBLE_EQ(w.gap_to_point(*m, 40, 0), 30);
    EXPECT_EQ(nearest<Wall>(0, 0), near);
    Wall* twin = instance_create<Wall>(0, -50);  // as near as `near`: the earlier one wins
    EXPECT_EQ(nearest<Wall>(0, 0), near);
    (void)far;
    (void)twin;
    // Now its box covers x 5 to 25 and overlaps the mover's -10 to 10; an overlap gives 0, not a
    // negative gap.
    near->x = 15;
    near->y = 0;
    EXPECT_EQ(gap_to<Wall>(*m), 0);
}

TEST_F(WorldTest, ShapesTurnAndMirror) {
    const Sprite bar =
        make_sprite("test_bar", Shape::box(0, 0, 40, 10), 1, 0, 5);  // sticks out east of the origin
    w.start_room("empty");
    Mover* m = instance_create<Mover>(100, 100);
    m->mask_index = &bar;
    struct Case {
        double angle, xscale, px, py;
        bool hit;
    };
    // Unturned, the bar covers x 100 to 140. Mirrored it covers 60 to 100, turned by 90 it points
    // up to y 60, and turned by 270 it points down to y 140. The misses make sure that it left its
    // old place.
    for (Case c : {Case{0, 1, 130, 100, true}, Case{0, 1, 70, 100, false}, Case{0, -1, 70, 100, true},
                   Case{90, 1, 100, 70, true}, Case{90, 1, 130, 100, false}, Case{180, 1, 70, 100, true},
                   Case{270, 1, 100, 130, true}}) {
        m->image_angle = c.angle;
        m->image_xscale = c.xscale;
        EXPECT_EQ(shape_contains(m->shape(), {c.px, c.py}), c.hit) << c.angle << " " << c.xscale;
    }
}

TEST_F(WorldTest, LineTestFollowsAPolygonNotItsBox) {
    // The slanted side is the line x + y = 40. The points of the first test line have sums of 69
    // and more, and the rectangle's nearest corner has 60, so both are inside or across the box
    // but clear of the triangle.
    const Sprite tri = make_sprite("test_tri", Shape{{{{0, 0}, {40, 0}, {0, 40}}}});
    w.start_room("empty");
    Wall* wall = instance_create<Wall>(0, 0);
    wall->mask_index = &tri;
    EXPECT_EQ(collision_line<Wall>(35, 35, 39, 30), nullptr);  // inside the box, outside the triangle
    EXPECT_EQ(collision_line<Wall>(-5, 10, 50, 10), wall);
    EXPECT_EQ(collision_rectangle<Wall>(30, 30, 45, 45), nullptr);
    EXPECT_EQ(collision_point<Wall>(5, 5), wall);
}

TEST_F(WorldTest, AnimationWrapsWithOneEndPerPass) {
    w.start_room("empty");
    struct Case {
        double speed;
        int steps;
        int ends;
        double index;
    };
    // The ends are speed times steps over the four frames: 1.5 for 8 steps advances 12, three
    // passes with nothing left over, and 0.25 for 5 steps advances 1.25, no pass.
    for (Case c :
         {Case{1, 8, 2, 0}, Case{1.5, 8, 3, 0}, Case{2, 8, 4, 0}, Case{0.25, 5, 0, 1.25}, Case{0, 10, 0, 0},
          Case{0.4, 10, 1, 0}}) {  // 0.4 ten times falls a hair short of 4 in reals: still one pass
        Animated* a = instance_create<Animated>(0, 0);
        a->image_speed = c.speed;
        events.clear();
        for (int k = 0; k < c.steps; ++k) w.step();
        int ends = int(std::count(events.begin(), events.end(), "animation_end"));
        EXPECT_EQ(ends, c.ends) << "speed " << c.speed;
        EXPECT_NEAR(a->image_index, c.index, 1e-9) << "speed " << c.speed;
        // Otherwise this one would go on animating and add its ends to the next case's count.
        a->destroy_self();
    }
}

TEST_F(WorldTest, ObstacleAvoidingStepTurnsAlongAWall) {
    w.start_room("empty");
    for (int k = 0; k < 6; ++k)
        instance_create<Wall>(200, 40 + k * 20);  // a wall from y 30 to 150 at x 190..210
    // Its right side is at 182, so a step of 3 straight ahead would end at 185, still clear of the
    // wall at 190. The turn expected below means that the step looks farther ahead than its own
    // length.
    Mover* m = instance_create<Mover>(172, 100);
    ASSERT_TRUE(w.step_avoiding(*m, 300, 100, 3));
    EXPECT_NE(m->direction, 0);  // the straight line is blocked
    EXPECT_LE(std::abs(angle_difference(m->direction, 0)), 90);
    Mover* free = instance_create<Mover>(160, 400);
    ASSERT_TRUE(w.step_avoiding(*free, 300, 400, 3));
    EXPECT_NEAR(free->direction, 0, 1e-9);
    EXPECT_NEAR(free->x, 163, 1e-9);
}

TEST_F(WorldTest, ObstacleAvoidingStepGoesRoundAWideWallByOneSide) {
    w.start_room("empty");
    for (int k = 0; k < 21; ++k) instance_create<Wall>(100 + k * 20, 300);  // x 90..510 at y 290..310
    struct Case {
        double x;  // the mover's start, just behind the wall
        const char* where;
    };
    // At x 300 the way round is equally long on both sides, the likeliest place for a mover to
    // swing between them. The other two starts make one side shorter.
    for (Case c :
         {Case{300, "behind the middle"}, Case{290, "left of the middle"}, Case{330, "right of it"}}) {
        SCOPED_TRACE(c.where);
        Mover* m = instance_create<Mover>(c.x, 270);
        int n = 0;
        // At y 330 the mover's top is at 320, past the wall's lower side at 310. Going round takes
        // about 220 pixels sideways, some 75 steps of 3, so 400 steps run out only for a mover
        // that gets stuck or turns back.
        while (n < 400 && m->y < 330) {
            w.step_avoiding(*m, 300, 500, 3);
            ASSERT_TRUE(w.place_free_of_solids(*m, m->x, m->y)) << "step " << n;
            ++n;
        }
        EXPECT_GE(m->y, 330) << "still at (" << m->x << ", " << m->y << ") after " << n << " steps";
        m->destroy_self();
    }
}

}  // namespace

namespace {

// The grid finds exactly what a test of every pair finds: small and huge boxes, boxes far outside the rest,
// and, for a crowd's grid, boxes of a cell's size, on its cells' edges, a rounding apart, empty or not
// finite.
TEST(SpatialGrid, FindsWhatTestingEveryPairFinds) {
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    random_seed(11);
    std::vector<Box> boxes;
    for (int k = 0; k < 600; ++k) {
        double x = random(3000) - 500, y = random(2000) - 500, w = random(60), h = random(60);
        // The changes below build on one another and the last one wins: box 0 is made huge, moved
        // far off, snapped to whole pixels and then cut to 48 by 48.
        if (k % 50 == 0) w = h = 5000;  // spans the whole field
        if (k % 97 == 0) x += 1e6;      // far away from everything
        if (k % 7 == 0) {               // on whole pixels, so edges meet edges and cells' edges
            x = std::floor(x / 8) * 8;
            y = std::floor(y / 8) * 8;
            // A width under 8 becomes 0, which is where empty boxes come from.
            w = std::floor(w / 8) * 8;
            h = std::floor(h / 8) * 8;
        }
        if (k % 11 == 0) w = h = 48;  // a crowd grid's cell
        boxes.push_back({x, y, x + w, y + h});
    }
    for (double d : {0.0, 1e-9, 48.0}) {  // edge to edge, a rounding and a cell apart
        // Boxes of different d meet as well: this one with d 1e-9 ends a hair past 148 and so
        // overlaps the d 0 box that starts at 148.
        boxes.push_back({100 + d, 100, 148 + d, 148});
        boxes.push_back({148 + d, 100, 196 + d, 148});
        boxes.push_back({100, 148 + d, 148, 196 + d});
    }
    // A crowd's box a hair left of and above a cell's edge, each met by a query just inside its far side.
    std::vector<Box> edge_queries;
    for (int j = 0; j < 4; ++j) {
        // With j 0 the box runs from 239.75 to 287.75, just short of the cell edge at 288, and its
        // first query starts at 287.25, so the two share half a pixel.
        const double l = 24 * (10 + j) - 0.25, t = 24 * (5 + j) - 0.25;
        boxes.push_back({l, t, l + 48, t + 48});
        edge_queries.push_back({l + 47.5, t + 10, l + 53, t + 20});
        edge_queries.push_back({l + 10, t + 47.5, l + 20, t + 53});
    }
    boxes.push_back({2e9, 2e9, 2e9 + 10, 2e9 + 10});  // far beyond the room, small
    boxes.push_back({-2e9, 0, -2e9 + 10, 10});
    // What counts as an overlap for these is whatever Box::overlaps answers, since the expected
    // list is made with it; the grid must agree.
    boxes.push_back({nan, 0, 10, 10});
    boxes.push_back({0, 0, nan, nan});
    boxes.push_back({-inf, 50, 60, 70});
    boxes.push_back({0, -inf, inf, inf});
    // One owner for each box, matched by index. The grid hands back instances, so their addresses
    // tell which boxes were found; they belong to no room.
    std::vector<std::unique_ptr<Mover>> owners;
    for (size_t k = 0; k < boxes.size(); ++k) owners.push_back(std::make_unique<Mover>());
    std::vector<Box> queries;
    // Every seventh box is one of those snapped to whole pixels, so these queries meet edges
    // exactly. The boxes added by hand, from 600 on, are all used as queries.
    for (size_t q = 0; q < 600; q += 7) queries.push_back(boxes[q]);
    for (size_t q = 600; q < boxes.size(); ++q) queries.push_back(boxes[q]);
    queries.insert(queries.end(), edge_queries.begin(), edge_queries.end());
    queries.push_back({-inf, -inf, inf, inf});
    queries.push_back({nan, nan, nan, nan});
    // Straddles the point (148, 148), where the boxes placed edge to edge meet.
    queries.push_back({147.5, 147.5, 148.5, 148.5});
    struct Kind {
        double cell;
        bool crowd;
    };
    for (const Kind kind : {Kind{96, false}, Kind{48, true}}) {
        SpatialGrid g(kind.cell, kind.crowd);
        for (int pass = 0; pass < 2; ++pass) {  // a second build reuses the grid
            // Without a full clear, the second pass would find instances left from the first.
            g.clear();
            for (size_t k = 0; k < boxes.size(); ++k) g.insert(owners[k].get(), boxes[k]);
            for (size_t q = 0; q < queries.size(); ++q) {
                std::vector<Instance*> found;
                g.query(queries[q], found);
                std::vector<Instance*> expect;
                for (size_t k = 0; k < boxes.size(); ++k)
                    if (boxes[k].overlaps(queries[q])) expect.push_back(owners[k].get());
                // Sorted because the order of the results isn't tested. Duplicates stay in, so an
                // instance found twice, for example through two cells, fails the comparison.
                std::sort(found.begin(), found.end());
                std::sort(expect.begin(), expect.end());
                EXPECT_EQ(found, expect)
                    << "cell " << kind.cell << (kind.crowd ? " crowd" : "") << ", query " << q;
            }
        }
    }
}

}  // namespace

namespace {

// The separating-axis test over every corner, as the general case of the shape test does it.
bool corners_overlap(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    // True if some edge of p has a normal along which the two outlines don't overlap. It tries p's
    // edges alone, so the caller has to ask both ways round.
    auto separated = [](const std::vector<Vec2>& p, const std::vector<Vec2>& q) {
        for (size_t i = 0; i < p.size(); ++i) {
            const Vec2 e = p[(i + 1) % p.size()] - p[i];
            const Vec2 axis{-e.y, e.x};
            // A box of no width or height has edges of length 0. Projected on such an axis
            // everything is 0, and the comparison below would call the shapes separated.
            if (axis.x == 0 && axis.y == 0) continue;
            auto span = [&](const std::vector<Vec2>& poly, double& lo, double& hi) {
                lo = hi = poly[0].x * axis.x + poly[0].y * axis.y;
                for (const Vec2& v : poly) {
                    lo = std::min(lo, v.x * axis.x + v.y * axis.y);
                    hi = std::max(hi, v.x * axis.x + v.y * axis.y);
                }
            };
            double plo, phi, qlo, qhi;
            span(p, plo, phi);
            span(q, qlo, qhi);
            // Equal ends count as separated, so shapes that just touch don't overlap.
            if (phi <= qlo || qhi <= plo) return true;
        }
        return false;
    };
    return !separated(a, b) && !separated(b, a);
}

// Unturned boxes, scaled, mirrored, of no width, edge to edge and a rounding apart, overlap exactly as the
// test over their corners says; a box moved is placed as a fresh placement at its new place would be.
TEST(Shapes, UnturnedBoxesOverlapAsTheTestOverTheirCornersSays) {
    random_seed(5);
    const double scales[] = {1, 0.7, 0.88, -0.7, 1.3, 0};
    int overlapping = 0, apart = 0;
    for (int k = 0; k < 4000; ++k) {
        auto place = [&](double x, double y) {
            const double l = irandom(20), t = irandom(20);
            const Shape s = Shape::box(l, t, l + irandom(40), t + irandom(40));
            // The fields are the position, the origin, the two scales and the angle, which is 0
            // here to keep the boxes unturned.
            return place_shape(s, {x, y, double(irandom(20)), double(irandom(20)), scales[irandom(5)],
                                   scales[irandom(5)], 0});
        };
        // Whole pixels make boxes meet edge to edge; a few thousandths make rounding decide.
        const double fine = k % 2 ? 0 : random(1) / 1000;
        // The fraction goes on x for one box and on y for the other, so both axes get nearly
        // touching edges.
        const WorldShape a = place(irandom(60) + fine, irandom(60));
        const WorldShape b = place(irandom(60), irandom(60) + fine);
        ASSERT_TRUE(a.box && b.box);
        const bool expect = a.bounds.overlaps(b.bounds) && corners_overlap(a.parts[0], b.parts[0]);
        EXPECT_EQ(shapes_overlap(a, b), expect) << k;
        (expect ? overlapping : apart) += 1;
    }
    // Guards the test itself: if nearly every pair fell on one side, agreement would prove little.
    EXPECT_GT(overlapping, 400);
    EXPECT_GT(apart, 400);

    const Sprite body = make_sprite("test_body", Shape::box(3, 2, 9, 10), 1, 5, 7);
    World w;
    set_world(&w);
    auto data = std::make_shared<RoomData>();
    data->width = data->height = 1000;
    w.add_room({"empty", data, nullptr});
    w.start_room("empty");
    Instance* m = instance_create<Mover>(100.3, 200.7);
    m->mask_index = &body;
    m->image_xscale = 0.88;
    m->image_yscale = -0.7;
    // The shape is read before each move, so the next read starts from one already placed. The
    // results must match to the last bit: shifting the old corners by the distance moved would
    // carry rounding along, above all on the way back from y 1e9, where neighbouring doubles are
    // about 1e-7 apart.
    for (const Vec2 to : {Vec2{105.3, 195.7}, Vec2{-3.1e-7, 1e9}, Vec2{0.1, 0.2}}) {
        (void)m->shape();
        m->x = to.x;
        m->y = to.y;
        const WorldShape fresh = place_shape(body.shape, {to.x, to.y, 5, 7, 0.88, -0.7, 0});
        EXPECT_EQ(m->shape().parts, fresh.parts);
        EXPECT_EQ(m->shape().bounds.left, fresh.bounds.left);
        EXPECT_EQ(m->shape().bounds.bottom, fresh.bounds.bottom);
        EXPECT_EQ(m->shape().x_normal, fresh.x_normal);
        EXPECT_EQ(m->shape().y_normal, fresh.y_normal);
    }
    // The world is local to this test, so the global pointer must not outlast it.
    set_world(nullptr);
}

}  // namespace
