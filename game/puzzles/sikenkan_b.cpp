/*
 * Turns taps on a rack of three tubes and a stand of three places into shown and hidden pictures.
 * A tap on a tube sets its picked flag, and a tap on a place uses that flag up, swaps the tube's
 * picture and sets its placed flag. Once all three placed flags are set, the close-up can open.
 * The constructor joins the name tables to flags and scene objects, so the handlers work by row
 * number alone.
 */
#include "game/puzzles/sikenkan_b.h"

namespace se {

namespace {

using namespace verb;

struct TubeRow {
    const char* op;
    const char* rack;
    const char* unplaced;
    std::array<const char*, 3> inPlace;  // upper, centre, lower
};
// Red is tested first when a place is tapped, then green, then blue.
constexpr std::array<TubeRow, 3> kTubes = {{
    {"PushButtonRed", "RedB", "RedE", {"RedEU", "RedEC", "RedED"}},
    {"PushButtonGreen", "GreenB", "GreenE", {"GreenEU", "GreenEC", "GreenED"}},
    {"PushButtonBlue", "BlueB", "BlueE", {"BlueEU", "BlueEC", "BlueED"}},
}};

// The row number also selects the entry of `inPlace`, so the rows must stay in the order upper,
// centre, lower.
struct PlaceRow {
    const char* op;
    const char* hitBox;
};
constexpr std::array<PlaceRow, 3> kPlaces = {{
    {"PushButtonUp", "UpS"},
    {"PushButtonCenter", "CenterS"},
    {"PushButtonDown", "DownS"},
}};

// All tubes stand at the same x and z; a picked tube is raised.
constexpr Vec3 kRaised = {15.2f, 1.8f, -17.83f};
constexpr Vec3 kLowered = {15.2f, 1.5f, -17.83f};

// These values index the first entries of `kCues`, so both must keep the same order.
enum Lists : std::size_t { SikenKaku, Moton, Back, BackF };
// clang-format off
constexpr Change kSikenKaku[] = {
    camera({14.144f, 1.712f, -17.664f}, {0, 68.2f, 0}),
    show("SikenD"), hide("SyokuD"), show("SikenB"),
};
// The reset moves no tube and keeps a picked tube picked.
constexpr Change kMoton[] = {
    camera({13.27f, 2.722f, -17.525f}, {25.41f, 90, 0}),
    hide("RedEU"), hide("GreenEU"), hide("BlueEU"), hide("RedEC"), hide("GreenEC"), hide("BlueEC"),
    show("RedE"), hide("RedED"), show("GreenE"), hide("GreenED"), show("BlueE"), hide("BlueED"),
    hide("SikenD"), show("SyokuD"), hide("SikenB"),
    hitBoxOn("UpS"), hitBoxOn("RedB"), hitBoxOn("CenterS"), hitBoxOn("GreenB"), hitBoxOn("DownS"), hitBoxOn("BlueB"),
    hide("BackOn"),
};
constexpr Change kBack[] = {show("BackOn")};
constexpr Change kBackF[] = {hide("BackOn")};
// clang-format on
constexpr CueList kCues[] = {
    {nullptr, kSikenKaku}, {nullptr, kMoton}, {nullptr, kBack}, {nullptr, kBackF}};

}  // namespace

SikenkanB::SikenkanB() : cues_(cueHost(), kCues), se_(cues_.sound("se")), se1_(cues_.sound("se1")) {
    // Both arrays follow the rows of `kTubes`: red, green, blue.
    const std::array<Flag*, 3> picked = {&doesHaveRed, &doesHaveGreen, &doesHaveBlue};
    const std::array<Flag*, 3> placed = {&doesHaveRedOn, &doesHaveGreenOn, &doesHaveBlueOn};
    for (std::size_t t = 0; t < kTubes.size(); ++t) {
        const TubeRow& row = kTubes[t];
        tubes_[t] = {picked[t],
                     placed[t],
                     &cues_.object(row.rack),
                     &cues_.object(row.unplaced),
                     {&cues_.object(row.inPlace[0]), &cues_.object(row.inPlace[1]),
                      &cues_.object(row.inPlace[2])}};
        op(row.op, [this, t] { pick(t); });
    }
    for (std::size_t p = 0; p < kPlaces.size(); ++p) {
        places_[p] = &cues_.object(kPlaces[p].hitBox);
        op(kPlaces[p].op, [this, p] { place(p); });
    }
    // Until every tube is placed, this tap has no effect at all.
    op("PushButtonSikenKaku", [this] {
        if (allPlaced()) cues_.run(SikenKaku);
    });
    op("PushButtonBack", [this] { cues_.run(Back); });
    op("PushButtonBackF", [this] { cues_.run(BackF); });
    // The cue list restores only the scene. Without clearing the placed flags too, the close-up
    // would still open on the emptied stand.
    op("PushButtonMoton", [this] {
        cues_.run(Moton);
        for (Tube& tube : tubes_) *tube.placed = false;
    });
}

// Leaves exactly one picked flag set, whatever was picked before. With red picked, `pick(1)`
// clears red, sets green, raises the green tube to y = 1.8 and puts the other two at 1.5.
void SikenkanB::pick(std::size_t tube) {
    for (std::size_t t = 0; t < tubes_.size(); ++t) *tubes_[t].picked = t == tube;
    for (std::size_t t = 0; t < tubes_.size(); ++t)
        tubes_[t].rack->setPosition(t == tube ? kRaised : kLowered);
    se_.play();
}

// With no tube picked the loop ends without a change or a sound. With green picked, `place(2)`
// hides `GreenE`, shows `GreenED` and switches off the colliders of `DownS` and `GreenB`.
void SikenkanB::place(std::size_t place) {
    for (Tube& tube : tubes_) {
        if (!*tube.picked) continue;
        tube.unplaced->hide();
        tube.inPlace[place]->show();
        *tube.picked = false;
        lowerAll();
        // A placed tube and a used place cannot be tapped again until the reset.
        places_[place]->disableCollider();
        tube.rack->disableCollider();
        *tube.placed = true;
        se1_.play();
        return;
    }
}

void SikenkanB::lowerAll() const {
    for (const Tube& tube : tubes_) tube.rack->setPosition(kLowered);
}

bool SikenkanB::allPlaced() const {
    for (const Tube& tube : tubes_)
        if (!*tube.placed) return false;
    return true;
}

}  // namespace se
