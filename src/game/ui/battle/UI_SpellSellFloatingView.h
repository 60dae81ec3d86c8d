#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Morvane::Template {

class FloatingUI_Currency;

/// The coin and magic stone a sale brought, floating up from the sold spell's slot, stacked when both.
class UI_SpellSellFloatingView final : public Engine::Component {
public:
    FIELDS(UI_SpellSellFloatingView, _floatingTemplate, _coinFloatingColor, _magicStoneFloatingColor, _floatingOffset,
        _stackOffsetY)

    void ShowSellPrice(glm::vec3 worldPosition, int64_t coin, int64_t magicStone);

private:
    Engine::TemplateRef<FloatingUI_Currency> _floatingTemplate;
    Engine::Color _coinFloatingColor { 1, 0.84f, 0, 1 };
    Engine::Color _magicStoneFloatingColor { 0.6f, 0.4f, 1, 1 };
    glm::vec2 _floatingOffset { 0, 60 };
    float _stackOffsetY = 40;
};

} // namespace Morvane::Template
