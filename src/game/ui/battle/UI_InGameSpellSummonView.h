#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine::UI {
class Button;
class Label;
} // namespace Engine::UI

namespace Morvane::Template {

/// The summon button and its cost.
class UI_InGameSpellSummonView final : public Engine::Component {
public:
    FIELDS(UI_InGameSpellSummonView, _summonButton, _costText)

    Engine::Ref<Engine::UI::Button> SummonButton() const { return _summonButton; }
    void SetCostText(int32_t cost);
    /// White when affordable, the shortage colour when not.
    void SetCostColor(bool isEnough);
    void SetButtonInteractable(bool interactable);

private:
    Engine::Ref<Engine::UI::Button> _summonButton;
    Engine::Ref<Engine::UI::Label> _costText;
};

} // namespace Morvane::Template
