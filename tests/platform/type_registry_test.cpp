// Object types: the events a class handles, names that are checked, and references by name.
#include <gtest/gtest.h>

#include "platform/engine.hpp"
#include "platform/tiled.hpp"
#include "platform/world.hpp"

using namespace cinder;

namespace {

// A base with its own handlers, and types that reach them through it.
struct Ticker : Instance {
    // One counter for each handler, so a handler that is skipped or run twice in a step shows up
    // by itself.
    int steps = 0, end_steps = 0, held = 0;
    void create() override { visible = false; }
    void step() override { ++steps; }
    void end_step() override { ++end_steps; }
    void key_held(int) override { ++held; }
};
// Overrides that merely forward. They must count exactly as the inherited handlers do.
struct CallsBase : Ticker {
    void step() override { Ticker::step(); }
    void end_step() override { Ticker::end_step(); }
    void key_held(int k) override { Ticker::key_held(k); }
};
// Declares no handler, yet must get all three events: finding out what a type handles has to look
// at inherited overrides too.
struct InheritsOnly : Ticker {};
// Calls a base that has no handler of its own: the empty default.
struct CallsDefault : Ticker {
    void step() override {
        Instance::step();
        ++steps;
    }
    void end_step() override {
        Instance::end_step();
        ++end_steps;
    }
    void key_held(int k) override {
        Instance::key_held(k);
        ++held;
    }
};
struct HandlesNothing : Instance {};
// These run before main, so the types are known by name and by id when the first test starts.
const Registrar<CallsBase> reg_calls_base("CallsBase");
const Registrar<InheritsOnly> reg_inherits("InheritsOnly");
const Registrar<CallsDefault> reg_calls_default("CallsDefault");
const Registrar<HandlesNothing> reg_nothing("HandlesNothing");

TEST(ObjectTypes, AHandlerThatCallsItsBaseRunsInEveryStep) {
    World w;
    set_world(&w);
    w.add_room({"blank", std::make_shared<RoomData>(), nullptr});
    w.start_room("blank");
    auto* a = instance_create<CallsBase>(0, 0);
    auto* b = instance_create<InheritsOnly>(0, 0);
    auto* c = instance_create<CallsDefault>(0, 0);
    // Pressed once and not released, so the key counts as held in all five steps.
    w.input().key_down(96);
    for (int k = 0; k < 5; ++k) w.step();
    // The casts give the list one element type, which lets the same checks run over three classes.
    for (const Ticker* t : {static_cast<Ticker*>(a), static_cast<Ticker*>(b), static_cast<Ticker*>(c)}) {
        EXPECT_EQ(t->steps, 5) << t->type_name();
        EXPECT_EQ(t->end_steps, 5) << t->type_name();
        EXPECT_EQ(t->held, 5) << t->type_name();
    }
    EXPECT_EQ(types().info(type_id<HandlesNothing>()).handles, 0u);
    // The world is a local variable; the global pointer must be dropped before it goes out of
    // scope.
    set_world(nullptr);
}

TEST(ObjectTypes, NamesAreCheckedAtStartUp) {
    // A registry of its own, so the names set here do not reach the shared one that types()
    // returns.
    TypeRegistry r;
    // This reference is used after the second type is added, so growing the registry must not move
    // its entries.
    TypeInfo& first = r.info(r.id_for(typeid(CallsBase)));
    TypeInfo& second = r.info(r.id_for(typeid(InheritsOnly)));
    first.factory = second.factory = [] { return static_cast<Instance*>(nullptr); };
    r.name_type(first, "objsame");
    r.name_type(second, "objsame");
    EXPECT_EQ(r.find("objsame"), &first);  // the first keeps the name

    std::string error;
    // The lists are the names in use and the names still to come. One call reports both the
    // duplicate and the unknown name, and objlater passes because the second list has it.
    EXPECT_FALSE(check_types(r, {"objsame", "objtypo", "objlater"}, {"objlater"}, &error));
    EXPECT_NE(error.find("two object types are named objsame"), std::string::npos) << error;
    EXPECT_NE(error.find("'objtypo', which is neither built nor to come"), std::string::npos) << error;
    EXPECT_EQ(error.find("objlater"), std::string::npos) << error;

    // A new registry, since the duplicate name would make any later check of the first one fail.
    TypeRegistry clean;
    TypeInfo& built = clean.info(clean.id_for(typeid(CallsBase)));
    built.factory = first.factory;
    clean.name_type(built, "objbuilt");
    EXPECT_TRUE(check_types(clean, {"objbuilt", "objlater"}, {"objlater"}, &error));
    // A type that has landed leaves the list of types to come.
    EXPECT_FALSE(check_types(clean, {}, {"objbuilt"}, &error));
    EXPECT_NE(error.find("'objbuilt' is built"), std::string::npos) << error;
}

TEST(ObjectTypes, AReferenceFindsItsTypeOrNothing) {
    World w;
    set_world(&w);
    w.add_room({"blank", std::make_shared<RoomData>(), nullptr});
    w.start_room("blank");
    const TypeRef known("CallsBase");
    EXPECT_EQ(known.id(), type_id<CallsBase>());
    EXPECT_NE(instance_create(known, 1, 2), nullptr);
    EXPECT_EQ(count(known), 1);
    EXPECT_EQ(first(known)->x, 1);
    destroy_all(known);
    // No step has run since destroy_all: destroyed instances leave the count at once.
    EXPECT_EQ(count(known), 0);
    EXPECT_EQ(first(known), nullptr);
    set_world(nullptr);
}

}  // namespace
