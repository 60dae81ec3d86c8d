#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "game/core/patterns/Callback.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <utility>

namespace Morvane::Template {

/// What the confirmation popups share: a view on the same node whose `OnConfirmClick` takes the stored confirm
/// callback (cleared at every opening and when used, so it runs at most once a showing) and closes the popup, before
/// the callback when `CloseFirst`, after it otherwise. A close button dismisses without the callback.
template <typename View, bool CloseFirst> class UI_ConfirmPopupControllerBase : public PopupBase {
public:
    void Setup() override { _onConfirm = {}; }

protected:
    void OnCreate() override { _view = GetComponent<View>(); }
    void OnEnable() override
    {
        if (_view)
            _view->OnConfirmClick.Subscribe(this, &UI_ConfirmPopupControllerBase::HandleConfirm);
    }
    void OnDisable() override
    {
        if (_view)
            _view->OnConfirmClick.Unsubscribe(this, &UI_ConfirmPopupControllerBase::HandleConfirm);
    }

    Engine::Ref<View> _view;
    Callback<void()> _onConfirm;

private:
    void HandleConfirm()
    {
        const Callback<void()> onConfirm = std::exchange(_onConfirm, {});
        if constexpr (CloseFirst) {
            Close();
            onConfirm();
        } else {
            onConfirm();
            Close();
        }
    }
};

} // namespace Morvane::Template
