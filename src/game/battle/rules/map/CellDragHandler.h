#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/battle/rules/map/UnitCellTransferService.h"

#include <glm/vec2.hpp>
#include <optional>

namespace Morvane::Template {

class CellTargetIndicatorManager;
class ICellPlaceable;
class IMapService;
class MapCell;
class MapCellUnlockController;
class HeroController;
class PopupBase;
class ISelectable;
class PopupEventChannel;

/// Turns drags on the battle board into unit moves: a drag of one of the player's own units (his captain or a
/// hero) onto another usable cell of his board moves it there, or swaps it with the unit standing there. A unit is
/// picked by the board cell under the pointer, within `_pickRadius` of its centre. A tap on a locked cell of his
/// board, outside PvP, opens its unlock offer. A press that does neither and is not over UI raises the popup
/// channel's empty-world click and clears the selection. A tap on one of the player's own units selects it (a hero
/// also shows its information); a tap on a unit of the co-op partner or of a PvP opponent shows it: a hero's
/// information, or its owner's spells for a captain. A hero may not be dropped on a PvP captain cell, and no drag
/// puts a unit on a bench that may not stand there. A drop on a hero held in place, or on one whose summon trail
/// still flies to its cell, leaves both where they are; the cell of one in flight gets no target marker either.
class CellDragHandler final : public Engine::Component {
public:
    FIELDS(CellDragHandler, _indicatorManager, _unlockController, _dragThreshold, _pickRadius)

    /// The cell of the local player's board under a window point, if the point lies within the pick radius.
    Engine::Ref<MapCell> CellUnder(glm::vec2 screen) const;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    int LocalPlayerIndex() const;
    void HandlePress(glm::vec2 screen);
    bool TryBeginDrag(glm::vec2 screen);
    bool TryTapLockedCell(glm::vec2 screen);
    bool TryTapPartnerUnit(glm::vec2 screen);
    void HandlePartnerSpellPopupOpened(Engine::Ref<PopupBase> popup);
    void HandleHeroPopupOpened(Engine::Ref<PopupBase> popup);
    /// Forgets the unit shown as selected and closes the popups it opened.
    void DeselectCurrent();
    /// A press on an own unit that never became a drag.
    void SelectTappedUnit(const Engine::Ref<ICellPlaceable>& unit);
    void ProcessDrag(glm::vec2 screen);
    void EndDrag();
    void ForgetDrag();
    /// A dragged unit that vanished leaves no markers behind.
    void CancelVanishedDrag();
    bool IsDraggingValid() const;
    static bool MayEnterBench(const Engine::Ref<ICellPlaceable>& unit);
    /// Whether the unit is not on the board yet for the player's eyes, and so for his touches.
    static bool IsUnseen(const Engine::Ref<ICellPlaceable>& unit);
    Engine::Ref<IMapService> MapService() const;

    Engine::Ref<CellTargetIndicatorManager> _indicatorManager;
    Engine::Ref<MapCellUnlockController> _unlockController; // none: locked cells do not react
    float _dragThreshold = 20; // window pixels
    float _pickRadius = 0.6f; // world units from a cell's centre
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    UnitCellTransferService _transferService;
    Engine::Ref<ICellPlaceable> _dragging;
    glm::vec2 _dragStartScreenPos { 0, 0 };
    bool _isDragging = false;
    bool _selectionActivated = false;
    Engine::Ref<MapCell> _dragStartCell;
    int32_t _tappedPartnerIndex = -1;
    Engine::Ref<HeroController> _infoHero; // the hero whose information popup is opening
    Engine::Ref<ISelectable> _currentSelected;
};

} // namespace Morvane::Template
