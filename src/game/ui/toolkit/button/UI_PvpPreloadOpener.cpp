#include "game/ui/toolkit/button/UI_PvpPreloadOpener.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/backend/api/CX.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/ui/toolkit/button/UI_PopupOpener.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_PvpPreloadOpener);
[[maybe_unused]] static const bool PvpPreloadOpenerCompanions
    = Engine::ComponentRegistry::AddCompanion("UI_PvpPreloadOpener", "RectTransform")
    && Engine::ComponentRegistry::AddCompanion("UI_PvpPreloadOpener", "Image");

void UI_PvpPreloadOpener::HandleClickButton()
{
    CustomButton::HandleClickButton();
    if (_isOpening || UI_PopupOpener::IsPopupOpen(EPopupType::Popup_PvP) || !_popupOpener->TryEnter())
        return;
    OpenAsync().Forget();
}

Engine::Task<> UI_PvpPreloadOpener::OpenAsync()
{
    _isOpening = true;
    try {
        std::optional<CX::PvpGetRankResponse> rank = co_await _popupOpener->FetchRankAsync(0, DestroyToken());
        const Engine::Ref<EventHub> hub = EventHub::Instance();
        _popupOpener->Open(hub ? hub->GetEvent<PopupEventChannel>() : nullptr, std::move(rank), false);
    } catch (const Engine::OperationCanceled&) {
    }
    _isOpening = false;
}

} // namespace Morvane::Template
