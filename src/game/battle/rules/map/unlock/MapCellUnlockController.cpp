/*
 * Joins taps, payment, the simulation's answers and the offer shown over a cell. A tap records the
 * local area and shows the offer; its button resolves the cell's index, pays through the cost
 * policy, takes a request id from the gate and sends the command through the syncer. Answers come
 * back as simulation events that can change either player's cells, while the gate, the payment and
 * the offer react just to the local player's own. `OnStart` has to build the policy and the
 * helpers before it subscribes, since the handlers use them.
 */
#include "game/battle/rules/map/unlock/MapCellUnlockController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/flow/IBattleCommandRecorder.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/map/unlock/IdleWalletCellUnlockCostPolicy.h"
#include "game/battle/rules/map/unlock/MagicStoneCellUnlockCostPolicy.h"
#include "game/battle/rules/map/unlock/MapCellUnlockRequestGate.h"
#include "game/battle/rules/map/unlock/MapCellUnlockResyncTrigger.h"
#include "game/battle/rules/map/unlock/MapCellUnlockSyncer.h"
#include "game/battle/rules/map/unlock/MapCellUnlockUIPresenter.h"
#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/battle/rules/session/IQuantumSessionService.h"
#include "game/core/RLog.h"
#include "game/core/channels/NetworkLifecycleEventChannel.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/idle/IIdleWallet.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/idle/SpecData_IdleInGameInfo.h"
#include "simulation/events/SimulationEvents.h"

#include <stdexcept>

