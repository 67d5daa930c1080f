#pragma once
// A small scene for the answers: a game manager, the answering behaviour, the safe's code lock
// with its four buttons, and a latch whose operations do each kind of thing a tap may do.

#include <string>
#include <vector>

#include "game/feedback/feedback.h"
#include "game/flow/item.h"
#include "tests/support/fixture.h"

namespace se::test {

// Open changes a flag once; Knock only plays a sound; Later schedules a step; AskFile asks the
// device for the progress file, as the settings panel's export does; Nothing does not.
class Latch final : public Behaviour {
  public:
    static constexpr const char* kType = "Latch";
    Latch() {
        op("Open", [this] { open = true; });
        op("Knock", [this] { se.play(); });
        op("Later", [this] { after(1, late_); });
        op("AskFile", [this] { world().requestProgressFile(ProgressFileAction::Export); });
        op("Nothing", [] {});
    }
    const char* typeName() const override { return kType; }
    Flag open{this, "open"};
    SoundField se{this, "se"};

  private:
    StepId late_ = step("Late", [] {});
};

inline std::string feedbackScene() {
    std::string objects = R"(
        {"name": "GameManager", "behaviours": [{"type": "Item"}]},
        {"name": "Answers", "behaviours": [{"type": "Feedback", "fields": {
            "lockedTargets": ["Door"], "notForItems": ["MenuB"], "itemBar": ["ChokeI"],
            "codeLocks": ["Safe"], "openLocks": ["Safe"], "openMarks": ["White"]}}]},
        {"name": "Safe", "position": [1, 2, 3], "behaviours": [{"type": "KinkoQ"}]},
        {"name": "White", "shown": false}, {"name": "KinkoOpBox", "shown": false},
        {"name": "Souti", "collider": {"enabled": false}},
        {"name": "Latch", "behaviours": [{"type": "Latch"}]})";
    // One button per operation, side by side along the top of the screen.
    const std::vector<std::pair<std::string, std::string>> buttons = {
        {"Zero", "KinkoQ.PushButtonZero"}, {"One", "KinkoQ.PushButtonOne"},
        {"Two", "KinkoQ.PushButtonTwo"},   {"Three", "KinkoQ.PushButtonThree"},
        {"OpenB", "Latch.Open"},           {"KnockB", "Latch.Knock"},
        {"LaterB", "Latch.Later"},         {"Door", "Latch.Nothing"},
        {"Drawer", "Latch.Nothing"},       {"MenuB", "Latch.Nothing"},
        {"ChokeI", "Latch.Nothing"},       {"FileB", "Latch.AskFile"},
    };
    int x = 0;
    for (const auto& [name, op] : buttons) {
        objects += R"(, {"name": ")" + name + R"(", "ui": {"kind": "button", "rect": [)" +
                   std::to_string(x) + R"(, 0, 90, 90]}, "onTap": ")" + op + "\"}";
        x += 95;
    }
    // A fade's overlay over all of them, drawn last.
    objects += R"(, {"name": "Veil", "shown": false, "ui": {"kind": "image",
        "rect": [0, 0, 1080, 1920], "blocks": true, "order": 200}})";
    const std::string texts = R"("texts": {
        "answer.locked": {"en": "It's locked.", "ja": "鍵がかかっている。"},
        "answer.noFit": {"en": "That doesn't fit here.", "ja": "ここでは使えない。"},
        "answer.spent": {"en": "Nothing more here.", "ja": "もう何もない。"},
        "answer.spent.Drawer": {"en": "The drawer is empty.", "ja": "引き出しは空だ。"},
        "answer.inHand": {"en": "You are holding it.", "ja": "もう手に持っている。"},
        "answer.wrongCode": {"en": "That's not the code.", "ja": "番号がちがう。"},
        "answer.rightCode": {"en": "It opened.", "ja": "開いた。"}
    },)";
    return sceneText(objects, texts);
}

inline FixtureOptions withLatch() {
    FixtureOptions o;
    o.extraTypes = [](BehaviourTypes& t) { t.add<Latch>(); };
    return o;
}

// The lines told since the log's `from`-th line.
inline std::vector<std::string> toldSince(Fixture& f, std::size_t from) {
    std::vector<std::string> out;
    const auto& logs = f.rt().logs();
    for (std::size_t i = std::max(from, logs.first()); i < logs.size(); ++i)
        if (logs[i].text.rfind("told: ", 0) == 0) out.push_back(logs[i].text.substr(6));
    return out;
}

}  // namespace se::test
