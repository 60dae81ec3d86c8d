/*
 * Ties a lock graphic to its cell's unlock events and to the view position. OnCreate finds the
 * cell and measures the graphic's offset, OnEnable and OnDisable pair the subscriptions, and
 * OnStart sets the first visibility and alignment. Align runs again whenever the view helper
 * reports that it is initialized.
 */
#include "game/battle/rules/map/unlock/MapCellLockSkinView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/events/EventHub.h"

namespace Morvane::Template {
REGISTER_COMPONENT(MapCellLockSkinView);

void MapCellLockSkinView::OnCreate()
{
    if (!_cell)
        _cell = GetComponentInParent<MapCell>(true);
    if (const Engine::Ref<EventHub> hub = EventHub::Instance())
        _effectEventChannel = hub->GetEvent<EffectEventChannel>();
    // The offset is measured before Align first moves the graphic, so it keeps the placement
    // relative to the cell's world position.
    if (_cell && _lockSkinRoot)
        _skinOffset = _lockSkinRoot->Position() - _cell->WorldPosition();
}

void MapCellLockSkinView::OnEnable()
{
    if (_cell) {
        _cell->OnUnlocked.Subscribe(this, &MapCellLockSkinView::HandleUnlocked);
        _cell->OnUnlockFailed.Subscribe(this, &MapCellLockSkinView::HandleUnlockFailed);
    }
    // Unsubscribing first keeps Align from being registered twice.
    ViewPositionHelper::OnInitialized.Unsubscribe(this, &MapCellLockSkinView::Align);
    ViewPositionHelper::OnInitialized.Subscribe(this, &MapCellLockSkinView::Align);
}

void MapCellLockSkinView::OnDisable()
{
    if (_cell) {
        _cell->OnUnlocked.Unsubscribe(this, &MapCellLockSkinView::HandleUnlocked);
        _cell->OnUnlockFailed.Unsubscribe(this, &MapCellLockSkinView::HandleUnlockFailed);
    }
    ViewPositionHelper::OnInitialized.Unsubscribe(this, &MapCellLockSkinView::Align);
}

void MapCellLockSkinView::OnStart()
{
    // The graphic is hidden when there is no cell, as well as when the cell is already unlocked.
    if (_lockSkinRoot)
        _lockSkinRoot->SetActive(_cell && _cell->IsLocked());
    Align();
}

void MapCellLockSkinView::Align()
{
    if (!_cell || !_lockSkinRoot)
        return;
    const glm::vec3 view = _cell->ViewPosition();
    // Only x and y follow the view; z stays with the world position. With an offset of (0, 0.5,
    // -1), a view at (6, 3) and a world z of 0, the graphic goes to (6, 3.5, -1). The offset is
    // fixed, so repeated calls do not drift.
    _lockSkinRoot->SetPosition(
        { view.x + _skinOffset.x, view.y + _skinOffset.y, _cell->WorldPosition().z + _skinOffset.z });
}

void MapCellLockSkinView::SpawnAtCell(EEffectType type) const
{
    if (type == EEffectType::None || !_effectEventChannel || !_cell)
        return;
    _effectEventChannel->SpawnEffect(type, _cell->ViewPosition(), {});
}

void MapCellLockSkinView::HandleUnlocked()
{
    SpawnAtCell(_unlockEffectType);
    if (_lockSkinRoot)
        _lockSkinRoot->SetActive(false);
}

// The cell remains locked after a failure, so the graphic stays visible; with the default type
// None no effect plays.
void MapCellLockSkinView::HandleUnlockFailed()
{
    SpawnAtCell(_unlockFailedEffectType);
}

} // namespace Morvane::Template
