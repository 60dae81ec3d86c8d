/*
 * Fills the stage info popup once the popup opener on the same node has opened it. The callback is
 * registered at creation, and each opening reads the difficulty afresh, so a change between two
 * openings is picked up.
 */
#include "game/ui/lobby/stage/UI_StageInfoButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/ui/lobby/stage/UI_StageInfoPopupController.h"
#include "game/ui/toolkit/button/UI_PopupOpener.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_StageInfoButton);

void UI_StageInfoButton::OnCreate()
{
    _userDataManager = GlobalServiceLocator::Instance().Get<UserDataManager>();
    if (const auto opener = GetNode().GetComponent<UI_PopupOpener>())
        opener->SetOnOpened(Callback<void(Engine::Ref<PopupBase>)>(this, &UI_StageInfoButton::HandlePopupOpened));
}

void UI_StageInfoButton::HandlePopupOpened(Engine::Ref<PopupBase> popup)
{
    // A null popup or one of another kind fails the cast and is left alone.
    auto* stageInfo = dynamic_cast<UI_StageInfoPopupController*>(popup.TryGet());
    if (!stageInfo)
        return;
    const auto* inGame = _userDataManager ? _userDataManager->UserInGameModel().TryGet() : nullptr;
    // Falls back to Normal without user data or its in-game model.
    stageInfo->Show(inGame ? inGame->Difficulty() : EDifficultyLevel::Normal);
}

} // namespace Morvane::Template
