// The browser draws only when the picture's fingerprint changes: it must change with everything a
// player would see change, and stay put while nothing does.

#include <gtest/gtest.h>

#include "engine/device/web/picture_digest.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

// Compares fingerprints of one small running scene, a box and a text, before and after single
// changes. Time passing must leave the fingerprint alone; then each table entry changes the
// letterbox, the overlays or the runtime and returns the new value. The entries share one runtime,
// so their changes pile up in table order.
const std::string kScene = test::sceneText(R"(
  {"name": "Box", "mesh": "box", "position": [0, 1, 0]},
  {"name": "Note", "ui": {"kind": "text", "rect": [80, 1600, 600, 220], "text": "Hello"}}
)");

TEST(PictureDigest, ChangesWithWhatThePlayerSeesAndOnlyWithIt) {
    test::Fixture f(kScene);
    Runtime& rt = f.rt();
    const Letterbox box = Letterbox::fit(720, 1280);
    const std::uint64_t still = pictureDigest(rt, {}, box);
    rt.advance(1.0);
    EXPECT_EQ(pictureDigest(rt, {}, box), still) << "time passing over a still view";

    struct Change {
        const char* what;
        std::function<std::uint64_t()> digest;
    };
    const ObjectId boxId = rt.find("Box"), note = rt.find("Note");
    // The lambdas capture by reference and run only in the loop below, so building the table
    // changes nothing yet.
    const Change changes[] = {
        {"the canvas resized", [&] { return pictureDigest(rt, {}, Letterbox::fit(720, 1200)); }},
        {"a toast",
         [&] {
             Overlays o;
             o.toast = "Screenshot saved";
             return pictureDigest(rt, o, box);
         }},
        {"a full-screen ad",
         [&] {
             Overlays o;
             o.ads.fullScreen = FullScreenState{};
             return pictureDigest(rt, o, box);
         }},
        {"an object hidden",
         [&] {
             rt.setShown(boxId, false);
             return pictureDigest(rt, {}, box);
         }},
        {"an object moved",
         [&] {
             // Undoes the hiding done by the entry before, so that the moved box is in view.
             rt.setShown(boxId, true);
             rt.setWorldPosition(boxId, {0, 2, 0});
             return pictureDigest(rt, {}, box);
         }},
        {"a text changed",
         [&] {
             rt.setText(note, "Goodbye");
             return pictureDigest(rt, {}, box);
         }},
    };
    for (const Change& c : changes) {
        // Taken afresh for each entry: against the first fingerprint, a text change that went
        // unnoticed would still pass, because the box has already moved.
        const std::uint64_t before = pictureDigest(rt, {}, box);
        EXPECT_NE(c.digest(), before) << c.what;
    }
}

}  // namespace
}  // namespace se
