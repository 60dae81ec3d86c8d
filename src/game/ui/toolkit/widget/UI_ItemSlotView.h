#pragma once

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/tables/enums/EProfileType.h"
#include "game/ui/toolkit/button/CustomButton.h"

#include <cstdint>
#include <string>

namespace Morvane::Template {

/// The reward slot's face: frame, icon, amount, and a tap passed on as `OnSlotClick`.
class UI_ItemSlotView final : public Engine::Component {
public:
    FIELDS(UI_ItemSlotView, _slotButton, _frameImage, _iconImage, _amountText, _defaultIconColor)

    Engine::Event<> OnSlotClick;

    void SetFrame(const std::string& spriteKey);
    void SetIcon(const std::string& spriteKey);
    /// Empty below 1; the label shows only for amounts above 0.
    void SetAmount(int64_t amount);
    void SetIconColor(const Engine::Color& color);
    /// Back to the icon's authored colour.
    void ResetIconColor();
    /// Profile pictures and frames show their icons as every other reward does.
    void ApplyRewardType(EProfileType type, int index);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleSlotClick();
    void CacheIconColor();

    Engine::Ref<CustomButton> _slotButton;
    Engine::Ref<Engine::UI::Image> _frameImage;
    Engine::Ref<Engine::UI::Image> _iconImage;
    Engine::Ref<Engine::UI::Label> _amountText;
    Engine::Color _defaultIconColor = Engine::Color::White();
    bool _iconColorCached = false;
};

} // namespace Morvane::Template
