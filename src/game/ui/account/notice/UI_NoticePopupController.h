#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/ui/account/notice/UI_NoticeSlot.h"
#include "game/ui/toolkit/popup/PopupBase.h"
#include "game/ui/toolkit/reddot/RedDotRef.h"

#include <memory>
#include <optional>

namespace Morvane::Template {

class ToastEventChannel;
class UI_NoticePopupView;

/// `Popup_Notice`: fetches the backend's notices and lists them; a notice opens in the detail popup.
class UI_NoticePopupController final : public PopupBase {
    FIELDS(UI_NoticePopupController, _noticeRedDot, _view)

public:
    static constexpr const char* TOAST_KEY_LOAD_FAILED = "toast_notice_load_failed";

    void Setup() override;
    void OnHide() override;
    /// The running fetch, for whoever waits for the list.
    const Engine::Task<>& CurrentLoad() const noexcept { return _load; }

    void HandleSlotClick(const std::shared_ptr<const NoticeInfo>& info);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Task<> LoadNoticesAsync(Engine::CancellationToken token);
    void HandleDetailOpened(std::shared_ptr<const NoticeInfo> info, Engine::Ref<PopupBase> popup);

    /// Which notices this device has opened; without it no notice shows as unread.
    RedDotRef _noticeRedDot;
    Engine::Ref<UI_NoticePopupView> _view;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    UI_NoticeSlot::UnreadPredicate _isUnread;
    std::optional<Engine::CancellationSource> _loadCts;
    Engine::Task<> _load;
};

} // namespace Morvane::Template
