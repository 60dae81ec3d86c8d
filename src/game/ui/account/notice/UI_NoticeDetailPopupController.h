#pragma once

#include "engine/base/Ref.h"
#include "game/ui/toolkit/popup/PopupBase.h"
#include "game/ui/toolkit/reddot/RedDotRef.h"

#include <memory>

namespace Morvane::Template {

class UI_NoticeDetailPopupView;
class UI_NoticeTodayHideToggle;
struct NoticeInfo;

/// One notice: title, date, text and picture. Opened by the alert service it shows a toggle to hide the notice for
/// the rest of the day, and the service waits until it no longer shows that alert.
class UI_NoticeDetailPopupController final : public PopupBase {
    FIELDS(UI_NoticeDetailPopupController, _noticeRedDot, _view, _todayHideToggle)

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

private:
    RedDotRef _noticeRedDot;
    Engine::Ref<UI_NoticeDetailPopupView> _view;
    Engine::Ref<UI_NoticeTodayHideToggle> _todayHideToggle;
    std::shared_ptr<const NoticeInfo> _info;
    bool _isAlert = false;
};

} // namespace Morvane::Template
