#pragma once

#include "engine/base/Ref.h"

namespace Engine {
class Node;
}

namespace Morvane::Template {

/// Any unit of the battle that hits, is hit or lays buffs: heroes, the captain, enemies, a remote debuff's stand-in
/// owner and skills that act in their own name. Keep one through `Ref<IUnit>`; two handles to one object compare
/// equal whatever interface they were taken through.
class IUnit {
public:
    /// The unit's scene transform; empty when its view is gone.
    virtual Engine::Ref<Engine::Node> GetTransform() const = 0;
    /// Where projectiles start; the unit's own transform when it has no separate fire point.
    virtual Engine::Ref<Engine::Node> GetFirePoint() const = 0;

protected:
    ~IUnit() = default;
};

} // namespace Morvane::Template
