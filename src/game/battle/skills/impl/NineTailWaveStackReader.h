#pragma once

#include "engine/base/Ref.h"

namespace Morvane::Template {

class HeroController;
class WaveGrowthSkill;

/// The wave-growth stack of any hero view: its running skill's count, or the simulation's for a benched hero whose
/// skills are not running.
class NineTailWaveStackReader final {
public:
    static Engine::Ref<WaveGrowthSkill> GetWaveSkill(const Engine::Ref<HeroController>& hero);
    /// 0 for no hero, and for a hero neither running the skill nor benched.
    static int Read(const Engine::Ref<HeroController>& hero);
};

} // namespace Morvane::Template
