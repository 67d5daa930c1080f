#include "game/effects/fade.h"

namespace se {

void Fade::start() {
    // Read once: a colour given to the image later is overwritten on the next frame.
    const Color c = self().color();
    red = c.r;
    green = c.g;
    blue = c.b;
}

void Fade::update() {
    // The first frame draws the image fully transparent; above 1 it draws fully opaque.
    self().setColor({red, green, blue, alfa});
    alfa += speed;
}

}  // namespace se
