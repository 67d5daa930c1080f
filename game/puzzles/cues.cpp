#include "game/puzzles/cues.h"

#include <algorithm>

namespace se {

struct Cues::Resolved {
    const SceneObject* object = nullptr;
    const Clip* clip = nullptr;
    SoundRef sound;
    StepId step;
    OpRef call;
};

Cues::Cues(Host host, std::span<const CueList> lists)
    : host_(std::move(host)), lists_(lists), pool_(std::make_unique<FieldPool>(host_.owner)) {
    // Every list gets its full size before any step is asked for by name: the engine writes the
    // resolved step into these records when the scene is bound.
    resolved_.resize(lists_.size());
    for (std::size_t l = 0; l < lists_.size(); ++l) resolved_[l].resize(lists_[l].cues.size());
    for (std::size_t l = 0; l < lists_.size(); ++l) {
        for (std::size_t c = 0; c < lists_[l].cues.size(); ++c) {
            const Cue& cue = lists_[l].cues[c];
            Resolved& r = resolved_[l][c];
            switch (cue.kind) {
                case CueKind::Show:
                case CueKind::Hide:
                case CueKind::HitBoxOn:
                case CueKind::AnimatorOn:
                case CueKind::CameraPose:
                    r.object = &pool_->object(cue.name);
                    break;
                case CueKind::Play:
                    r.object = &pool_->object(cue.name);
                    r.clip = &pool_->clip(cue.clip);
                    break;
                case CueKind::After:
                    host_.needStep(cue.name, &r.step);
                    break;
                case CueKind::Sound:
                    r.sound = pool_->sound(cue.name);
                    break;
                case CueKind::Log:
                case CueKind::CallGame:
                case CueKind::Shake:
                    break;
            }
        }
        if (lists_[l].step) host_.addStep(lists_[l].step, [this, l] { run(l); });
    }
}

Cues::~Cues() = default;

bool Cues::callsGame() const {
    for (const CueList& list : lists_)
        if (std::any_of(list.cues.begin(), list.cues.end(),
                        [](const Cue& c) { return c.kind == CueKind::CallGame; }))
            return true;
    return false;
}

void Cues::start(const SceneObject& gameManager) {
    for (std::size_t l = 0; l < lists_.size(); ++l)
        for (std::size_t c = 0; c < lists_[l].cues.size(); ++c) {
            const Cue& cue = lists_[l].cues[c];
            if (cue.kind != CueKind::CallGame) continue;
            OpRef& ref = resolved_[l][c].call;
            ref = host_.owner.operationOf(gameManager, "Item", cue.name);
            if (!ref.valid())
                host_.owner.world().log().warning(
                    std::string(host_.owner.typeName()) + ": the game manager has no operation " +
                    cue.name + " yet; the progress it reports will not be recorded");
        }
}

void Cues::run(std::size_t index) {
    if (index >= lists_.size()) return;
    const std::span<const Cue> cues = lists_[index].cues;
    for (std::size_t c = 0; c < cues.size(); ++c) {
        const Cue& cue = cues[c];
        const Resolved& r = resolved_[index][c];
        switch (cue.kind) {
            case CueKind::Show:
                r.object->show();
                break;
            case CueKind::Hide:
                r.object->hide();
                break;
            case CueKind::HitBoxOn:
                r.object->enableCollider();
                break;
            case CueKind::Play:
                r.object->play(*r.clip);
                break;
            case CueKind::AnimatorOn:
                r.object->setAnimatorEnabled(true);
                break;
            case CueKind::CameraPose:
                r.object->setPose(cue.pose);
                break;
            case CueKind::After:
                host_.schedule(cue.seconds, r.step);
                break;
            case CueKind::Log:
                host_.owner.world().log().info(cue.name);
                break;
            case CueKind::Sound:
                r.sound.play();
                break;
            case CueKind::CallGame:
                r.call();
                break;
            case CueKind::Shake:
                if (shaker_) shaker_(cue.seconds, cue.magnitude);
                break;
        }
    }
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
