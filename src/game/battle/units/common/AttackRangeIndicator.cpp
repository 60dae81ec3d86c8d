/*
 * Measures the sprite once at creation, then turns each attack range into a local scale that
 * cancels out the parent's own scale.
 */
#include "game/battle/units/common/AttackRangeIndicator.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace Morvane::Template {

REGISTER_COMPONENT(AttackRangeIndicator);

void AttackRangeIndicator::OnCreate()
{
    if (const auto sprite = GetComponent<Engine::SpriteRenderer>()) {
        const float width = sprite->Bounds().width;
        // A zero width would later be divided by, so the default of 1 stays in that case.
        if (width > 0)
            _spriteWorldWidth = width;
    }
    Hide();
}

void AttackRangeIndicator::Show(float attackRange)
{
    Engine::Node& node = GetNode();
    const Engine::Ref<Engine::Node> parent = node.Parent();
    const float parentScale = parent ? std::abs(parent->LossyScale().x) : 1.0f;
    // With range 3, parent scale 2 and sprite width 1.5 this is 6 / 3 = 2, and the circle spans
    // 1.5 * 2 * 2 = 6, twice the range.
    const float factor = 2 * attackRange / (parentScale * _spriteWorldWidth);
    node.SetLocalScale(glm::vec3(factor, factor, 1));
    node.SetActive(true);
}

void AttackRangeIndicator::Hide()
{
    GetNode().SetActive(false);
}

} // namespace Morvane::Template
