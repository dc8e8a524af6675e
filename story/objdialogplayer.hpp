// The tutorial's controller: it holds the story's step in `dialog`, moves the line steps on by taps, ends
// three tasks by its own tests, calls up the dialogue box and the speaker's face, keeps the task counters the
// player, the defences and the targets feed, and draws the quest panel of the task steps.
#pragma once

#include <string>

#include "platform/instance.hpp"

namespace cinder {

// The tutorial's nine task steps, in which the quest panel shows a task and the player may act.
bool dialog_is_task_step(double dialog);
// True at the steps the player speaks; the guide speaks at the other line steps.
bool dialog_player_speaks(double dialog);

class objdialogplayer : public Instance {
public:
    double zasazen = 0;           // counted target hits at the shooting task
    double constructerusing = 0;  // steps the construct preview was held at the preview task
    double constructermax = 50;
    double bbuild = 0;  // barricades put down at the building task, -1 just after a refused one
    double mbuild = 0;  // mines, likewise
    double bdestroyed = 0;
    double mutetime = 0;

    void create() override;
    void step() override;
    void global_pointer_pressed() override;
    void draw() override;

    // What the quest panel of a task step shows: the frame's size, the title, the goal lines ("" for none),
    // and whether the progress bar is drawn.
    struct QuestPanel {
        double w = 235, h = 85;
        std::string title, line1, line2;
        bool bar = false;
    };
    QuestPanel quest_panel(int step) const;

private:
    void draw_quest_panel();
};

// Inside the quest panel's frame: the words keep this far from its right and bottom edges (the badge over its
// top-left corner keeps them further from that one), and the progress bar is this big.
inline constexpr double quest_panel_x = 40, quest_panel_y = 250;  // the frame's top-left on the view
inline constexpr double quest_text_dx = 40, quest_text_margin = 14;
inline constexpr double quest_bar_w = 230, quest_bar_h = 14;

// Stops the player where he stands: his walk, the joystick's hold and his facing key.
void freeze_player();
// The golden ring that marks a quest taken or done.
void quest_burst();

}  // namespace cinder
