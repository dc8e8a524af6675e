// The props that shape the tutorial's path by its step: the bullet barrier before the barrel, the tent that
// ends the tutorial, the arrow that points the player at the barrel, the quest trigger, the blockers that
// hold only at their steps, and the zones where nothing may be built.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class objdodvacettri : public Instance {
public:
    void step() override;
};

class objgomenubox : public Instance {
public:
    void touched_by(Instance& player);
    void rooms_ahead(std::vector<std::string>& out) const override { out.push_back("gamemenu"); }
};

class objsipkanavodgo : public Instance {
public:
    void create() override;
    void step() override;
    void draw() override;
};

class objquesttrigger : public Instance {};  // the player's touch moves the story on (his handler)
class objblocker21 : public Instance {};     // holds the player during the shooting task

class objdiablocker : public Instance {
public:
    double dia = -1;  // the step at which it holds; -1, which the story never takes, holds nothing
};

class objnobuildzone : public Instance {};  // barricades, mines and the barrel's blast are refused on it

}  // namespace cinder
