// The terminal front-end, driven through a stream as a pipe would drive it: a short stretch from
// the title through a timed scene to the way out, told in plain lines.

#include <gtest/gtest.h>

#include <sstream>

#include "apps/school-escape/text_frontend.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

// The smallest escape: a title, a cut-scene that covers the screen for two seconds, a key on the
// floor, and a door that opens only with the key selected.
class Escape final : public Behaviour {
  public:
    static constexpr const char* kType = "Escape";
    const char* typeName() const override { return kType; }

    Escape() {
        op("PushButtonStart", [this] {
            TitleCanvas.hide();
            Cover.show();
            after(2.0, reveal);
        });
        op("PushButtonKeyGet", [this] {
            Key.hide();
            KeyI.show();
        });
        op("PushButtonKeyS", [this] { doesHaveKeyS = true; });
        op("PushButtonDoor", [this] { (doesHaveKeyS ? Won : Locked).show(); });
    }

    ObjField TitleCanvas{this, "TitleCanvas"}, Cover{this, "Cover"}, Says{this, "Says"},
        Key{this, "Key"}, KeyI{this, "KeyI"}, Won{this, "Won"}, Locked{this, "Locked"};
    Flag doesHaveKeyS{this, "doesHaveKeyS"};

  private:
    StepId reveal = step("Reveal", [this] {
        Cover.hide();
        Says.show();
    });
};

const std::string kTextFrontendScene = test::sceneText(R"(
  {"name": "Manager", "behaviours": [{"type": "Escape"}]},
  {"name": "Key", "mesh": "box", "position": [-1, -1, 5], "collider": {"size": [1, 1, 1]},
   "label": {"en": "Brass key", "ja": "真鍮の鍵"}, "onTap": "Escape.PushButtonKeyGet"},
  {"name": "Door", "mesh": "box", "position": [1, 0, 6], "scale": [1.5, 3, 0.2], "collider": {"size": [1, 1, 1]},
   "label": {"en": "Door", "ja": "扉"}, "onTap": "Escape.PushButtonDoor",
   "description": {"en": "a sign on it reads EXIT", "ja": "「出口」と書いてある。"}},
  {"name": "Poster", "mesh": "quad", "position": [3, 0, 90], "scale": [1, 1, 1],
   "description": {"en": "too small to read from here"}},
  {"name": "Canvas", "ui": {"kind": "canvas"}, "children": [
    {"name": "Says", "shown": false, "ui": {"kind": "text", "rect": [40, 100, 1000, 100], "text": "Find the key."}},
    {"name": "Locked", "shown": false, "ui": {"kind": "text", "rect": [40, 200, 1000, 100], "text": "It is locked."}},
    {"name": "Won", "shown": false, "ui": {"kind": "text", "rect": [40, 300, 1000, 100], "text": "You escaped!"}},
    {"name": "KeyI", "shown": false, "label": {"en": "Brass key", "ja": "真鍮の鍵"},
     "ui": {"kind": "button", "rect": [40, 1700, 160, 160]}, "onTap": "Escape.PushButtonKeyS"},
    {"name": "Cover", "shown": false, "ui": {"kind": "panel", "rect": [0, 0, 1080, 1920], "color": [0, 0, 0, 1]}},
    {"name": "TitleCanvas", "ui": {"kind": "canvas"}, "children": [
      {"name": "Title", "label": {"en": "The title screen", "ja": "タイトル画面"},
       "ui": {"kind": "panel", "rect": [0, 0, 1080, 1920], "color": [0.1, 0.1, 0.2, 1]}},
      {"name": "Start", "ui": {"kind": "button", "rect": [340, 1200, 400, 160], "text": "Start", "order": 1},
       "onTap": "Escape.PushButtonStart"}
    ]}
  ]}
)");

test::FixtureOptions withEscape() {
    test::FixtureOptions o;
    o.extraTypes = [](BehaviourTypes& t) { t.add<Escape>(); };
    return o;
}

TextFrontEndConfig config() {
    TextFrontEndConfig c;
    c.inventory.owner = "Escape";
    c.inventory.items = {{"KeyI", "doesHaveKeyS"}};
    c.realTime = false;
    c.echo = true;
    return c;
}

std::string play(test::Fixture& f, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    auto lines = streamLines(in);
    TextFrontEnd front(f.rt(), *lines, out, config());
    EXPECT_EQ(front.run(), 0);
    return out.str();
}

// The transcript holds each of `lines` in order.
void expectInOrder(const std::string& transcript, const std::vector<std::string>& lines) {
    std::size_t at = 0;
    for (const auto& l : lines) {
        const auto found = transcript.find(l, at);
        ASSERT_NE(found, std::string::npos) << "missing, in order: \"" << l << "\"\n" << transcript;
        at = found + l.size();
    }
}

TEST(TextFrontEnd, APipeFinishesAShortStretchByNumbersAndLabels) {
    test::Fixture f{kTextFrontendScene, withEscape()};
    const std::string out = play(f, "1\nbrass key\ndoor\nbrass key\ndoor\n");
    expectInOrder(out, {
                           "On screen: The title screen.",
                           "  1. Start",
                           "> 1",
                           "Reads: Find the key.",
                           "You see: Brass key, Door.",
                           "Inventory: empty.",
                           "> brass key",
                           "Gone: Brass key",
                           "Inventory: Brass key.",
                           "> door",
                           "Reads: It is locked.",
                           "> brass key",
                           "Inventory: Brass key (selected).",
                           "> door",
                           "Reads: You escaped!",
                           "Good night.",
                       });
    EXPECT_TRUE(f.live("Won"));
}

