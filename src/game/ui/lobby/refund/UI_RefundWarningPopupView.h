#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine::UI {
class Button;
class Label;
} // namespace Engine::UI

namespace Morvane::Template {

class CustomButton;
class LocalizedText;

/// The refund warning's widgets: which product must be bought again, its price, how many more wait, and the time
/// left; once blocked, the close button and the timer go.
class UI_RefundWarningPopupView final : public Engine::Component {
    FIELDS(UI_RefundWarningPopupView, _descText, _remainTimeText, _remainCountText, _priceText, _purchaseButton,
        _closeButton)

public:
    static constexpr const char* DescGraceKey = "popup_refund_desc_warning";
    static constexpr const char* DescBlockedKey = "popup_refund_desc_ban";

    Engine::Event<> OnPurchaseClick;

    void SetDesc(const std::string& productNameKey, bool blocked);
    void SetPrice(const std::string& price);
    /// The entries waiting behind the shown one.
    void SetRemainCount(int count);
    /// Whole hours, minutes and seconds; a negative span shows as none.
    void SetRemainTime(Engine::Ticks remain);

    void HandlePurchaseClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<LocalizedText> _descText;
    Engine::Ref<LocalizedText> _remainTimeText;
    Engine::Ref<LocalizedText> _remainCountText;
    Engine::Ref<Engine::UI::Label> _priceText;
    Engine::Ref<CustomButton> _purchaseButton;
    Engine::Ref<Engine::UI::Button> _closeButton;
};

} // namespace Morvane::Template
