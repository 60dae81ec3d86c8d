#pragma once

#include "engine/base/Ref.h"

#include <cstdint>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class EffectEventChannel;
struct SkillContext;

/// What the mole's skills do when they hand out magic stones: the grant through the simulation, the stones counted
/// for the stage's hero mission, and the sparkle of stones at the mole.
class MagicStoneMining final {
public:
    static void Grant(const SkillContext& context, int64_t amount, const Engine::Ref<Engine::Node>& at,
        const Engine::Ref<EffectEventChannel>& effects);
};

} // namespace Morvane::Template
