#pragma once

#include "engine/base/Ref.h"

#include <cstdint>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class EffectEventChannel;

/// What the mole's skills do when they hand out magic stones: the grant through the simulation and the sparkle of
/// stones at the mole.
class MagicStoneMining final {
public:
    static void Grant(
        int64_t amount, const Engine::Ref<Engine::Node>& at, const Engine::Ref<EffectEventChannel>& effects);
};

} // namespace Morvane::Template
