#pragma once
// Plain value types shared by the game and the engine.

#include <cstdint>

namespace se {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// A camera position and its Euler angles in degrees (y turns right, positive x looks down).
struct CameraPose {
    Vec3 position;
    Vec3 euler;
};

// Handles into the engine's tables. Each kind is its own type so one cannot stand for another.
struct ObjectId {
    std::uint32_t index = UINT32_MAX;
    std::uint32_t generation = 0;
    bool valid() const { return index != UINT32_MAX; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

struct MaterialId {
    std::uint32_t index = UINT32_MAX;
    bool valid() const { return index != UINT32_MAX; }
    friend bool operator==(const MaterialId&, const MaterialId&) = default;
};

struct ClipId {
    std::uint32_t index = UINT32_MAX;
    bool valid() const { return index != UINT32_MAX; }
    friend bool operator==(const ClipId&, const ClipId&) = default;
};

struct SpriteId {
    std::uint32_t index = UINT32_MAX;
    bool valid() const { return index != UINT32_MAX; }
    friend bool operator==(const SpriteId&, const SpriteId&) = default;
};

struct SoundId {
    std::uint32_t index = UINT32_MAX;
    bool valid() const { return index != UINT32_MAX; }
    friend bool operator==(const SoundId&, const SoundId&) = default;
};

// A private step of one behaviour, resolved from its name when the behaviour is set up.
struct StepId {
    std::uint32_t index = UINT32_MAX;
    bool valid() const { return index != UINT32_MAX; }
    friend bool operator==(const StepId&, const StepId&) = default;
};

}  // namespace se
