/*
 * Runs the duel's battle-point panel: model events, view clicks and menu changes come in, service
 * calls and view updates go out. A buff action is used at once on the own lane; another action
 * shows lane markers and waits in _pendingActionIdx until a lane is picked or the targeting is
 * cancelled. While the panel is open, OnUpdate polls the presenter, which remembers the last cost
 * and usability it wrote and writes only differences. OnCreate must build the service before the
 * presenter that refers to it, and OnDisable undoes the subscriptions made in OnEnable.
 */
#include "game/ui/battle/pvp/UI_InGamePvpBattlePointController.h"

#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/pvp/PvpBattlePointTargetSpawner.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/resource/ITextureService.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/pvp/SpecData_PvPInGameBattle.h"
#include "game/ui/battle/UI_MenuBoardController.h"
#include "game/ui/battle/pvp/UI_InGamePvpBattlePointView.h"
#include "game/ui/toolkit/EToastType.h"

namespace Morvane::Template {
REGISTER_COMPONENT(UI_InGamePvpBattlePointController);

PvpBattlePointButtonPresenter::PvpBattlePointButtonPresenter(const PvpBattlePointService& service,
    Engine::Ref<UI_InGamePvpBattlePointView> view, Engine::Ref<ITextureService> textureService)
    : _service(service)
    , _view(std::move(view))
    , _textureService(std::move(textureService))
{
}

void PvpBattlePointButtonPresenter::BindActionInfo()
{
    if (_infoBound || !_view)
        return;
    // The view drops a write to a slot that does not exist, so the slots are built before anything
    // is written to them.
    _view->EnsureSlotCache();
    for (int action = 0; action < PvpBattlePointService::ActionCount; ++action) {
        const auto row = _service.GetData(action);
        if (!row)
            return; // tried again at the next update
        // Without a texture service the sprite is null, and the name and style are still written.
        const auto sprite
            = [this](const std::string& key) { return _textureService ? _textureService->Get(key) : nullptr; };
        _view->SetActionInfo(action, sprite(row->IconSpriteKey), row->NameLocalKey);
        const bool isBuff = PvpBattlePointService::IsBuff(action);
        _view->SetActionStyle(action, isBuff, sprite(isBuff ? BuffFrameKey : DebuffFrameKey));
    }
    // Set only when every action had its row. After an early return, the next call starts again
    // from action 0 and rewrites those already done.
    _infoBound = true;
}

// With force, cost and usability are written for every action whatever the caches hold. The first
// refresh needs this: the caches start at 0 and false, so an action that really costs 0 or cannot
// be used would otherwise never be written.
void PvpBattlePointButtonPresenter::Refresh(bool force)
{
    if (!_view)
        return;
    _view->EnsureSlotCache();
    for (int action = 0; action < PvpBattlePointService::ActionCount; ++action) {
        const int cost = _service.GetCurrentCost(action);
        if (!force && cost == _cachedCosts[size_t(action)]) {
            // Usability can change while the cost stays the same, so it is compared on its own. If
            // the cost is still 30 but the action has become usable, only the usable state is
            // written.
            const bool usable = _service.CanUse(action);
            if (usable != _cachedUsable[size_t(action)]) {
                _cachedUsable[size_t(action)] = usable;
                _view->SetActionUsable(action, usable);
            }
            continue;
        }
        _cachedCosts[size_t(action)] = cost;
        _view->SetActionCost(action, cost);
        const bool usable = _service.CanUse(action);
        // The cost has changed or force is set. A cost going from 30 to 40 is written above, and
        // the usable state follows only if it flipped too.
        if (force || usable != _cachedUsable[size_t(action)]) {
            _cachedUsable[size_t(action)] = usable;
            _view->SetActionUsable(action, usable);
        }
    }
}

void UI_InGamePvpBattlePointController::OnCreate()
{
    GlobalServiceLocator& global = GlobalServiceLocator::Instance();
    if (const auto data = global.Get<UserDataManager>())
        _userInGameModel = data->UserInGameModel();
    const auto tables = global.Get<ISpecDataService>();
    // The service is built even without tables, then with a null table.
    _battlePointService.emplace(tables ? tables->GetSpecData<SpecData_PvPInGameBattle>() : nullptr);
    // The presenter keeps a reference to the service inside the optional, so the service must
    // exist first and outlive it. The member order in the class sees to the second, as members are
    // destroyed in reverse.
    _buttonPresenter.emplace(*_battlePointService, _view, GlobalServiceLocator::Instance().Get<ITextureService>());
    _toastEventChannel = EventHub::Instance()->GetEvent<ToastEventChannel>();
    _popupEventChannel = EventHub::Instance()->GetEvent<PopupEventChannel>();
}

void UI_InGamePvpBattlePointController::OnEnable()
{
    // Clears any targeting and closes the panel before a handler is attached, so each enabling
    // starts from the closed state.
    ResetPanelState();
    if (_userInGameModel) {
        _userInGameModel->OnPvpBattlePointChanged.Subscribe(
            this, &UI_InGamePvpBattlePointController::HandlePvpBattlePointChanged);
        _userInGameModel->OnPvpBattlePointGained.Subscribe(
            this, &UI_InGamePvpBattlePointController::HandlePvpBattlePointGained);
    }
    if (_view) {
        _view->OnBuffButtonClicked.Subscribe(this, &UI_InGamePvpBattlePointController::HandleBuffButtonClicked);
        _view->OnActionButtonClicked.Subscribe(this, &UI_InGamePvpBattlePointController::HandleActionButtonClicked);
        _view->OnTargetCancelClicked.Subscribe(this, &UI_InGamePvpBattlePointController::HandleTargetCancelClicked);
    }
    if (_targetSpawner)
        _targetSpawner->OnLaneSelected.Subscribe(this, &UI_InGamePvpBattlePointController::HandleLaneSelected);
    // The leave popup lies in the HUD under this menu, and closes every popup as it opens: the menu closes with them,
    // so that it does not stand over the popup's question and buttons.
    if (_popupEventChannel)
        _popupEventChannel->OnAllPopupClose.Subscribe(this, &UI_InGamePvpBattlePointController::ClosePanel);
    // The menus belong to the battle HUD, a template of their own that the duel's scene includes beside this one.
    if (!_menuBoard)
        if (Engine::Scene* scene = GetScene())
            _menuBoard = scene->FindObjectOfType<UI_MenuBoardController>(true);
    if (_menuBoard) {
        _menuBoard->OnMenuStateChanged.Subscribe(this, &UI_InGamePvpBattlePointController::HandleMenuStateChanged);
        // A menu may have opened or closed before this subscription, so the current index is put
        // through the handler by hand.
        HandleMenuStateChanged(_menuBoard->ActiveMenuIndex());
    }
    // Changes of the balance while disabled reached no handler, so everything is read and written
    // afresh.
    UpdateAll();
}

void UI_InGamePvpBattlePointController::OnDisable()
{
    if (_userInGameModel) {
        _userInGameModel->OnPvpBattlePointChanged.Unsubscribe(
            this, &UI_InGamePvpBattlePointController::HandlePvpBattlePointChanged);
        _userInGameModel->OnPvpBattlePointGained.Unsubscribe(
            this, &UI_InGamePvpBattlePointController::HandlePvpBattlePointGained);
    }
    if (_view) {
        _view->OnBuffButtonClicked.Unsubscribe(this, &UI_InGamePvpBattlePointController::HandleBuffButtonClicked);
        _view->OnActionButtonClicked.Unsubscribe(this, &UI_InGamePvpBattlePointController::HandleActionButtonClicked);
        _view->OnTargetCancelClicked.Unsubscribe(this, &UI_InGamePvpBattlePointController::HandleTargetCancelClicked);
    }
    if (_targetSpawner)
        _targetSpawner->OnLaneSelected.Unsubscribe(this, &UI_InGamePvpBattlePointController::HandleLaneSelected);
    if (_popupEventChannel)
        _popupEventChannel->OnAllPopupClose.Unsubscribe(this, &UI_InGamePvpBattlePointController::ClosePanel);
    if (_menuBoard)
        _menuBoard->OnMenuStateChanged.Unsubscribe(this, &UI_InGamePvpBattlePointController::HandleMenuStateChanged);
    // Comes before the view is touched and does not depend on the scene, so the pending action is
    // cleared and the markers are hidden in either case.
    CancelTargeting();
    // The panel is left alone when the scene is no longer loaded.
    if (GetScene() && GetScene()->IsLoaded() && _view)
        _view->SetBuffPanelActive(false);
}

void UI_InGamePvpBattlePointController::OnUpdate()
{
    // Costs and usability are not polled while the panel is closed; opening it forces a full
    // refresh instead.
    if (!_view || !_view->IsBuffPanelActive())
        return;
    _buttonRefreshTimer -= Engine::Time::UnscaledDeltaTime();
    if (_buttonRefreshTimer > 0)
        return;
    // The timer is set back to the full interval, not increased by it, so a long frame of 0.35 s
    // brings one refresh and not three.
    _buttonRefreshTimer = ButtonRefreshInterval;
    _buttonPresenter->Refresh(false);
}

void UI_InGamePvpBattlePointController::UpdateAll()
{
    if (_view && _userInGameModel)
        _view->SetPvpBattlePointText(_userInGameModel->PvpBattlePoint());
    // Icons and names are bound first. If a row is missing this stays undone, yet the costs below
    // are still refreshed.
    _buttonPresenter->BindActionInfo();
    _buttonPresenter->Refresh(true);
}

void UI_InGamePvpBattlePointController::ResetPanelState()
{
    CancelTargeting();
    if (_view)
        _view->SetBuffPanelActive(false);
}

void UI_InGamePvpBattlePointController::ClosePanel()
{
    // With the pending index cleared, a lane selection that still comes in is ignored by
    // HandleLaneSelected.
    CancelTargeting();
    if (_view)
        _view->SetBuffPanelActive(false);
}

void UI_InGamePvpBattlePointController::HandlePvpBattlePointChanged(const int64_t& points)
{
    if (_view)
        _view->SetPvpBattlePointText(points);
}

void UI_InGamePvpBattlePointController::HandlePvpBattlePointGained(const int64_t& amount)
{
    // A gain of zero or less shows no floating text.
    if (amount >= 1 && _view)
        _view->SpawnPvpBattlePointFloating(amount);
}

void UI_InGamePvpBattlePointController::HandleBuffButtonClicked()
{
    if (!_view)
        return;
    // The same button opens and closes the panel.
    if (_view->IsBuffPanelActive()) {
        ClosePanel();
        return;
    }
    _view->SetBuffPanelActive(true);
    _buttonPresenter->Refresh(true);
    // The panel has just been refreshed, so the next poll is a full interval away.
    _buttonRefreshTimer = ButtonRefreshInterval;
}

void UI_InGamePvpBattlePointController::HandleActionButtonClicked(const int& actionIdx)
{
    // The slot's drawn state can be up to one refresh interval old, so usability is asked again at
    // the click.
    if (!_battlePointService->CanUse(actionIdx))
        return;
    if (PvpBattlePointService::IsBuff(actionIdx)) {
        _battlePointService->Use(actionIdx, PvpBattlePointService::MyLane());
        // Closing cancels the targeting another action may have left, so that its markers do not stay live.
        ClosePanel();
        return;
    }
    // The panel stays open during targeting; a successful use, a cancel or an opening menu closes
    // it.
    BeginTargeting(actionIdx);
}

void UI_InGamePvpBattlePointController::EnsureTargetSpawnerReady()
{
    // The spawner is initialized once, at the first targeting. It is handed the address of the
    // service held in this controller's optional.
    if (_targetSpawnerReady || !_targetSpawner)
        return;
    const SceneServiceLocator* locator = SceneServiceLocator::Instance();
    _targetSpawner->Initialize(&*_battlePointService, locator ? locator->Get<IMapService>() : nullptr);
    _targetSpawnerReady = true;
}

void UI_InGamePvpBattlePointController::BeginTargeting(int actionIdx)
{
    EnsureTargetSpawnerReady();
    // A false result from ShowTargets is taken as no lane to strike: nothing is left pending and
    // the player gets a toast.
    if (!_targetSpawner || !_targetSpawner->ShowTargets(actionIdx)) {
        _pendingActionIdx = -1;
        if (_toastEventChannel)
            _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative_NoneTouch, "toast_pvp_no_target", {});
        return;
    }
    // Set only after the markers are shown. Choosing another attack during targeting replaces the
    // pending one.
    _pendingActionIdx = actionIdx;
}

