#pragma once
// The runtime's private records, shared by its source files.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/runtime/runtime.h"

namespace se {

struct Runtime::Node {
    bool alive = false;
    std::uint32_t generation = 0;
    // What it was built from, in the scene it was built in (a survivor outlives its scene's turn).
    const content::ObjectDef* def = nullptr;
    std::string name;
    int parent = -1;
    std::vector<int> children;
    bool active = true;
    glm::vec3 lpos{0};
    glm::quat lrot{1, 0, 0, 0};
    Vec3 euler;  // the local Euler angles as last set, for readable dumps
    glm::vec3 lscale{1};
    MaterialId material;
    bool hasCollider = false, colliderOn = false, trigger = false;
    Color color;
    SpriteId sprite;
    std::string text;
    float slider = 0;
    ClipId animatorClip;
    bool animatorOn = false;
    float animatorTime = 0;
    bool survive = false;
    int order = 0;  // scene order, for drawing and taps among UI elements
    std::vector<Slot*> behaviours;
    struct Bound {
        Behaviour* target = nullptr;
        std::uint32_t index = 0;
        std::string text;
    };
    std::vector<Bound> onTap;
    bool hasOnChange = false;
    Bound onChange;
};

struct Runtime::Slot {
    std::unique_ptr<Behaviour> b;
    const content::BehaviourDef* def = nullptr;  // what the content says of it
    int node = -1;
    bool started = false;
    struct Routine {
        std::function<bool()> step;
        std::uint64_t startFrame;
    };
    std::vector<Routine> routines;
};

struct Runtime::Playback {
    int node;
    ClipId clip;
    float t;
};

}  // namespace se
