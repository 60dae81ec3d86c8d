/*
 * Previews the next wave reward of the selected difficulty in one of three panels: the reward, the
 * step to the next difficulty, or nothing more to earn. Model events and enabling all lead to
 * Refresh, which picks the panel from the claim policy and the highest unlocked difficulty. The
 * step button closes the loop: it changes the selected difficulty on the in-game model, whose
 * change event this view listens to.
 */
#include "game/ui/toolkit/wavereward/WaveRewardPreviewView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/localize/LocalizedText.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/lobby/UserLobbyRewardModel.h"
#include "game/player/models/UserInGameMatchProgressBackup.h"
#include "game/player/models/UserInGameModel.h"
#include "game/player/models/UserInGameRecordModel.h"
#include "game/player/models/UserStageRecordModel.h"
#include "game/tables/stage/SpecData_LobbyWaveReward.h"
#include "game/ui/lobby/ranking/RankingDifficultyPolicy.h"
#include "game/ui/toolkit/EPopupType.h"
#include "game/ui/toolkit/wavereward/WaveRewardTables.h"
#include "game/ui/toolkit/widget/UI_ItemSlotController.h"

#include <string>

namespace Morvane::Template {

REGISTER_COMPONENT(WaveRewardPreviewView);

void WaveRewardPreviewView::OnCreate()
{
    // These references stay empty without a player data service; the methods below test them, and
    // Refresh treats the lack of all three record models as a case of its own.
    if (const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>()) {
        _userLobbyRewardModel = data->UserLobbyRewardModel();
        _userStageRecordModel = data->UserStageRecordModel();
        _userInGameRecordModel = data->UserInGameRecordModel();
        _userInGameModel = data->UserInGameModel();
    }
    _popupEventChannel = EventHub::Instance()->GetEvent<PopupEventChannel>();
    // Hides all panels until OnEnable runs the first Refresh, so the template's content does not
    // show.
    ShowOnly({});
}

void WaveRewardPreviewView::OnEnable()
{
    if (_userLobbyRewardModel)
        _userLobbyRewardModel->OnLastClaimedIndexChanged.Subscribe(
            this, &WaveRewardPreviewView::HandleLastClaimedIndexChanged);
    if (_userStageRecordModel)
        _userStageRecordModel->OnRecordChanged.Subscribe(this, &WaveRewardPreviewView::Refresh);
    if (_userInGameRecordModel)
        _userInGameRecordModel->OnHighestStageChanged.Subscribe(
            this, &WaveRewardPreviewView::HandleHighestStageChanged);
    if (_userInGameModel)
        _userInGameModel->OnDifficultyChanged.Subscribe(this, &WaveRewardPreviewView::HandleDifficultyChanged);
    if (_nextDifficultyButton)
        _nextDifficultyButton->Clicked().Subscribe(this, &WaveRewardPreviewView::HandleNextDifficultyClicked);
    // Picks up whatever changed while the view was disabled and not subscribed.
    Refresh();
}

// Undoes each subscription of OnEnable, including the button's; the two lists must stay in step,
// or one click could be handled twice after the view is enabled again.
void WaveRewardPreviewView::OnDisable()
{
    if (_userLobbyRewardModel)
        _userLobbyRewardModel->OnLastClaimedIndexChanged.Unsubscribe(
            this, &WaveRewardPreviewView::HandleLastClaimedIndexChanged);
    if (_userStageRecordModel)
        _userStageRecordModel->OnRecordChanged.Unsubscribe(this, &WaveRewardPreviewView::Refresh);
    if (_userInGameRecordModel)
        _userInGameRecordModel->OnHighestStageChanged.Unsubscribe(
            this, &WaveRewardPreviewView::HandleHighestStageChanged);
    if (_userInGameModel)
        _userInGameModel->OnDifficultyChanged.Unsubscribe(this, &WaveRewardPreviewView::HandleDifficultyChanged);
    if (_nextDifficultyButton)
        _nextDifficultyButton->Clicked().Unsubscribe(this, &WaveRewardPreviewView::HandleNextDifficultyClicked);
}

// Clamps the selected difficulty to the range that carries wave rewards: values below Hard become
// Normal, values above Hell become Hell. Without an in-game model it is Normal.
EDifficultyLevel WaveRewardPreviewView::BaseDifficulty() const
{
    const EDifficultyLevel current = _userInGameModel ? _userInGameModel->Difficulty() : EDifficultyLevel::Normal;
    if (current >= EDifficultyLevel::Hell)
        return EDifficultyLevel::Hell;
    return current < EDifficultyLevel::Hard ? EDifficultyLevel::Normal : current;
}

void WaveRewardPreviewView::ShowOnly(const Engine::Ref<Engine::Node>& panel)
{
    // At most the given panel ends up active. An empty reference hides all three, since the test
    // on the panel itself comes before the comparison, and unset panels are skipped.
    for (const auto* each : { &_rewardPanel, &_nextDifficultyPanel, &_noMorePanel })
        if (*each)
            (*each)->SetActive(panel && *each == panel);
}

// A next reward takes precedence over the other panels. When the difficulty has none left, Hell
// shows the final panel, a lower difficulty offers the next one if that is unlocked, and otherwise
// nothing is shown.
void WaveRewardPreviewView::Refresh()
{
    _claimPolicy.Setup(LobbyWaveRewardTable(), _userLobbyRewardModel, _userStageRecordModel, _userInGameRecordModel);
    // With no player at all (the kit gallery shows the widget alone), it reads as a new player's record, nothing
    // claimed: the first reward of Normal.
    const bool noPlayer = !_userLobbyRewardModel && !_userStageRecordModel && !_userInGameRecordModel;
    // A partly missing set of data hides everything. With no player models the flow goes on: the
    // last claimed index reads as -1, so row 0 is shown if the table exists; if it does not, there
    // is no row and no record model, and the last branch hides all panels.
    if (!_claimPolicy.IsReady() && !noPlayer) {
        ShowOnly({});
        return;
    }
    const EDifficultyLevel base = BaseDifficulty();
    // The next reward is shown whether or not its wave has been reached, because this is a preview
    // and not a claim check.
    if (const auto next = _claimPolicy.GetNextUnclaimedSlot(base)) {
        ShowOnly(_rewardPanel);
        if (_rewardSlot) {
            _rewardSlot->Setup(next->Free_ItemIdx);
            _rewardSlot->SetAmount(next->Free_Amount);
        }
        if (_nextWaveText)
            _nextWaveText->SetParameter(std::to_string(next->Wave));
    } else if (base == EDifficultyLevel::Hell)
        ShowOnly(_noMorePanel);
    else if (_userInGameRecordModel && base < RankingDifficultyPolicy::GetMaxUnlocked(*_userInGameRecordModel))
        ShowOnly(_nextDifficultyPanel);
    else
        ShowOnly({});
}

// Moves the selection one difficulty up from the clamped one and stores the choice; it redraws
// nothing itself, as that is left to the difficulty change handler.
void WaveRewardPreviewView::HandleNextDifficultyClicked()
{
    if (!_userInGameModel || !_userInGameRecordModel)
        return;
    const EDifficultyLevel base = BaseDifficulty();
    // Repeats the conditions under which Refresh offers the step, so a click cannot go past Hell
    // or into a locked difficulty. With Hard as the highest unlocked, Normal may step up but Hard
    // may not.
    if (base == EDifficultyLevel::Hell || base >= RankingDifficultyPolicy::GetMaxUnlocked(*_userInGameRecordModel))
        return;
    // Relies on the difficulties having consecutive values, so that Normal plus one is Hard and
    // Hard plus one is Hell.
    const auto next = static_cast<EDifficultyLevel>(static_cast<int>(base) + 1);
    // Must come before SetDifficulty: the comparison needs the old selection, and once the new one
    // is set the two would be equal and the transition popup would not be requested.
    if (_userInGameModel->Difficulty() != next && _popupEventChannel)
        _popupEventChannel->RequestPopupOpen(EPopupType::Popup_DifficultyTransition);
    _userInGameModel->SetDifficulty(next);
    LobbySelectedDifficultyStore::Save(static_cast<int>(next));
}

void WaveRewardPreviewView::HandleLastClaimedIndexChanged(const EDifficultyLevel&, const int&)
{
    Refresh();
}

void WaveRewardPreviewView::HandleHighestStageChanged(const int&)
{
    Refresh();
}

// The new value is not used from the argument; Refresh reads the model again through
// BaseDifficulty, which also clamps it.
void WaveRewardPreviewView::HandleDifficultyChanged(const EDifficultyLevel&)
{
    Refresh();
}

} // namespace Morvane::Template
