/*
 * Applies a list of bound effects from first to last, switching on the verb and using the handles
 * that binding filled in. Handles are followed without a null check, so effects should come from
 * the binder, which sets those each verb needs. The owner supplies the world for saving,
 * scheduling and logging. A failed condition ends the list early, and the changes made before it
 * stay.
 */
#include "game/common/effects.h"

namespace se {

bool runEffects(Behaviour& owner, std::span<const Effect> effects) {
    for (const Effect& e : effects) {
        switch (e.verb) {
            case Verb::Shown:
                e.object->setShown(e.on);
                break;
            case Verb::HitBox:
                e.object->setColliderEnabled(e.on);
                break;
            case Verb::Animator:
                e.object->setAnimatorEnabled(e.on);
                break;
            case Verb::Play:
                e.object->play(*e.clip);
                break;
            case Verb::Place:
                e.object->setPosition(e.v);
                break;
            case Verb::Scale:
                e.object->setLocalScale(e.v);
                break;
            case Verb::Turn:
                e.object->setEuler(e.euler);
                break;
            case Verb::Camera:
                e.object->setPose({e.v, e.euler});
                break;
            case Verb::Face:
                e.object->setMaterial(*e.material);
                break;
            case Verb::Sound:
                e.sound.play();
                break;
            case Verb::Flag:
                *e.flag = e.on;
                break;
            case Verb::Number:
                *e.number = e.value;
                break;
            case Verb::Save:
                // A milestone's key is written as true, once, the moment it is reached.
                owner.world().store().write(e.text, true);
                break;
            case Verb::After:
                // Nothing waits for the step: the rest of the list runs at once, whatever the
                // delay.
                owner.world().schedule(owner, *e.step, e.seconds);
                break;
            case Verb::Call:
                (*e.call)();
                break;
            case Verb::Log:
                owner.world().log().info(e.text);
                break;
            case Verb::Shake:
            case Verb::Perform:
                // The function is empty for a row the binder refused.
                if (e.fn) e.fn();
                break;
            case Verb::When:
                // With the list show A, when f, show B and f false, A is shown, B is not, and the
                // result is false. An unless row stores on as false, so it goes on in that case.
                if (static_cast<bool>(*e.flag) != e.on) return false;
                break;
        }
    }
    return true;
}

}  // namespace se
