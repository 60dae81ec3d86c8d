/*
 * Lets the player choose a difficulty from a row of slots. Setup reads the current choice and the
 * highest unlocked level from the user data and marks the slots accordingly. While the popup is
 * enabled, the slots' events come back here: a select stores the choice and closes the popup, an
 * info click opens the guide on top. The slots are only told what to show; the decision whether a
 * click counts is made in HandleSelect.
 */
#include "game/ui/lobby/difficulty/UI_DifficultySelectPopupController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameMatchProgressBackup.h"
#include "game/player/models/UserInGameModel.h"
#include "game/player/models/UserInGameRecordModel.h"
#include "game/ui/lobby/difficulty/UI_DifficultyGuidePopupController.h"
#include "game/ui/lobby/difficulty/UI_DifficultySelectSlot.h"
#include "game/ui/lobby/ranking/RankingDifficultyPolicy.h"
#include "game/ui/toolkit/EPopupType.h"
#include "game/ui/toolkit/EToastType.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_DifficultySelectPopupController);

void UI_DifficultySelectPopupController::OnCreate()
{
    PopupBase::OnCreate();
    _userDataManager = GlobalServiceLocator::Instance().Get<UserDataManager>();
    _toastEventChannel = EventHub::Instance()->GetEvent<ToastEventChannel>();
}

void UI_DifficultySelectPopupController::OnEnable()
{
    // The base is enabled before the slots are subscribed and disabled after they are
    // unsubscribed, so the two methods mirror each other.
    PopupBase::OnEnable();
    for (const auto& slot : _slots) {
        if (!slot)
            continue;
        slot->OnSelect.Subscribe(this, &UI_DifficultySelectPopupController::HandleSelect);
        slot->OnInfoSelect.Subscribe(this, &UI_DifficultySelectPopupController::HandleInfoSelect);
    }
}

void UI_DifficultySelectPopupController::OnDisable()
{
    for (const auto& slot : _slots) {
        if (!slot)
            continue;
        slot->OnSelect.Unsubscribe(this, &UI_DifficultySelectPopupController::HandleSelect);
        slot->OnInfoSelect.Unsubscribe(this, &UI_DifficultySelectPopupController::HandleInfoSelect);
    }
    PopupBase::OnDisable();
}

void UI_DifficultySelectPopupController::Setup()
{
    if (!_userDataManager)
        return;
    const EDifficultyLevel selected = _userDataManager->UserInGameModel()->Difficulty();
    const EDifficultyLevel maxUnlocked
        = RankingDifficultyPolicy::GetMaxUnlocked(*_userDataManager->UserInGameRecordModel());
    for (const auto& slot : _slots) {
        if (!slot)
            continue;
        slot->Setup();
        // The enum's numeric order serves as the unlock order. If Hard is the highest unlocked
        // level, Hard itself stays open and each level with a greater value is locked.
        slot->SetLocked(static_cast<int>(maxUnlocked) < static_cast<int>(slot->Difficulty()));
    }
    UpdateSelectedFrames(selected);
}

void UI_DifficultySelectPopupController::UpdateSelectedFrames(EDifficultyLevel selected)
{
    // Each slot is set on every call, so the frame of the former choice goes off as the new one
    // comes on.
    for (const auto& slot : _slots)
        if (slot)
            slot->UpdateSelected(slot->Difficulty() == selected);
}

void UI_DifficultySelectPopupController::HandleSelect(const Engine::Ref<UI_DifficultySelectSlot>& slot)
{
    if (!slot || !_userDataManager)
        return;
    // A locked slot only raises a toast: the choice stays as it was and the popup stays open.
    if (slot->IsLocked()) {
        if (_toastEventChannel)
            _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative, TOAST_KEY_LOCKED, {});
        return;
    }
    const EDifficultyLevel difficulty = slot->Difficulty();
    // This has to compare before SetDifficulty below, after which both values would be equal and
    // the transition would never open. Choosing the current difficulty again skips the transition
    // but still saves and closes.
    if (_userDataManager->UserInGameModel()->Difficulty() != difficulty && _popupEventChannel)
        _popupEventChannel->RequestPopupOpen(EPopupType::Popup_DifficultyTransition);
    _userDataManager->UserInGameModel()->SetDifficulty(difficulty);
    LobbySelectedDifficultyStore::Save(static_cast<int>(difficulty));
    UpdateSelectedFrames(difficulty);
    if (_popupEventChannel)
        _popupEventChannel->RequestPopupClose(PopupType);
}

void UI_DifficultySelectPopupController::HandleInfoSelect(const Engine::Ref<UI_DifficultySelectSlot>& slot)
{
    if (!_popupEventChannel || !slot)
        return;
    const EDifficultyLevel difficulty = slot->Difficulty();
    // The guide can be filled only once it exists, so Show is called from the open callback. The
    // difficulty is captured by value because this method's locals may be gone by then, and the
    // cast leaves a popup of another type untouched.
    _popupEventChannel->RequestPopupOpen(EPopupType::Popup_DifficultyGuide,
        Callback<void(Engine::Ref<PopupBase>)>(
            this, std::function<void(Engine::Ref<PopupBase>)>([difficulty](Engine::Ref<PopupBase> popup) {
                if (auto* guide = dynamic_cast<UI_DifficultyGuidePopupController*>(popup.TryGet()))
                    guide->Show(difficulty);
            })));
}

} // namespace Morvane::Template
