/*
 * Drives one reusable offer element that follows the current cell. `Show` stores the cell and
 * round, then either moves the element or requests it; creation ends in `HandleCreated`, which
 * uses whatever cell is current by then. `_currentCell` decides whether an offer counts as shown,
 * and price and chance come from the cost policy.
 */
#include "game/battle/rules/map/unlock/MapCellUnlockUIPresenter.h"

#include "engine/scene/Node.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/map/unlock/ICellUnlockCostPolicy.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/ui/toolkit/world/IFollowingCellUnlock.h"

#include <fmt/format.h>

namespace Morvane::Template {

MapCellUnlockUIPresenter::MapCellUnlockUIPresenter(Engine::Ref<WorldUIEventChannel> worldUIEventChannel,
    Engine::Ref<ICellUnlockCostPolicy> costPolicy, Engine::TemplateRef<> uiPrefab, glm::vec3 uiOffset,
    Callback<void()> onUnlockClicked)
    : _worldUIEventChannel(std::move(worldUIEventChannel))
    , _costPolicy(std::move(costPolicy))
    , _uiPrefab(std::move(uiPrefab))
    , _uiOffset(uiOffset)
    , _onUnlockClicked(std::move(onUnlockClicked))
{
}

void MapCellUnlockUIPresenter::Show(const Engine::Ref<MapCell>& cell, int round)
{
    // Stored before any return, so that a tap during creation still changes which cell the element
    // will follow.
    _currentCell = cell;
    _round = round;
    if (_unlockUI) {
        FollowCurrentCell();
        return;
    }
    if (_isUICreating || !_uiPrefab || !_worldUIEventChannel || !cell)
        return;
    _isUICreating = true;
    _worldUIEventChannel->RequestFollowingUI(_uiPrefab, cell->GetViewAnchor(), _uiOffset,
        Callback<void(Engine::Ref<Engine::Node>)>(this, &MapCellUnlockUIPresenter::HandleCreated));
}

void MapCellUnlockUIPresenter::HandleCreated(Engine::Ref<Engine::Node> object)
{
    // Cleared even when creation failed, so that the next `Show` can request the element again.
    _isUICreating = false;
    _unlockUIObject = object;
    _unlockUI = object ? object->GetComponent<IFollowingCellUnlock>() : Engine::Ref<IFollowingCellUnlock>();
    if (!_unlockUI)
        return;
    _unlockUI->OnUnlockClicked().Subscribe(this, &MapCellUnlockUIPresenter::HandleClicked);
    // The offer may have been hidden while the element was being made; it then stays disabled
    // until the next `Show`.
    if (!_currentCell)
        _unlockUI->Enable(false);
    else
        FollowCurrentCell();
}

// Needs both the element and a current cell, as neither is checked here.
void MapCellUnlockUIPresenter::FollowCurrentCell()
{
    _unlockUI->SetFollowTarget(_currentCell->GetViewAnchor());
    _unlockUI->Enable(true);
    RefreshPriceText(_round);
}

void MapCellUnlockUIPresenter::HandleClicked()
{
    if (_onUnlockClicked)
        _onUnlockClicked();
}

void MapCellUnlockUIPresenter::Hide()
{
    _currentCell = {};
    if (_unlockUI)
        _unlockUI->Enable(false);
}

void MapCellUnlockUIPresenter::RefreshPriceText(int round)
{
    // Kept even with no offer to draw, so that `HandleCreated` later uses the latest round.
    _round = round;
    if (!_unlockUI || !_currentCell || !_costPolicy)
        return;
    const int64_t cost = _costPolicy->GetCost(round);
    _unlockUI->SetPriceText(fmt::format("{0}", cost), _costPolicy->CanAfford(cost));
    _unlockUI->SetChanceText(fmt::format("{0}%", _costPolicy->GetSuccessPercent(round)));
}

void MapCellUnlockUIPresenter::RefreshAfterUnlock(int round)
{
    if (_currentCell && !_currentCell->IsLocked())
        Hide();
    else
        RefreshPriceText(round);
}

// Unsubscribes before the element is released and the references are cleared, while `_unlockUI`
// can still be reached.
void MapCellUnlockUIPresenter::Dispose()
{
    if (_unlockUI)
        _unlockUI->OnUnlockClicked().Unsubscribe(this, &MapCellUnlockUIPresenter::HandleClicked);
    if (_unlockUIObject && _worldUIEventChannel)
        _worldUIEventChannel->ReleaseUI(_unlockUIObject);
    _unlockUI = {};
    _unlockUIObject = {};
    _currentCell = {};
}

} // namespace Morvane::Template
