#pragma once

#include "engine/base/Ref.h"

#include <vector>

namespace Morvane::Template {

class HeroController;
struct SkillContext;

/// The commands of a completed nine-tail merge: the summed wave-growth stack for the merging hero, the removal of the
/// consumed heroes and the transform into the merged form.
class NineTailMergeExecutor final {
public:
    /// The summed stack, sent as the merging hero's inherited stack; 0 and nothing sent when the hero has no running
    /// wave-growth skill with a row.
    static int InheritWaveGrowthStack(
        const Engine::Ref<HeroController>& hero, const std::vector<Engine::Ref<HeroController>>& materials);
    static void Send(const SkillContext& context, const Engine::Ref<HeroController>& hero,
        const std::vector<Engine::Ref<HeroController>>& materials, int targetHeroIndex);
};

} // namespace Morvane::Template
