/*
 * Types out story captions and, for those with a limit, changes the room when their time is up.
 * The base class counts and draws; the subclasses hand it their text, anchor, limit and next room
 * through the constructor. A step advances the typing first and the room timer second, and drawing
 * shows the first `str` characters. The first caption also draws labels that follow the state of
 * the Bardin actor.
 */
#include "story/objtexts.hpp"

#include "game/colours.hpp"
#include "game/depths.hpp"
#include "platform/draw.hpp"
#include "platform/text.hpp"
#include "platform/world.hpp"
#include "story/objbardinscene.hpp"

namespace cinder {

namespace {
constexpr double type_beats = 2;     // a character once the counter passes this: one every three steps
constexpr double shadow_offset = 3;  // the black copy, up and left
constexpr double label_x = 1000, bardin_label_y = 549, died_label_y = 645;
constexpr double bardin_label_from = 0, died_label_from = 1;  // Bardin's chod above these

// A macro rather than a constant, because only literals join by standing side by side.
#define BR "\r\n"
constexpr const char* text1 = "THAT" BR "BLEAK" BR "MORNING" BR "MY" BR "BROTHER";
constexpr const char* text2 =
    "I swear it," BR "brother." BR "Each one" BR "of them" BR "will pay" BR "for it" BR "in blood.";
constexpr const char* text3 =
    "The fortress gate is open." BR BR "Take up your rifle." BR "The dead will soon return.";
constexpr const char* text4 = "For a hundred winters the kings" BR "of the north made war on each other." BR
                              "Nobody marked how the graves" BR "filled faster than men could dig," BR
                              "until one night the graves" BR "began to empty...";
constexpr const char* text5 =
    "The dead rose by the thousand." BR "Every fallen soldier stood" BR "up again to join them." BR
    "Whole armies fell into" BR "the horde, town by town," BR "and the horde only grew.";
constexpr const char* text6 =
    "Of our whole house only two" BR "brothers were left: Bardin" BR "the elder, and me." BR
    "We went south through the ash," BR "looking for anyone alive," BR "and the dead followed us.";
#undef BR
}  // namespace

void Caption::create() { str = odpocet = timer = 0; }

void Caption::step() {
    odpocet += 1;
    // The counter reads 3 on the third step, passes 2 and is reset, so `str` is 1 after three
    // steps and 2 after six. It keeps cycling once the whole text is shown, while `str` stays at
    // the length.
    if (odpocet > type_beats) {
        if (str < static_cast<double>(utf8_length(text))) str += 1;
        odpocet = 0;
    }
    // Captions with limit 0 leave here, so their null `next_` never reaches room_goto.
    if (limit_ <= 0) return;
    timer += 1;
    if (timer > limit_) room_goto(next_);
}

void Caption::shadowed(double x, double y, const std::string& s) {
    draw_set_font(Font::fonttitle);
    draw_set_halign(HAlign::center);
    draw_set_valign(VAlign::top);
    draw_set_color(black);
    // The black copy goes first, so that the white one lies over it. Of the settings changed here,
    // the horizontal alignment alone is put back afterwards.
    draw_text(x - shadow_offset, y - shadow_offset, s);
    draw_set_color(white);
    draw_text(x, y, s);
    draw_set_halign(HAlign::left);
}

void Caption::draw() { shadowed(ax_, ay_, string_copy_prefix(text, static_cast<int>(str))); }

objtext1::objtext1() : Caption(text1, 1000, 35, 0, nullptr) {}
objtext2::objtext2() : Caption(text2, 1040, 25, 0, nullptr) {}
// The limit must outlast the typing. This text has 77 characters with its CRs and LFs, so it is
// complete after 231 steps, and the room changes on step 301.
objtext3::objtext3() : Caption(text3, 640, 160, 300, "storyroom1") {}
objtext4::objtext4() : Caption(text4, 640, 80, 580, "introscene2") {}
objtext5::objtext5() : Caption(text5, 640, 80, 560, "scene4") {}
objtext6::objtext6() : Caption(text6, 640, 80, 570, "scene1") {}

void objtext1::draw() {
    Caption::draw();
    // The labels come whole, at once, as Bardin takes his post and as he falls; none once he is gone.
    const objbardinscene1* bardin = first<objbardinscene1>();
    if (!bardin) return;
    // At `chod` 1 BARDIN shows alone; above 1 both labels show.
    if (bardin->chod > bardin_label_from) shadowed(label_x, bardin_label_y, "BARDIN");
    if (bardin->chod > died_label_from) shadowed(label_x, died_label_y, "DIED");
}

namespace {
template <class T>
void caption(TypeBuilder<T>& t) {
    t.depth(caption_depth);
    // The cast turns a pointer to a Caption member into a member pointer of T, the type being
    // registered.
    t.var("text", static_cast<std::string T::*>(&Caption::text));
    t.var("str", static_cast<double T::*>(&Caption::str));
    t.var("odpocet", static_cast<double T::*>(&Caption::odpocet));
    t.var("timer", static_cast<double T::*>(&Caption::timer));
}
const Registrar<objtext1> r1("objtext1", caption<objtext1>);
const Registrar<objtext2> r2("objtext2", caption<objtext2>);
const Registrar<objtext3> r3("objtext3", caption<objtext3>);
const Registrar<objtext4> r4("objtext4", caption<objtext4>);
const Registrar<objtext5> r5("objtext5", caption<objtext5>);
const Registrar<objtext6> r6("objtext6", caption<objtext6>);
}  // namespace

}  // namespace cinder
