/*
 * Drives the brightness panel from one table in which each row ties an operation to an ambient
 * intensity and two marker names. The constructor turns every row into marker fields and a bound
 * operation, and a tap on one runs `setLevel` with that row's index. The extra light has two
 * operations of its own and leaves the level alone.
 */
#include "game/effects/enviroment_controller.h"

namespace se {

namespace {

struct Level {
    const char* op;
    float ambient;
    const char* marker;
    const char* secondMarker;
};
// From very dark to very bright. The second level is 1.2, not 1.0.
// clang-format off
constexpr std::array<Level, 7> kLevels = {{
    // operation             ambient  markers shown
    {"PushButtonPFive",      0.5f,    "TotemoKurai",  "TotemoKuraiF"},
    {"PushButtonOne",        1.2f,    "Kurai",        "KuraiF"},
    {"PushButtonOneSix",     1.6f,    "YayaKurai",    "YayaKuraiF"},
    {"PushButtonTwo",        2.0f,    "Hutuu",        "HutuuF"},
    {"PushButtonTwoThree",   2.3f,    "YayaAkarui",   "YayaAkaruiF"},
    {"PushButtonTwoSix",     2.6f,    "Akarui",       "AkaruiF"},
    {"PushButtonThreeTwo",   3.2f,    "TotemoAkarui", "TotemoAkaruiF"},
}};
// clang-format on

}  // namespace

EnviromentController::EnviromentController() {
    for (std::size_t l = 0; l < kLevels.size(); ++l) {
        markers_[l][0] = std::make_unique<ObjField>(this, kLevels[l].marker);
        markers_[l][1] = std::make_unique<ObjField>(this, kLevels[l].secondMarker);
        // `l` is captured by value, so each operation keeps its own row after the loop ends.
        op(kLevels[l].op, [this, l] { setLevel(l); });
    }
    op("PushButtonLightS", [this] { PushButtonLightS(); });
    op("PushButtonLightSF", [this] { PushButtonLightSF(); });
}

// Walks all the markers, so no earlier level has to be remembered: level 3 shows "Hutuu" and
// "HutuuF", hides the other twelve and sets 2.0.
void EnviromentController::setLevel(std::size_t level) {
    for (std::size_t l = 0; l < markers_.size(); ++l)
        for (const auto& marker : markers_[l]) marker->setShown(l == level);
    world().setAmbientIntensity(kLevels[level].ambient);
    se.play();
}

void EnviromentController::PushButtonLightS() {
    LightS.show();
    se.play();
}

void EnviromentController::PushButtonLightSF() {
    LightS.hide();
    se1.play();
}

}  // namespace se
