/*
 * Declares the drawn side of the buff header: numbers and text keys come in through the setters,
 * followed by one layout rebuild, while taps come back from the slots and are settled here without
 * the controller.
 */
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine::UI {
class RectTransform;
}

namespace Morvane::Template {

class UI_InGameGlobalBuffSlotView;

/// The battle's buff header as drawn: three badges, at most one tooltip open; a tap outside the open badge shuts it.
class UI_InGameGlobalBuffHeaderView final : public Engine::Component {
public:
    FIELDS(UI_InGameGlobalBuffHeaderView, _layoutRoot, _defenseSlot, _manaSlot, _slowSlot)

    void SetDefense(int value, const std::string& descKey, int descParam);
    void SetMana(int value, const std::string& descKey, int descParam);
    void SetSlow(int value, const std::string& descKey, int descParam);
    void RebuildLayout();
    void CloseOpenTooltip();
    // A null slot just closes the tooltip that is open.
    void HandleSlotClicked(const Engine::Ref<UI_InGameGlobalBuffSlotView>& slot);

    // Empty while no tooltip is open.
    Engine::Ref<UI_InGameGlobalBuffSlotView> OpenSlot() const { return _openSlot; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    static void Set(
        const Engine::Ref<UI_InGameGlobalBuffSlotView>& slot, int value, const std::string& descKey, int descParam);

    Engine::Ref<Engine::UI::RectTransform> _layoutRoot;
    Engine::Ref<UI_InGameGlobalBuffSlotView> _defenseSlot;
    Engine::Ref<UI_InGameGlobalBuffSlotView> _manaSlot;
    Engine::Ref<UI_InGameGlobalBuffSlotView> _slowSlot;
    // Set and cleared together with the tooltip it stands for; if the two drifted apart, a second
    // tooltip could open beside the first.
    Engine::Ref<UI_InGameGlobalBuffSlotView> _openSlot;
};

} // namespace Morvane::Template
