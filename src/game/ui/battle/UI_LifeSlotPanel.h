#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class UI_HealthSlot;

/// The base's lives as a row of hearts: with L lives and S shields, hearts 0..L-1 are lit and the top S of them
/// carry a shield. Hearts are rebuilt only when the maximum changes.
class UI_LifeSlotPanel final : public Engine::Component {
public:
    FIELDS(UI_LifeSlotPanel, _slotPrefab, _layoutRoot)

    void UpdateLife(int32_t currentLife, int32_t currentShield, int32_t maxLife);
    void RebuildSlots(int32_t max);
    void ApplySlotStates(int32_t currentLife, int32_t currentShield, int32_t max);
    /// False, with (0, 0), for an index outside the hearts or a heart that is gone.
    bool TryGetSlotScreenPosition(int32_t index, glm::vec2& screenPos) const;

    const std::vector<Engine::Ref<UI_HealthSlot>>& Slots() const noexcept { return _slots; }

private:
    Engine::TemplateRef<UI_HealthSlot> _slotPrefab;
    Engine::Ref<Engine::Node> _layoutRoot;
    std::vector<Engine::Ref<UI_HealthSlot>> _slots;
    int32_t _maxLife = -1;
};

} // namespace Morvane::Template