namespace Morvane::Template {
REGISTER_COMPONENT(MapCellUnlockController);

// The choice is made once, at the start. The idle branch throws without its table, which ends
// `OnStart` before the syncer, presenter and gate exist.
void MapCellUnlockController::CreateCostPolicy()
{
    if (IdleMatchSession::IsActive()) {
        GlobalServiceLocator& services = GlobalServiceLocator::Instance();
        const auto tables = services.Get<ISpecDataService>();
        const auto info = tables ? tables->GetSpecData<SpecData_IdleInGameInfo>() : nullptr;
        if (!info)
            throw std::logic_error("SpecData_IdleInGameInfo 없음");
        auto policy = Engine::New<IdleWalletCellUnlockCostPolicy>(*info->datas.Handle(0), services.Get<IIdleWallet>());
        // The reference is taken while `policy` still holds the object, as the move below gives it
        // away. The owner is typed by the base class so that one field can hold either policy.
        _costPolicy = Engine::Ref<ICellUnlockCostPolicy>(policy.Get());
        _costPolicyOwner = Engine::Owned<Engine::Object>(std::move(policy));
        return;
    }
    auto policy = Engine::New<MagicStoneCellUnlockCostPolicy>(_unlockSetting, _userInGameModel);
    _costPolicy = Engine::Ref<ICellUnlockCostPolicy>(policy.Get());
    _costPolicyOwner = Engine::Owned<Engine::Object>(std::move(policy));
}

void MapCellUnlockController::OnStart()
{
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    if (hub) {
        _popupEventChannel = hub->GetEvent<PopupEventChannel>();
        _toastEventChannel = hub->GetEvent<ToastEventChannel>();
    }
    // The model has to be fetched before `CreateCostPolicy`, which hands it to the magic-stone
    // policy.
    if (const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>())
        _userInGameModel = data->UserInGameModel();
    CreateCostPolicy();
    // A missing setting or prefab is logged here and the start goes on; later `GetNextEntry`
    // throws without the setting, and the presenter requests no offer without the prefab.
    if (!_unlockSetting)
        RLog::LogError("[타일해금] MapCellUnlockSetting 미할당 - 인스펙터에서 연결 필요", "MapCellUnlockController");
    if (!_unlockUIPrefab)
        RLog::LogError("[타일해금] 해금 UI 프리팹 미할당 - 인스펙터에서 연결 필요", "MapCellUnlockController");

    _syncer = Engine::New<MapCellUnlockSyncer>();
    // Built after `CreateCostPolicy`, because the presenter keeps the policy reference it receives
    // here.
    _presenter = Engine::New<MapCellUnlockUIPresenter>(hub ? hub->GetEvent<WorldUIEventChannel>() : nullptr,
        _costPolicy, _unlockUIPrefab, _uiOffset, Callback<void()>(this, &MapCellUnlockController::HandleUnlockClicked));
    _requestGate = Engine::New<MapCellUnlockRequestGate>(
        DestroyToken(), Callback<void()>(this, &MapCellUnlockController::HandleRequestTimedOut));
    SceneServiceLocator* locator = SceneServiceLocator::Instance();
    _resyncTrigger
        = Engine::New<MapCellUnlockResyncTrigger>(hub ? hub->GetEvent<NetworkLifecycleEventChannel>() : nullptr,
            locator ? locator->Get<IQuantumSessionService>() : Engine::Ref<IQuantumSessionService>(),
            Callback<void()>(this, &MapCellUnlockController::HandleResyncNeeded));

    if (_popupEventChannel) {
        _popupEventChannel->OnWorldEmptyClicked.Subscribe(this, &MapCellUnlockController::HandleHideOffer);
        _popupEventChannel->OnAllPopupClose.Subscribe(this, &MapCellUnlockController::HandleHideOffer);
    }
    _costPolicy->OnCostStateChanged().Subscribe(this, &MapCellUnlockController::HandleCostStateChanged);
    const Engine::Ref<MapCellUnlockController> self(this);
    // Subscribed once the syncer, gate and presenter exist: `HandleUnlockResult` checks just the
    // syncer for null and uses the other two directly.
    _resultSubscription
        = QuantumViewFrame::Events().Subscribe<EventCellUnlockResultEvent>([self](const EventCellUnlockResultEvent& e) {
              if (self)
                  self->HandleUnlockResult(e);
          });
    // Not awaited, since the map or a frame may still be missing and nothing else in the start
    // depends on the restored flags.
    _syncer->RestoreWhenReadyAsync(DestroyToken()).Forget();
}

// The null checks let this run even when `OnStart` ended early and left members unset.
void MapCellUnlockController::OnDestroy()
{
    if (_popupEventChannel) {
        _popupEventChannel->OnWorldEmptyClicked.Unsubscribe(this, &MapCellUnlockController::HandleHideOffer);
        _popupEventChannel->OnAllPopupClose.Unsubscribe(this, &MapCellUnlockController::HandleHideOffer);
    }
    if (_costPolicy)
        _costPolicy->OnCostStateChanged().Unsubscribe(this, &MapCellUnlockController::HandleCostStateChanged);
    _resultSubscription.Dispose();
    if (_resyncTrigger)
        _resyncTrigger->UnRegisterEvent();
    if (_presenter)
        _presenter->Dispose();
}

// Before the first accepted tap the area is -1, for which the syncer answers 0.
int MapCellUnlockController::GetRound() const
{
    return _syncer ? _syncer->GetRound(_localAreaIndex) : 0;
}

Engine::Ref<MapCell> MapCellUnlockController::OfferedCell() const
{
    return _presenter ? _presenter->CurrentCell() : Engine::Ref<MapCell>();
}

UnlockEntry MapCellUnlockController::GetNextEntry(int area) const
{
    if (!_unlockSetting)
        throw std::logic_error("MapCellUnlockSetting에 해금 회차 데이터가 없습니다.");
    return _unlockSetting->GetEntry(_syncer ? _syncer->GetRound(area) : 0);
}

// A refused tap leaves the current offer and the local area as they were.
bool MapCellUnlockController::TryHandleCellTap(const Engine::Ref<MapCell>& cell, glm::vec3 tappedPoint, int localArea)
{
    if (!cell || localArea < 0 || !cell->IsLocked() || !_presenter)
        return false;
    // Squared distances avoid a root, and z is ignored. With the default radius 0.6 the limit is
    // 0.36: a tap off by (0.5, 0.3) gives 0.34 and passes, one off by (0.5, 0.4) gives 0.41 and is
    // refused.
    const glm::vec3 center = cell->WorldPosition();
    const float dx = tappedPoint.x - center.x;
    const float dy = tappedPoint.y - center.y;
    if (dx * dx + dy * dy > _tapRadius * _tapRadius)
        return false;
    // Set before `GetRound`, which reads it; it also decides later which answers count as the
    // local player's.
    _localAreaIndex = localArea;
    _presenter->Show(cell, GetRound());
    return true;
}

void MapCellUnlockController::HandleUnlockClicked()
{
    const Engine::Ref<MapCell> cell = OfferedCell();
    // Clicks during an open request are dropped before any payment, so one request cannot be paid
    // for twice by quick clicking.
    if (!cell || !_requestGate || _requestGate->IsWaiting())
        return;
    // Resolved before paying, so that a cell without a usable index costs nothing.
    const int cellIndex = _syncer->ResolveCellIndex(cell, _localAreaIndex);
    if (cellIndex < 0)
        return;
    // Read once, so that the chance sent and the price paid belong to the same round.
    const int round = GetRound();
    const int successPercent = _costPolicy->GetSuccessPercent(round);
    int64_t simMagicStoneCost = 0;
    if (!_costPolicy->TryPay(cellIndex, round, simMagicStoneCost)) {
        ShowNotEnoughToast();
        return;
    }
    // The gate closes after the payment: a player who cannot pay uses up no id and can click again
    // at once.
    const uint8_t requestId = _requestGate->Begin(cellIndex, _syncer->GetLastRequestId(_localAreaIndex));
    _syncer->SendUnlockRequest(cellIndex, simMagicStoneCost, successPercent, requestId);
}

void MapCellUnlockController::HandleUnlockResult(const EventCellUnlockResultEvent& e)
{
    if (!_syncer)
        return;
    // Runs for both players' answers, before the local filter below. A rejected or duplicate
    // answer changes no cell.
    if (e.Result == RESULT_FAILED)
        _syncer->ApplyUnlockFailed(e.PlayerIndex, e.CellIndex);
    else if (e.Result == RESULT_SUCCESS)
        _syncer->ApplyUnlocked(e.PlayerIndex, e.CellIndex);
    // Player indices are one-based and areas zero-based: with local area 0, an answer for player 1
    // goes on and one for player 2 stops here.
    if (e.PlayerIndex != _localAreaIndex + 1)
        return;
    if (e.Result == RESULT_SUCCESS) {
        SceneServiceLocator* locator = SceneServiceLocator::Instance();
        if (const auto recorder = locator ? locator->Get<IBattleCommandRecorder>() : nullptr)
            recorder->Record(EBattleActionType::TileUnlock, int(e.CellIndex));
    }
    _requestGate->Complete(e.CellIndex);
    // A rejected request alone gives the payment back; a failed roll is confirmed like a success,
    // so the attempt still costs its price.
    if (e.Result == RESULT_REJECTED)
        _costPolicy->Refund(e.CellIndex);
    else
        _costPolicy->Confirm(e.CellIndex);
    if (e.Result == RESULT_REJECTED)
        ShowNotEnoughToast();
    // Has to follow `ApplyUnlocked`, because the presenter hides the offer when it finds the cell
    // unlocked; after a failed roll it redraws the price instead.
    _presenter->RefreshAfterUnlock(GetRound());
}

bool MapCellUnlockController::RestoreUnlockedCells()
{
    return _syncer && _syncer->TryRestoreNow();
}

void MapCellUnlockController::ResyncUnlockedCells()
{
    HandleResyncNeeded();
}

// Goes past the syncer's restored mark, which would make `TryRestoreNow` return without applying
// anything.
void MapCellUnlockController::HandleResyncNeeded()
{
    if (!_syncer || !_syncer->TryRestoreFromSnapshot())
        return;
    // Ends the per-frame restore begun in `OnStart` if it is still running.
    _syncer->MarkRestored();
    if (_presenter)
        _presenter->RefreshAfterUnlock(GetRound());
}

void MapCellUnlockController::HandleHideOffer()
{
    if (_presenter)
        _presenter->Hide();
}

void MapCellUnlockController::HandleCostStateChanged()
{
    if (_presenter)
        _presenter->RefreshPriceText(GetRound());
}

// The gate has already reopened when this runs. The payment is neither refunded nor confirmed
// here; just the offer's texts are refreshed.
void MapCellUnlockController::HandleRequestTimedOut()
{
    HandleCostStateChanged();
}

void MapCellUnlockController::ShowNotEnoughToast() const
{
    if (_toastEventChannel)
        _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative_NoneTouch, NotEnoughToastKey, {});
}

} // namespace Morvane::Template
