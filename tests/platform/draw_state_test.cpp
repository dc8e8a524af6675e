// The drawing-state guard: what a draw event changes in colour, alpha, font and alignment goes back after it.
#include <gtest/gtest.h>

#include "platform/draw.hpp"

using namespace cinder;

namespace {

struct DrawState {
    unsigned colour;
    double alpha;
    Font font;
    HAlign halign;
    VAlign valign;
};

// The list fills DrawState by position, so the getters must stay in the order in which the struct
// declares its fields.
DrawState current() {
    return {draw_get_color(), draw_get_alpha(), draw_get_font(), draw_get_halign(), draw_get_valign()};
}

void set(const DrawState& s) {
    draw_set_color(s.colour);
    draw_set_alpha(s.alpha);
    draw_set_font(s.font);
    draw_set_halign(s.halign);
    draw_set_valign(s.valign);
}

void expect_state(const DrawState& s) {
    const DrawState now = current();
    EXPECT_EQ(now.colour, s.colour);
    EXPECT_EQ(now.alpha, s.alpha);
    EXPECT_EQ(now.font, s.font);
    EXPECT_EQ(now.halign, s.halign);
    EXPECT_EQ(now.valign, s.valign);
}

TEST(DrawStateGuard, PutsBackEveryPartOfTheStateEvenWhenNested) {
    // EXPECT failures do not end the test, so set(before) at its end still runs and later tests
    // start from the state found here.
    const DrawState before = current();
    const DrawState outer{255, 0.25, Font::fontlist, HAlign::right, VAlign::bottom};
    const DrawState inner{65280, 0.75, Font::fonttitle, HAlign::center, VAlign::middle};
    set(outer);
    {
        // Made after set(outer) and before set(inner), so outer is what its end must bring back.
        // The nested guard likewise returns 65280 and 0.75 after they became 0 and 1.
        const DrawStateGuard keep;
        set(inner);
        {
            const DrawStateGuard keep_inner;
            set({0, 1, Font::fontlogo, HAlign::left, VAlign::top});
        }
        expect_state(inner);
    }
    expect_state(outer);
    set(before);
}

}  // namespace
