#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Ease.h"
#include "game/ui/lobby/content/IContentUnlockPopup.h"
#include "game/ui/lobby/content/UI_ContentUnlockPopupView.h"
#include "game/ui/toolkit/popup/PopupBase.h"

namespace Morvane::Template {

class ITextureService;

/// `Popup_ContentUnlock`: announces a newly unlocked lobby content and flies its icon to the content's button. The
/// content unlock sequence opens it, calls `SetContent` once per content and closes it at the end.
class UI_ContentUnlockPopupController final : public PopupBase, public IContentUnlockPopup {
public:
    FIELDS(UI_ContentUnlockPopupController, _view, _flyDelay, _flyDuration, _flyEase)

    void Setup() override;
    void OnHide() override;
    void SetContent(const ContentData& data, std::string iconKey, bool keepAspect,
        ContentFlyTargetProvider targetProvider, std::function<void()> onArrived) override;

private:
    Engine::Task<> ShowAsync(std::string iconKey, std::string nameKey, bool keepAspect,
        ContentFlyTargetProvider targetProvider, std::function<void()> onArrived);

    Engine::Ref<UI_ContentUnlockPopupView> _view;
    Engine::Ref<ITextureService> _textureService;
    float _flyDelay = 0.5f;
    float _flyDuration = 0.5f;
    Engine::Ease _flyEase = Engine::Ease::OutSine;
};

} // namespace Morvane::Template
