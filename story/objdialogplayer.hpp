// The tutorial's controller: it holds the story's step in `dialog`, moves the line steps on by taps, ends
// three tasks by its own tests, calls up the dialogue box and the speaker's face, keeps the task counters the
// player, the defences and the targets feed, and draws the quest panel of the task steps.
#pragma once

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

private:
    void draw_quest_panel();
};

// Stops the player where he stands: his walk, the joystick's hold and his facing key.
void freeze_player();
// The golden ring that marks a quest taken or done.
void quest_burst();

}  // namespace cinder
