#include "game/battle/rules/map/CellDragHandler.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/flow/GameResultHandler.h"
#include "game/battle/rules/map/CellTargetIndicator.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/map/unlock/MapCellUnlockController.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/units/captain/ICaptain.h"
#include "game/battle/units/common/ICellPlaceable.h"
#include "game/battle/units/common/ISelectable.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/ui/battle/UI_InGameHeroInfoPopupController.h"
#include "game/ui/battle/popups/UI_InGamePartnerSpellPopupController.h"
#include "game/ui/toolkit/popup/PopupRaycastGuard.h"
#include "game/ui/toolkit/world/FollowingUIBase.h"

#include <glm/geometric.hpp>

namespace Morvane::Template {

REGISTER_COMPONENT(CellDragHandler);

void CellDragHandler::OnCreate()
{
    _popupEventChannel = EventHub::Instance()->GetEvent<PopupEventChannel>();
}

int CellDragHandler::LocalPlayerIndex() const
{
    const int oneBased = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    return oneBased < 1 ? -1 : oneBased - 1;
}

Engine::Ref<IMapService> CellDragHandler::MapService() const
{
    SceneServiceLocator* locator = SceneServiceLocator::Instance();
    return locator ? locator->Get<IMapService>() : Engine::Ref<IMapService>();
}

Engine::Ref<MapCell> CellDragHandler::CellUnder(glm::vec2 screen) const
{
    const Engine::Camera* camera = Engine::Camera::Main();
    const auto map = MapService();
    const int local = LocalPlayerIndex();
    if (!camera || !map || local < 0)
        return {};
    const glm::vec2 world = camera->ScreenToWorld(screen);
    const glm::vec3 board = ViewPositionHelper::ViewToCellQuantum(world.x, world.y);
    const Engine::Ref<MapCell> cell = map->GetNearestCellInArea(board, local);
    if (!cell)
        return {};
    const glm::vec3 center = cell->WorldPosition();
    if (glm::distance(glm::vec2(center.x, center.y), glm::vec2(board.x, board.y)) > _pickRadius)
        return {};
    return cell;
}

void CellDragHandler::OnUpdate()
{
    if (!Engine::Camera::Main())
        return;
    // Once the match is over the board takes no touch: its result lies over it, and a unit tapped there would close
    // every popup, the result with them, for the unit's own, and nothing would lead out of the battle any more. A
    // drag under way ends where it is.
    if (GameResultHandler::IsEnded()) {
        if (_isDragging)
            CancelVanishedDrag();
        return;
    }
    // Every pointer sample of the frame in order, so that a press, its moves and its release within one frame
    // still make a drag.
    for (const Engine::PointerSample& sample : Engine::Input::PointerSamples()) {
        switch (sample.phase) {
        case Engine::PointerPhase::Down:
            HandlePress(sample.position);
            break;
        case Engine::PointerPhase::Move:
            if (_isDragging)
                ProcessDrag(sample.position);
            break;
        case Engine::PointerPhase::Up:
            if (_isDragging) {
                ProcessDrag(sample.position);
                EndDrag();
            }
            break;
        }
    }
    if (_isDragging && !IsDraggingValid())
        CancelVanishedDrag();
}

void CellDragHandler::HandlePress(glm::vec2 screen)
{
    if (FollowingUIBase::IsAnyConsuming() || PopupRaycastGuard::IsPointerOverBlockingUI(screen)
        || PopupRaycastGuard::IsPointerOverFollowingUIInteractive(screen))
        return;
    if (TryBeginDrag(screen) || TryTapPartnerUnit(screen) || TryTapLockedCell(screen))
        return;
    DeselectCurrent();
    if (_popupEventChannel)
        _popupEventChannel->WorldEmptyClicked();
}

bool CellDragHandler::TryBeginDrag(glm::vec2 screen)
{
    const int local = LocalPlayerIndex();
    if (local < 0)
        return false;
    const Engine::Ref<MapCell> cell = CellUnder(screen);
    const Engine::Ref<ICellPlaceable> unit = cell ? cell->Occupant() : Engine::Ref<ICellPlaceable>();
    if (!unit || unit->OwnerPlayerIndex() != local || IsUnseen(unit))
        return false;
    const auto* hero = dynamic_cast<const HeroController*>(unit.TryGet());
    if (hero && hero->IsMovementLocked())
        return false;
    if (!hero && ViewPositionHelper::IsPvpMode())
        return false;
    _dragging = unit;
    _dragStartScreenPos = screen;
    _isDragging = true;
    _selectionActivated = false;
    _dragStartCell = unit->CurrentCell();
    unit->OnDragBegin();
    if (_indicatorManager)
        _indicatorManager->Show(_dragStartCell);
    return true;
}

bool CellDragHandler::TryTapPartnerUnit(glm::vec2 screen)
{
    const Engine::Camera* camera = Engine::Camera::Main();
    const auto map = MapService();
    const int local = LocalPlayerIndex();
    if (!camera || !map || local < 0 || !_popupEventChannel)
        return false;
    const glm::vec2 world = camera->ScreenToWorld(screen);
    const glm::vec3 board = ViewPositionHelper::ViewToCellQuantum(world.x, world.y);
    // The partner's board in co-op, every other lane in PvP: the nearest of their cells within the pick radius.
    const int32_t areas = ViewPositionHelper::IsPvpMode() ? 4 : 2;
    Engine::Ref<MapCell> cell;
    float nearest = _pickRadius;
    for (int32_t area = 0; area < areas; ++area) {
        if (area == local)
            continue;
        const Engine::Ref<MapCell> candidate = map->GetNearestCellInArea(board, area);
        if (!candidate)
            continue;
        const glm::vec3 center = candidate->WorldPosition();
        const float distance = glm::distance(glm::vec2(center.x, center.y), glm::vec2(board.x, board.y));
        if (distance <= nearest) {
            nearest = distance;
            cell = candidate;
        }
    }
    if (!cell)
        return false;
    const Engine::Ref<ICellPlaceable> unit = cell->Occupant();
    if (!unit || unit->OwnerPlayerIndex() == local || IsUnseen(unit))
        return false;
    DeselectCurrent();
    _popupEventChannel->AllPopupClose();
    if (const Engine::Ref<HeroController> hero = Engine::RefCast<HeroController>(unit)) {
        hero->SelectInfoOnly();
        _currentSelected = Engine::RefCast<ISelectable>(unit);
        _infoHero = hero;
        _popupEventChannel->RequestPopupOpen(EPopupType::Popup_InGameInfo_Hero,
            Callback<void(Engine::Ref<PopupBase>)>(this, &CellDragHandler::HandleHeroPopupOpened));
    } else if (Engine::RefCast<ICaptain>(unit)) {
        if ((_currentSelected = Engine::RefCast<ISelectable>(unit)))
            _currentSelected->Select();
        _tappedPartnerIndex = unit->OwnerPlayerIndex();
        _popupEventChannel->RequestPopupOpen(EPopupType::Popup_InGameInfo_PartnerSpell,
            Callback<void(Engine::Ref<PopupBase>)>(this, &CellDragHandler::HandlePartnerSpellPopupOpened));
    }
    return true;
}

void CellDragHandler::HandlePartnerSpellPopupOpened(Engine::Ref<PopupBase> popup)
{
    if (auto* partner = dynamic_cast<UI_InGamePartnerSpellPopupController*>(popup.TryGet()))
        partner->SetPartnerPlayerIndex(_tappedPartnerIndex);
}

void CellDragHandler::HandleHeroPopupOpened(Engine::Ref<PopupBase> popup)
{
    auto* info = dynamic_cast<UI_InGameHeroInfoPopupController*>(popup.TryGet());
    const Engine::Ref<HeroController> hero = _infoHero;
    if (info && hero)
        info->SetHeroData(
            hero->GetHeroData().HeroIdx, true, hero->GetUnitInfo(), hero->OwnerPlayerIndex(), hero->EntityRef());
}

bool CellDragHandler::TryTapLockedCell(glm::vec2 screen)
{
    const Engine::Camera* camera = Engine::Camera::Main();
    const auto map = MapService();
    const int local = LocalPlayerIndex();
    if (ViewPositionHelper::IsPvpMode() || !_unlockController || !camera || !map || local < 0)
        return false;
    const glm::vec2 world = camera->ScreenToWorld(screen);
    const glm::vec3 board = ViewPositionHelper::ViewToCellQuantum(world.x, world.y);
    const Engine::Ref<MapCell> cell = map->GetNearestCellInArea(board, local);
    if (!cell || !cell->IsLocked())
        return false;
    DeselectCurrent();
    return _unlockController->TryHandleCellTap(cell, board, local);
}

bool CellDragHandler::IsDraggingValid() const
{
    if (!_dragging)
        return false;
    const auto transform = _dragging->GetTransform();
    return transform && transform->IsActiveInHierarchy();
}

void CellDragHandler::ForgetDrag()
{
    _dragging = {};
    _isDragging = false;
    _selectionActivated = false;
    _dragStartCell = {};
}

void CellDragHandler::CancelVanishedDrag()
{
    if (_indicatorManager)
        _indicatorManager->Hide();
    ForgetDrag();
}

void CellDragHandler::ProcessDrag(glm::vec2 screen)
{
    if (!IsDraggingValid()) {
        CancelVanishedDrag();
        return;
    }
    if (!_selectionActivated) {
        if (glm::distance(screen, _dragStartScreenPos) < _dragThreshold)
            return;
        _selectionActivated = true;
    }
    const Engine::Ref<MapCell> candidate = CellUnder(screen);
    if (!candidate || !candidate->IsUsable())
        return;
    // The cell of a hero whose summon trail still flies looks empty but takes no drop: it gets no marker, and the
    // last one stands, as over a locked cell, so that the marker shows where a release puts the unit.
    if (const Engine::Ref<ICellPlaceable> occupant = candidate->Occupant(); occupant && IsUnseen(occupant))
        return;
    const bool isHero = dynamic_cast<const HeroController*>(_dragging.TryGet()) != nullptr;
    // In PvP the captain cells are the captains' own.
    if (isHero && ViewPositionHelper::IsPvpMode() && candidate->IsCaptainSpawn())
        return;
    if (candidate->IsBench() && !MayEnterBench(_dragging))
        return;
    // Leaving a bench for a taken cell would put its occupant on the bench.
    const Engine::Ref<MapCell> from = _dragging->CurrentCell();
    if (from && from->IsBench() && !candidate->IsBench()) {
        const Engine::Ref<ICellPlaceable> occupant = candidate->Occupant();
        if (occupant && occupant != _dragging && !MayEnterBench(occupant))
            return;
    }
    if (_indicatorManager)
        _indicatorManager->UpdateSelection(candidate, _dragging->GetTransform()->Position());
    else
        _dragStartCell = candidate;
}

bool CellDragHandler::IsUnseen(const Engine::Ref<ICellPlaceable>& unit)
{
    // A summoned hero whose body is hidden while its trail flies is not on the board yet: a press on its cell is one
    // on an empty cell.
    const auto* hero = dynamic_cast<const HeroController*>(unit.TryGet());
    return hero && hero->IsVisualHidden();
}

bool CellDragHandler::MayEnterBench(const Engine::Ref<ICellPlaceable>& unit)
{
    // A captain never enters a bench; a hero whose skill result is pending neither.
    const auto* hero = dynamic_cast<const HeroController*>(unit.TryGet());
    return hero && !hero->IsSkillResultPending();
}

void CellDragHandler::EndDrag()
{
    if (!IsDraggingValid()) {
        CancelVanishedDrag();
        return;
    }
    const Engine::Ref<MapCell> target = _indicatorManager ? _indicatorManager->SelectedCell() : _dragStartCell;
    if (_indicatorManager)
        _indicatorManager->Hide();
    const Engine::Ref<ICellPlaceable> unit = _dragging;
    const bool wasTap = !_selectionActivated;
    ForgetDrag();
    if (!target || target == unit->CurrentCell()) {
        if (wasTap)
            SelectTappedUnit(unit);
        return;
    }
    if (const Engine::Ref<ICellPlaceable> occupant = target->Occupant()) {
        const auto* hero = dynamic_cast<const HeroController*>(occupant.TryGet());
        // A hero held in place stays, and so does one whose summon trail still flies to this cell: swapped away, it
        // would land where it no longer stands. A hero can stand on no cell; it has nowhere to send the occupant to.
        // Each of these drops is ignored.
        if ((hero && hero->IsMovementLocked()) || IsUnseen(occupant) || !unit->CurrentCell())
            return;
        _transferService.Swap(unit, occupant, target);
        return;
    }
    _transferService.MoveToEmptyCell(unit, target);
}

void CellDragHandler::DeselectCurrent()
{
    if (!_currentSelected)
        return;
    _currentSelected->Deselect();
    _currentSelected = {};
    if (_popupEventChannel)
        _popupEventChannel->AllPopupClose();
}

void CellDragHandler::SelectTappedUnit(const Engine::Ref<ICellPlaceable>& unit)
{
    DeselectCurrent();
    if ((_currentSelected = Engine::RefCast<ISelectable>(unit)))
        _currentSelected->Select();
    const Engine::Ref<HeroController> hero = Engine::RefCast<HeroController>(unit);
    if (!hero || !_popupEventChannel)
        return;
    _infoHero = hero;
    _popupEventChannel->AllPopupClose();
    _popupEventChannel->RequestPopupOpen(EPopupType::Popup_InGameInfo_Hero,
        Callback<void(Engine::Ref<PopupBase>)>(this, &CellDragHandler::HandleHeroPopupOpened));
}

} // namespace Morvane::Template
