/*
 * Pairs a World pointer with an object id in a small copyable value through which callers read and
 * change one object. The inline accessors pass the id on to the World; without a World, reads give
 * a neutral default and writes do nothing. They test just the pointer, so a handle whose object
 * has died still reaches the World, and valid() is the call that checks both. The methods are
 * const because they change the World's state, not the handle.
 */
#pragma once
// SceneObject: a handle to one named object of the scene.

#include <string>

#include "platform/types.h"
#include "platform/world.h"

namespace se {

// These types appear below only as reference parameters, so declarations are enough here.
class Clip;
class Material;
class Sprite;

class SceneObject {
  public:
    SceneObject() = default;
    SceneObject(World* world, ObjectId id) : world_(world), id_(id) {}

    bool valid() const { return world_ != nullptr && world_->alive(id_); }
    ObjectId id() const { return id_; }
    World* world() const { return world_; }
    const std::string& name() const;

    void show() const { setShown(true); }
    void hide() const { setShown(false); }
    void setShown(bool shown) const {
        if (world_) world_->setShown(id_, shown);
    }
    bool shown() const { return world_ && world_->shown(id_); }
    bool live() const { return world_ && world_->live(id_); }

    Vec3 position() const { return world_ ? world_->worldPosition(id_) : Vec3{}; }
    void setPosition(Vec3 p) const {
        if (world_) world_->setWorldPosition(id_, p);
    }
    Vec3 euler() const { return world_ ? world_->worldEuler(id_) : Vec3{}; }
    void setEuler(Vec3 e) const {
        if (world_) world_->setWorldEuler(id_, e);
    }
    // Position first, then rotation, as every camera pose of the game is applied.
    void setPose(const CameraPose& pose) const {
        setPosition(pose.position);
        setEuler(pose.euler);
    }
    Vec3 localPosition() const { return world_ ? world_->localPosition(id_) : Vec3{}; }
    void setLocalPosition(Vec3 p) const {
        if (world_) world_->setLocalPosition(id_, p);
    }
    // Without a World the scale is 1 on each axis, not the 0 of a plain Vec3{}, so multiplying by
    // it changes nothing.
    Vec3 localScale() const { return world_ ? world_->localScale(id_) : Vec3{1, 1, 1}; }
    void setLocalScale(Vec3 s) const {
        if (world_) world_->setLocalScale(id_, s);
    }

    bool colliderEnabled() const { return world_ && world_->colliderEnabled(id_); }
    void setColliderEnabled(bool on) const {
        if (world_) world_->setColliderEnabled(id_, on);
    }
    void enableCollider() const { setColliderEnabled(true); }
    void disableCollider() const { setColliderEnabled(false); }

    void setMaterial(const Material& material) const;
    // The fallback id has index UINT32_MAX, so its valid() returns false.
    MaterialId material() const { return world_ ? world_->material(id_) : MaterialId{}; }
    void play(const Clip& clip) const;
    void setAnimatorEnabled(bool on) const {
        if (world_) world_->setAnimatorEnabled(id_, on);
    }
    bool animatorEnabled() const { return world_ && world_->animatorEnabled(id_); }

    std::string text() const { return world_ ? world_->text(id_) : std::string{}; }
    void setText(std::string_view keyOrLiteral) const {
        if (world_) world_->setText(id_, keyOrLiteral);
    }
    Color color() const { return world_ ? world_->imageColor(id_) : Color{}; }
    void setColor(Color c) const {
        if (world_) world_->setImageColor(id_, c);
    }
    void setSprite(const Sprite& sprite) const;

    // The animation component of this object, for handles taken at start-up.
    SceneObject animation() const { return *this; }

    // The id comparison includes the generation, so two handles with the same index but different
    // generations are unequal. Two default-made handles are equal.
    friend bool operator==(const SceneObject& a, const SceneObject& b) {
        return a.world_ == b.world_ && a.id_ == b.id_;
    }

  private:
    // Not owned: the World must outlive the handles that point to it.
    World* world_ = nullptr;
    ObjectId id_;
};

// The animation component of an object: the handle the behaviours take at start-up.
using Anim = SceneObject;

}  // namespace se
