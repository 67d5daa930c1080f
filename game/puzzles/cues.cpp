#include "game/puzzles/cues.h"

namespace se {

Cues::Cues(Host host, std::span<const CueList> lists)
    : host_(std::move(host)),
      ownPool_(host_.fields ? nullptr : std::make_unique<FieldPool>(host_.owner)),
      pool_(host_.fields ? host_.fields : ownPool_.get()) {
    lists_.resize(lists.size());
    for (std::size_t l = 0; l < lists.size(); ++l) {
        std::vector<Effect>& out = lists_[l];
        for (const Cue& cue : lists[l].cues) {
            switch (cue.kind) {
                case CueKind::Show:
                    out.push_back(effect::shown(pool_->object(cue.name), true));
                    break;
                case CueKind::Hide:
                    out.push_back(effect::shown(pool_->object(cue.name), false));
                    break;
                case CueKind::HitBoxOn:
                    out.push_back(effect::collider(pool_->object(cue.name), true));
                    break;
                case CueKind::Play:
                    out.push_back(effect::clip(pool_->object(cue.name), pool_->clip(cue.clip)));
                    break;
                case CueKind::AnimatorOn:
                    out.push_back(effect::animator(pool_->object(cue.name), true));
                    break;
                case CueKind::CameraPose:
                    out.push_back(effect::pose(pool_->object(cue.name), cue.pose));
                    break;
                case CueKind::After:
                    // The engine writes the resolved step here when the scene is bound.
                    host_.needStep(cue.name, &steps_.emplace_back());
                    out.push_back(effect::schedule(steps_.back(), cue.seconds));
                    break;
                case CueKind::Log:
                    out.push_back(effect::log(cue.name));
                    break;
                case CueKind::Sound:
                    out.push_back(effect::sound(pool_->sound(cue.name)));
                    break;
                case CueKind::CallGame:
                    out.push_back(effect::call(calls_.emplace_back(GameCall{cue.name, OpRef{}}).ref));
                    break;
                case CueKind::Shake:
                    out.push_back(effect::custom([this, s = cue.seconds, m = cue.magnitude] {
                        if (shaker_) shaker_(s, m);
                    }));
                    break;
            }
        }
        if (lists[l].step) host_.addStep(lists[l].step, [this, l] { run(l); });
    }
}

Cues::~Cues() = default;

bool Cues::callsGame() const {
    return !calls_.empty();
}

void Cues::start(const SceneObject& gameManager) {
    for (GameCall& c : calls_) {
        c.ref = host_.owner.operationOf(gameManager, "Item", c.operation);
        if (!c.ref.valid())
            host_.owner.world().log().warning(std::string(host_.owner.typeName()) +
                                              ": the game manager has no operation " + c.operation +
                                              " yet; the progress it reports will not be recorded");
    }
}

void Cues::run(std::size_t index) {
    if (index < lists_.size()) runEffects(host_.owner, lists_[index]);
}

const SceneObject& Cues::object(const std::string& name) {
    return pool_->object(name);
}
const Clip& Cues::clip(const std::string& name) {
    return pool_->clip(name);
}
SoundRef Cues::sound(const std::string& slot) {
    return pool_->sound(slot);
}

void checkListLength(const Behaviour& owner, const char* field, std::size_t got, std::size_t want,
                     const char* entries, const char* forWhat) {
    if (got == want) return;
    owner.world().log().warning(std::string(owner.typeName()) + " on \"" + owner.self().name() +
                                "\": " + field + " lists " + std::to_string(got) + " " + entries +
                                " for " + std::to_string(want) + " " + forWhat);
}

}  // namespace se
