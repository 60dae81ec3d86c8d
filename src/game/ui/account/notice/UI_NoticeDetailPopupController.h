#pragma once

#include "engine/base/Ref.h"
#include "game/ui/account/notice/NoticeHangingIndentFormatter.h"
#include "game/ui/toolkit/popup/PopupBase.h"
#include "game/ui/toolkit/reddot/RedDotRef.h"

#include <memory>
#include <optional>

namespace Engine {
class Node;
}
namespace Engine::UI {
class Label;
class Toggle;
} // namespace Engine::UI

namespace Morvane::Template {

class CustomButton;
struct NoticeInfo;

/// One notice: title, date and text. Opened by the alert service it shows a toggle to hide the notice for the rest
/// of the day, and the service waits until it no longer shows that alert.
class UI_NoticeDetailPopupController final : public PopupBase {
    FIELDS(UI_NoticeDetailPopupController, _noticeRedDot, _titleText, _dateText, _contentText, _todayHideArea,
        _todayHideToggle, _linkButtonArea, _linkButton)

public:
    /// Each open: the view cleared, out of alert mode, the toggle hidden and off.
    void Setup() override;
    /// List mode: shows the notice and marks it read.
    void SetNotice(std::shared_ptr<const NoticeInfo> info);
    /// Alert mode: shows the notice and, when the notice allows it, the hide-today toggle, unchecked.
    void SetAlert(std::shared_ptr<const NoticeInfo> info);
    /// In alert mode, showing this very notice, and active.
    bool IsShowing(const std::shared_ptr<const NoticeInfo>& info) const;
    /// A checked toggle keeps the alert from showing again today.
    void OnHide() override;
    /// Opens the notice's link outside the game.
    void HandleClickLink();

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// A language change can swap the body's font: the indent is measured again for the new one.
    void OnLateUpdate() override;

private:
    void Show(const NoticeInfo& info);
    void ApplyContent();
    void SetToggleVisible(bool isVisible);

    RedDotRef _noticeRedDot;
    Engine::Ref<Engine::UI::Label> _titleText;
    Engine::Ref<Engine::UI::Label> _dateText;
    Engine::Ref<Engine::UI::Label> _contentText;
    Engine::Ref<Engine::Node> _todayHideArea;
    Engine::Ref<Engine::UI::Toggle> _todayHideToggle;
    Engine::Ref<Engine::Node> _linkButtonArea;
    Engine::Ref<CustomButton> _linkButton;
    std::shared_ptr<const NoticeInfo> _info;
    bool _isAlert = false;
    std::optional<NoticeHangingIndentFormatter> _contentFormatter;
    std::optional<std::string> _rawContent;
    std::string _formattedFont;
};

} // namespace Morvane::Template
