#pragma once

#include "engine/scene/Component.h"

namespace Morvane::Template {

/// A circle sprite under a unit, scaled so that its diameter is twice the unit's attack range in world units.
class AttackRangeIndicator final : public Engine::Component {
public:
    FIELDS(AttackRangeIndicator)

    void Show(float attackRange);
    void Hide();

protected:
    void OnCreate() override;

private:
    float _spriteWorldWidth = 1;
};

} // namespace Morvane::Template
