// The camp's two idle survivors, "Ulfar" and "Aldin": they stand where placed, breathe, and wear name tags.
#pragma once

#include "platform/instance.hpp"

namespace cinder {

class Survivor : public Instance {
public:
    void create() override;
    void step() override;

protected:
    void draw_tagged(const char* tag) const;
};

class objjack final : public Survivor {
public:
    void draw() override { draw_tagged("Ulfar"); }
};

class objaldin final : public Survivor {
public:
    void draw() override { draw_tagged("Aldin"); }
};

}  // namespace cinder
