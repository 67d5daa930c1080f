#include "game/common/effects.h"

namespace se {

bool runEffects(Behaviour& owner, std::span<const Effect> effects) {
    using K = Effect::Kind;
    for (const Effect& e : effects) {
        switch (e.kind) {
            case K::Shown:
                e.object->setShown(e.on);
                break;
            case K::Collider:
                e.object->setColliderEnabled(e.on);
                break;
            case K::Animator:
                e.object->setAnimatorEnabled(e.on);
                break;
            case K::Clip:
                e.object->play(*e.clip);
                break;
            case K::Place:
                e.object->setPosition(e.v);
                break;
            case K::Scale:
                e.object->setLocalScale(e.v);
                break;
            case K::Turn:
                e.object->setEuler(e.euler);
                break;
            case K::Pose:
                e.object->setPose({e.v, e.euler});
                break;
            case K::Face:
                e.object->setMaterial(*e.material);
                break;
            case K::Sound:
                e.sound.play();
                break;
            case K::Flag:
                *e.flag = e.on;
                break;
            case K::Number:
                *e.number = e.value;
                break;
            case K::Schedule:
                owner.world().schedule(owner, *e.step, e.delay);
                break;
            case K::Call:
                (*e.call)();
                break;
            case K::Log:
                owner.world().log().info(e.text);
                break;
            case K::Require:
                if (static_cast<bool>(*e.flag) != e.on) return false;
                break;
            case K::Custom:
                if (e.fn) e.fn();
                break;
        }
    }
    return true;
}

}  // namespace se
