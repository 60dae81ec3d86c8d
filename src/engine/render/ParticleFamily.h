#pragma once

#include "engine/render/Color.h"
#include "engine/render/SpriteFrame.h"

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// How one kind of particle effect behaves. Effects are a few families, each tinted and scaled where it is used;
/// sizes, speeds and distances are in units at scale 1, times in seconds, angles in degrees counter-clockwise from
/// the x axis. `maxParticles` is memory held by every system of the family; emission beyond it is dropped.
struct ParticleFamily {
    std::string name;
    /// Without a frame, the renderer's soft dot.
    std::shared_ptr<const SpriteFrame> frame;
    float duration = 1;
    bool looping = false;
    float rate = 0; // per second while emitting
    int burst = 12; // at the start of each play and loop
    float lifetimeMin = 0.35f, lifetimeMax = 0.7f;
    float speedMin = 120, speedMax = 360;
    float direction = 90, spread = 360;
    float emitRadius = 0;
    /// A burst spaced evenly over the spread instead of at random.
    bool evenBurst = false;
    glm::vec2 gravity { 0, 0 };
    float drag = 0; // share of the speed lost per second
    float sizeStart = 28, sizeEnd = 0, sizeJitter = 0.3f;
    Color colorStart = Color::White(), colorEnd = Color::White().WithAlpha(0);
    float spinMin = 0, spinMax = 0;
    bool additive = false;
    /// Particles stay where they were emitted when the system moves (a trail); otherwise they move with it.
    bool worldSpace = true;
    int maxParticles = 64;

    /// The built-in families: "spark", "puff", "glitter", "stream", "ring". Nothing for another name.
    static std::optional<ParticleFamily> Find(std::string_view name);
    static const std::vector<ParticleFamily>& BuiltIn();
};

} // namespace Engine
