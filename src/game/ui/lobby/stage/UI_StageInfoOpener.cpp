/*
 * Asks the popup channel for the stage info popup on a click, then fills that popup in a callback
 * once it has been opened. The references are fetched at creation, and the click is subscribed
 * only between enable and disable.
 */
#include "game/ui/lobby/stage/UI_StageInfoOpener.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/ui/lobby/stage/UI_StageInfoPopupController.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_StageInfoOpener);

void UI_StageInfoOpener::OnCreate()
{
    _button = GetNode().GetComponent<Engine::UI::Button>();
    _popupEventChannel = EventHub::Instance()->GetEvent<PopupEventChannel>();
    _userDataManager = GlobalServiceLocator::Instance().Get<UserDataManager>();
}

void UI_StageInfoOpener::OnEnable()
{
    if (_button)
        _button->Clicked().Subscribe(this, &UI_StageInfoOpener::HandleClick);
}

void UI_StageInfoOpener::OnDisable()
{
    if (_button)
        _button->Clicked().Unsubscribe(this, &UI_StageInfoOpener::HandleClick);
}

void UI_StageInfoOpener::HandleClick()
{
    // The stage can't be set here, because the popup arrives only through the callback.
    if (_popupEventChannel)
        _popupEventChannel->RequestPopupOpen(EPopupType::Popup_StageInfo,
            Callback<void(Engine::Ref<PopupBase>)>(this, &UI_StageInfoOpener::HandlePopupOpened));
}

void UI_StageInfoOpener::HandlePopupOpened(Engine::Ref<PopupBase> popup)
{
    // The callback receives the base type, so a null or a different popup ends here.
    auto* stageInfo = dynamic_cast<UI_StageInfoPopupController*>(popup.TryGet());
    if (!stageInfo)
        return;
    // Read at opening time rather than kept from creation, so it follows the player's current
    // choice; without a model it is Normal.
    const auto* inGame = _userDataManager ? _userDataManager->UserInGameModel().TryGet() : nullptr;
    stageInfo->Show(inGame ? inGame->Difficulty() : EDifficultyLevel::Normal);
}

} // namespace Morvane::Template
