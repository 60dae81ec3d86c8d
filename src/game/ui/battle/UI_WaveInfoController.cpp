/*
 * Feeds the wave display of a battle from two event channels and a damage service. Handles are
 * fetched in OnCreate, subscriptions last from OnEnable to OnDisable, and OnStart writes the first
 * values. Wave, timer and countdown events go straight to the view. Damage events only set a flag,
 * and OnLateUpdate then works out the player's share of the damage once for that frame.
 */
#include "game/ui/battle/UI_WaveInfoController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/flow/IDpmService.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/core/channels/DpmEventChannel.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/ui/battle/UI_WaveInfoView.h"
#include "game/ui/lobby/main/UI_LobbyDifficultyController.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_WaveInfoController);

std::string UI_WaveInfoController::GetDifficultyTitleKey(EDifficultyLevel difficulty)
{
    // The battle names its difficulty as the lobby does.
    return UI_LobbyDifficultyController::GetTitleKey(difficulty);
}

void UI_WaveInfoController::OnCreate()
{
    _waveEventChannel = EventHub::Instance()->GetEvent<WaveEventChannel>();
    _dpmEventChannel = EventHub::Instance()->GetEvent<DpmEventChannel>();
    _userDataManager = GlobalServiceLocator::Instance().Get<UserDataManager>();
}

void UI_WaveInfoController::OnEnable()
{
    // Comes before the early return, so the damage share still works when there is no wave
    // channel.
    if (_dpmEventChannel)
        _dpmEventChannel->OnDamageDealt.Subscribe(this, &UI_WaveInfoController::HandleDamageDealt);
    if (!_waveEventChannel)
        return;
    _waveEventChannel->OnWaveStart.Subscribe(this, &UI_WaveInfoController::HandleWaveStart);
    _waveEventChannel->OnWaveTimerUpdated.Subscribe(this, &UI_WaveInfoController::HandleWaveTimerUpdated);
    _waveEventChannel->OnCountdownUpdated.Subscribe(this, &UI_WaveInfoController::HandleCountdownUpdated);
    _waveEventChannel->OnWaveTimerVisibilityChanged.Subscribe(
        this, &UI_WaveInfoController::HandleWaveTimerVisibilityChanged);
    _waveEventChannel->OnInfiniteWaveEntered.Subscribe(this, &UI_WaveInfoController::HandleInfiniteWaveEntered);
}

// Takes back each subscription made in OnEnable; a handler added there needs its counterpart here.
void UI_WaveInfoController::OnDisable()
{
    if (_dpmEventChannel)
        _dpmEventChannel->OnDamageDealt.Unsubscribe(this, &UI_WaveInfoController::HandleDamageDealt);
    if (!_waveEventChannel)
        return;
    _waveEventChannel->OnWaveStart.Unsubscribe(this, &UI_WaveInfoController::HandleWaveStart);
    _waveEventChannel->OnWaveTimerUpdated.Unsubscribe(this, &UI_WaveInfoController::HandleWaveTimerUpdated);
    _waveEventChannel->OnCountdownUpdated.Unsubscribe(this, &UI_WaveInfoController::HandleCountdownUpdated);
    _waveEventChannel->OnWaveTimerVisibilityChanged.Unsubscribe(
        this, &UI_WaveInfoController::HandleWaveTimerVisibilityChanged);
    _waveEventChannel->OnInfiniteWaveEntered.Unsubscribe(this, &UI_WaveInfoController::HandleInfiniteWaveEntered);
}

void UI_WaveInfoController::OnStart()
{
    Setup();
}

void UI_WaveInfoController::Setup()
{
    if (!_view)
        return;
    // Starting values, shown until the first events arrive.
    _view->UpdateWaveText(1);
    _view->UpdateTimerText(0);
    // Without user data or an in-game model, the title falls back to that of
    // EDifficultyLevel::None.
    const auto inGame = _userDataManager ? _userDataManager->UserInGameModel() : Engine::Ref<UserInGameModel>();
    _view->UpdateDifficultyTitle(GetDifficultyTitleKey(inGame ? inGame->Difficulty() : EDifficultyLevel::None));
    // An even split, the same ratio UpdateDealShare gives while no damage has been counted.
    _view->UpdateDealShare(0.5f, true);
}

// Only the second argument, the wave number, reaches the view.
void UI_WaveInfoController::HandleWaveStart(const int32_t&, const int32_t& wave, const int32_t&)
{
    if (_view)
        _view->UpdateWaveText(wave);
}

void UI_WaveInfoController::HandleWaveTimerUpdated(const float& remaining, const float&)
{
    if (_view)
        _view->UpdateTimerText(remaining);
}

void UI_WaveInfoController::HandleCountdownUpdated(const int32_t& seconds)
{
    if (_view)
        _view->UpdateCountdownText(seconds);
}

void UI_WaveInfoController::HandleWaveTimerVisibilityChanged(const bool& visible)
{
    if (_view)
        _view->SetTimerVisible(visible);
}

void UI_WaveInfoController::HandleInfiniteWaveEntered()
{
    if (_view)
        _view->ShowInfiniteWave();
}

} // namespace Morvane::Template

namespace Morvane::Template {

void UI_WaveInfoController::HandleDamageDealt(const Engine::Ref<IUnit>&, const int32_t&, const int64_t&)
{
    // Many hits can land in one frame, so the totals are not queried here but once in
    // OnLateUpdate.
    _isDealShareDirty = true;
}

void UI_WaveInfoController::OnLateUpdate()
{
    if (!_isDealShareDirty)
        return;
    // Cleared before the update, so damage reported from here on asks for another one.
    _isDealShareDirty = false;
    // Looked up at the first damage rather than in OnCreate, then kept. While it is not found, the
    // share shows as 0.5 and the next damage event leads to another try.
    if (!_dpmService)
        if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
            _dpmService = locator->Get<IDpmService>();
    UpdateDealShare();
}

void UI_WaveInfoController::UpdateDealShare()
{
    // The player index counts from 1 and the damage slots from 0; an index of 0 gives -1, which
    // skips the query below.
    const int32_t slot = LocalPlayerSlotResolver::UserPlayerIndex().Value - 1;
    float ratio = 0.5f;
    if (slot >= 0 && _dpmService) {
        const int64_t mine = _dpmService->GetPlayerTotalDamage(slot);
        // Two slots are compared: the partner of slot 0 is slot 1, and otherwise it is slot 0.
        const int64_t partner = _dpmService->GetPlayerTotalDamage(slot == 0 ? 1 : 0);
        // Avoids dividing by zero before any damage is dealt. With 300 of one's own and 100 from
        // the partner the ratio is 300 / 400 = 0.75.
        if (mine + partner > 0)
            ratio = static_cast<float>(mine) / static_cast<float>(mine + partner);
    }
    if (_view)
        _view->UpdateDealShare(ratio, false);
}

} // namespace Morvane::Template
