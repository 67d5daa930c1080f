#pragma once
// `Fade`: fades one full-screen image in, a little more opaque every frame while it is shown.
// There is no clamp and no end: an image hidden and shown again comes back at the opacity it had
// reached.

#include "platform/behaviour.h"

namespace se {

class Fade final : public Behaviour {
  public:
    static constexpr const char* kType = "Fade";
    Fade() { setTicks(true); }
    const char* typeName() const override { return kType; }
    void start() override;
    void update() override;
    bool lookOnlyUpdate() const override { return true; }

    // Opacity added per frame.
    Value<float> speed{this, "speed", 0.03f};

  private:
    float alfa = 0;
    float red = 1, green = 1, blue = 1;
};

}  // namespace se
