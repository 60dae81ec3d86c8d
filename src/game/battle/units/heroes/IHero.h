#pragma once

#include "engine/base/Ref.h"
#include "game/battle/units/common/IAllyUnit.h"

#include <glm/vec3.hpp>
#include <string>

namespace Morvane::Template {

struct HeroDefData;
class StatCalculator;

/// A hero's view on the board, as the hero service and its factory see it. Seen as `IHero`, `IAllyUnit`, `IUnit`,
/// `ICellPlaceable` or `ISelectable`, one view is one identity.
class IHero : public virtual IAllyUnit {
public:
    /// Makes a pooled view a fresh hero of the row for the zero-based owner slot.
    virtual void Setup(const HeroDefData& data, const Engine::Ref<StatCalculator>& statCalculator,
        const std::string& poolKey, int32_t ownerPlayerIndex)
        = 0;
    /// World position.
    virtual void SetPosition(const glm::vec3& position) = 0;
    /// The pool key it was made under.
    virtual const std::string& GetKey() const = 0;
    virtual const HeroDefData& GetHeroData() const = 0;
    virtual float AttackRangeMultiplier() const = 0;
    virtual float BaseAttackRange() const = 0;

protected:
    ~IHero() = default;
};

} // namespace Morvane::Template