// A Japanese keyboard gives full-width digits and letters; a player may type no accents or
// capitals: each is taken as the label it stands for.
TEST(TextFrontEnd, TakesALabelAsPrintedHoweverItIsTyped) {
    test::Fixture f{kTextFrontendScene, withEscape()};
    const std::string out =
        play(f,
             "\xEF\xBC\x91\n"                                        // full-width 1
             "BRASS KEY\n"                                           // capitals
             "\xEF\xBC\xA4\xEF\xBD\x8F\xEF\xBD\x8F\xEF\xBD\x92\n");  // full-width Door
    expectInOrder(out, {"Reads: Find the key.", "Inventory: Brass key.", "Reads: It is locked."});
    EXPECT_EQ(out.find("Nothing called"), std::string::npos) << out;
}

// What a drawing shows is told once it comes into view, again with a full look, never while a
// panel hides the school, and never for a drawing too small on the screen to be read.
TEST(TextFrontEnd, TellsWhatTheDrawingsInViewShow) {
    test::Fixture f{kTextFrontendScene, withEscape()};
    const std::string out = play(f, "1\nlook\n");
    const auto start = out.find("> 1");
    ASSERT_NE(start, std::string::npos) << out;
    EXPECT_EQ(out.substr(0, start).find("a sign on it"), std::string::npos) << out;
    expectInOrder(
        out, {"> 1", "Door: a sign on it reads EXIT.", "> look", "Door: a sign on it reads EXIT."});
    EXPECT_EQ(out.find("too small"), std::string::npos) << out;
}

TEST(TextFrontEnd, SaysWhatItCannotDoAndGoesOn) {
    test::Fixture f{kTextFrontendScene, withEscape()};
    const std::string out = play(f, "7\n99999999999999999999999\nwindow\nhelp\nquit\n1\n");
    expectInOrder(out,
                  {"There is no 7 in the list.", "There is no 99999999999999999999999 in the list.",
                   "Nothing called \"window\" can be tapped here.", "Commands:", "Good night."});
    EXPECT_TRUE(f.live("Title")) << "nothing after quit is played";
}

TEST(TextFrontEnd, TellsTheStoryInTheChosenLanguage) {
    test::Fixture f{kTextFrontendScene, withEscape()};
    f.rt().setLanguage("ja");
    const std::string out = play(f, "1\n");
    expectInOrder(
        out, {"On screen: タイトル画面.", "扉: 「出口」と書いてある。", "You see: 真鍮の鍵, 扉."});
}

// Two name slots on a board: blank lines until a name is written in them (their material then
// carries the name), after which the list and the view tell each slot's name, so that two slots
// that differ read differently.
TEST(TextFrontEnd, TellsTheNameWrittenInEachSlot) {
    const std::string scene = test::sceneText(
        R"(
  {"name": "Manager", "behaviours": [{"type": "Escape"}]},
  {"name": "Slot1", "mesh": "box", "material": "blank", "position": [-0.5, 0, 4], "scale": [0.8, 0.4, 0.05],
   "collider": true, "label": {"en": "Name 1"}, "onTap": "Escape.PushButtonDoor"},
  {"name": "Slot2", "mesh": "box", "material": "blank", "position": [0.5, 0, 4], "scale": [0.8, 0.4, 0.05],
   "collider": true, "label": {"en": "Name 2"}, "onTap": "Escape.PushButtonDoor"}
)",
        R"("materials": {"blank": {"label": "_____"}, "gorou": {"label": "Gorou"},
                         "rika": {"label": "Rika"}},)");
    test::Fixture f{scene, withEscape()};
    const std::string before = play(f, "");
    expectInOrder(before, {"You see: ", "Name 1 (blank)", "Name 2 (blank)", "1. Name 1 (blank)",
                           "2. Name 2 (blank)"});
    Runtime& rt = f.rt();
    rt.setMaterial(rt.find("Slot1"), rt.materialNamed("gorou"));
    rt.setMaterial(rt.find("Slot2"), rt.materialNamed("rika"));
    const std::string after = play(f, "name 2\nname 1 (reads \"gorou\")\n");
    expectInOrder(after, {"Name 1 (reads \"Gorou\")", "Name 2 (reads \"Rika\")",
                          "1. Name 1 (reads \"Gorou\")", "2. Name 2 (reads \"Rika\")", "> name 2",
                          "> name 1 (reads \"gorou\")"});
    EXPECT_EQ(after.find("Nothing called"), std::string::npos)
        << "a slot is tapped by its label, with or without what is written on it:\n"
        << after;
}

// The ads run on the runtime's clock, as a session sets them up.
struct AdClock final : RuntimeListener {
    explicit AdClock(SimulatedAds& a) : ads(a) {}
    void onFrame(double dt) override { ads.advance(dt); }
    SimulatedAds& ads;
};

TEST(TextFrontEnd, AFullScreenAdCoversTheListUntilItIsClosed) {
    SimulatedAds ads;
    AdClock clock(ads);  // outlives the runtime that calls it
    test::Fixture f{kTextFrontendScene, withEscape()};
    f.rt().addListener(&clock);
    auto ad = ads.network().createInterstitial("unit");
    ad->load(AdRequest{});
    f.wait(1.5);
    ASSERT_TRUE(ad->isLoaded());
    ad->show();
    std::istringstream in("1\nclose\n");
    std::ostringstream out;
    auto lines = streamLines(in);
    TextFrontEnd front(f.rt(), *lines, out, config(), &ads);
    front.run();
    expectInOrder(out.str(), {"An advertisement fills the screen", "1. Close the advertisement",
                              "> 1", "On screen: The title screen.", "  1. Start", "> close"});
    EXPECT_TRUE(f.live("Title"))
        << "the tap meant for the ad's close control never reached the game";
}

}  // namespace
}  // namespace se