void UI_InGamePvpBattlePointController::RefreshTargets()
{
    if (_pendingActionIdx < 0)
        return;
    // Shows the markers again for the same action. If that fails, the targeting ends but the panel
    // stays open.
    if (!_targetSpawner || !_targetSpawner->ShowTargets(_pendingActionIdx))
        CancelTargeting();
}

void UI_InGamePvpBattlePointController::HandleLaneSelected(const int& lane)
{
    if (_pendingActionIdx < 0)
        return;
    // A refused use keeps the action pending, so the player can pick another lane from the
    // refreshed markers.
    if (_battlePointService->Use(_pendingActionIdx, lane))
        ClosePanel();
    else
        RefreshTargets();
}

void UI_InGamePvpBattlePointController::HandleMenuStateChanged(const int& activeIndex)
{
    // Menu indices start at 0, and a negative one means that no menu is open.
    const bool menuOpen = activeIndex >= 0;
    if (menuOpen)
        ClosePanel();
    if (_view)
        _view->SetBuffButtonShown(!menuOpen);
}

void UI_InGamePvpBattlePointController::HandleTargetCancelClicked()
{
    ClosePanel();
}

void UI_InGamePvpBattlePointController::CancelTargeting()
{
    _pendingActionIdx = -1;
    // This also runs from OnEnable and OnDisable, where no targeting may have happened yet, so
    // HideAll is called only on a spawner that has been initialized.
    if (_targetSpawnerReady && _targetSpawner)
        _targetSpawner->HideAll();
}

} // namespace Morvane::Template
