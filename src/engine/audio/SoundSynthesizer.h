#pragma once

#include "engine/audio/SoundRecipe.h"

#include <cstdint>
#include <vector>

namespace Engine {

/// Turns a recipe into samples: mono, 16-bit, at the recipe's rate, brought to its loudness and kept below
/// -1 dBFS so that nothing clips. Pure computation: safe on any thread, slow for long tunes (keep it off the
/// main thread).
class SoundSynthesizer {
public:
    /// The highest peak a clip may reach, as a fraction of full scale (-1 dBFS).
    static constexpr double Ceiling = 0.891;

    static std::vector<int16_t> Render(const SoundRecipe& recipe);
    /// The clip's length in seconds before rendering.
    static double Length(const SoundRecipe& recipe);
};

} // namespace Engine
