#include "game/progress/resume.h"

#include "game/navigation/walls.h"
#include "game/progress/key_table.h"
#include "game/progress/resume_stages.h"

namespace se {
namespace {

using namespace verb;

// Every applied stage, and the continue button itself, end in the same hand-over: the title
// group goes 1.4 s after the press, the player sees the front wall of the hall at 4 s. Repeats
// of it do the same again and need no guard.
// clang-format off
const std::vector<CutStep> kHandOver = {
    //  step   delay  camera pose                    shows                              hides
    {"Con",  1.4, kWalls[Wall_FRONT - 1].pose,  {},                                {"StartG"},                    {}, "ConH"},
    {"ConH", 2.6, kWalls[Wall_FRONT - 1].pose,  {"BannerAd", "CanU", "SchoolL"},   {"WhiteOp", "CanS", "MLight"}, {}, ""},
};
// clang-format on

}  // namespace

Resume::Resume(Item& item)
    : ItemPart(item),
      binding_(item),
      handOver_(item, binding_, kHandOver),
      con_(handOver_.indexOf("Con")) {
    item.operation("PushButtonConti", [this] { PushButtonConti(); });
    item.operation("PushContiS", [this] { PushContiS(); });
    item.operation("Hazimari", [this] { Hazimari(); });

    binding_.perform("soutiBSet", [this] { soutiBSet(); });
    const std::vector<StageRow>& rows = resumeStages();
    stages_.reserve(rows.size());
    for (const StageRow& row : rows) {
        Stage s{&row, {binding_.bind(when(row.tested))}};
        binding_.bind(fullList(row.number), s.effects);
        const Effect mannequin = binding_.bind(face("Manekin", faceOf(row.number).data()));
        binding_.bind(additionsOf(row.number), s.effects);
        s.effects.push_back(mannequin);
        s.effects.push_back(binding_.bind(show("WhiteOp")));
        if (auto handOver = handOver_.scheduling(con_)) s.effects.push_back(*handOver);
        // The hiding steps belong to the inventory; the engine names any that is missing.
        for (const DelayedStep& d : row.delayed)
            s.effects.push_back(binding_.bind(after(d.step, d.after)));
        stages_.push_back(std::move(s));
    }
    for (const Stage& s : stages_)
        item.operation(std::string(s.row->op), [this, &s] { binding_.run(s.effects); });

    // The continue sequence: its sound, every load but the start's, the white-out, the stages in
    // table order. The loads come first so that each stage sees its own flag.
    std::vector<std::string> names{"PushContiS"};
    for (const KeyRow& key : kKeys)
        if (key.load && key.id != Key::Start) names.emplace_back(key.load);
    names.emplace_back("Hazimari");
    for (const StageRow& row : rows) names.emplace_back(row.op);
    sequence_.resize(names.size());
    for (std::size_t n = 0; n < names.size(); ++n) item.operationNamed(names[n], &sequence_[n]);
}

void Resume::start() {
    // Continuing is offered only once a game has been started; no flag is read in.
    Conti.setShown(item.world().store().exists(keyRow(Key::Start).key));
    // The device puzzle sits beside the game manager; its operation is found once, here.
    soutiBSet_ = item.operationOf(item.SoutiM, "SoutiQ", "SoutiBSet");
}

void Resume::PushButtonConti() {
    for (const OpRef& op : sequence_) op();
}

void Resume::PushContiS() {
    item.se(33).play();
}

void Resume::Hazimari() {
    item.WhiteOp.show();
    handOver_.start(con_);
}

void Resume::soutiBSet() {
    if (!soutiBSet_.valid()) {
        // Most later stages pass this call on; one line says it all.
        if (warned_) return;
        warned_ = true;
        item.debugLog().warning(
            "resume: no SoutiBSet of SoutiQ on \"GameManager\"; the device still counts the blue "
            "ghost");
        return;
    }
    soutiBSet_();
}

}  // namespace se
