/*
 * Fetches the PvP rank before asking for the popup, so a click leads to an asynchronous step
 * rather than an immediate open. HandleClick filters the click and starts OpenAsync, which holds
 * _isOpening for as long as the fetch runs.
 */
#include "game/ui/toolkit/button/UI_PvpPreloadOpener.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/backend/api/CX.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/ui/toolkit/button/CustomButton.h"
#include "game/ui/toolkit/button/UI_PopupOpener.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_PvpPreloadOpener);

void UI_PvpPreloadOpener::OnCreate()
{
    _button = GetNode().GetComponent<CustomButton>();
    if (const Engine::Ref<EventHub> hub = EventHub::Instance())
        _popupEventChannel = hub->GetEvent<PopupEventChannel>();
}

void UI_PvpPreloadOpener::OnEnable()
{
    if (_button)
        _button->OnClick.Subscribe(this, &UI_PvpPreloadOpener::HandleClick);
}

void UI_PvpPreloadOpener::OnDisable()
{
    if (_button)
        _button->OnClick.Unsubscribe(this, &UI_PvpPreloadOpener::HandleClick);
}

void UI_PvpPreloadOpener::HandleClick()
{
    // The order counts: TryEnter is called last, so a click dropped because a fetch is running or
    // the popup is open never reaches the gate.
    if (_isOpening || UI_PopupOpener::IsPopupOpen(EPopupType::Popup_PvP) || !_popupOpener->TryEnter())
        return;
    OpenAsync().Forget();
}

Engine::Task<> UI_PvpPreloadOpener::OpenAsync()
{
    _isOpening = true;
    try {
        std::optional<CX::PvpGetRankResponse> rank = co_await _popupOpener->FetchRankAsync(0, DestroyToken());
        _popupOpener->Open(_popupEventChannel, std::move(rank), false);
    } catch (const Engine::OperationCanceled&) {
    } catch (...) {
        _isOpening = false; // the next click tries again
        throw;
    }
    _isOpening = false;
}

} // namespace Morvane::Template
