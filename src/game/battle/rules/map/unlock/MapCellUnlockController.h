#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/rules/map/unlock/ICellUnlockCostPolicy.h"
#include "game/battle/rules/map/unlock/MapCellUnlockSetting.h"
#include "lockstep/EventDispatcher.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>

struct EventCellUnlockResultEvent;

namespace Morvane::Template {

class ICellUnlockCostPolicy;
class MapCell;
class MapCellUnlockRequestGate;
class MapCellUnlockResyncTrigger;
class MapCellUnlockSyncer;
class MapCellUnlockUIPresenter;
class PopupEventChannel;
class ToastEventChannel;
class UserInGameModel;

/// Cell unlocks on the co-op boards: a tap on a locked cell of the player's own board offers the unlock with the
/// price and chance of his next round; the offer's button pays and asks the simulation, which rolls the chance and
/// answers every client. Each answer unlocks (or shakes) the cell of whichever player asked; the local player's own
/// answer also settles his request, refunds a refused one and refreshes the offer.
class MapCellUnlockController final : public Engine::Component {
    FIELDS(MapCellUnlockController, _unlockSetting, _unlockUIPrefab, _uiOffset, _tapRadius)

public:
    static constexpr uint8_t RESULT_FAILED = 0;
    static constexpr uint8_t RESULT_SUCCESS = 1;
    static constexpr uint8_t RESULT_REJECTED = 2;
    static constexpr uint8_t RESULT_DUPLICATE = 3;
    static constexpr const char* NotEnoughToastKey = "toast_not_enough_currency";

    /// A tap at `tappedPoint` (board coordinates) on a cell of `localArea`: shows the offer when the cell is locked
    /// and the tap lies within the tap radius of its centre.
    bool TryHandleCellTap(const Engine::Ref<MapCell>& cell, glm::vec3 tappedPoint, int localArea);
    /// Applies the simulation's unlock flags once; false while the map or a frame is missing.
    bool RestoreUnlockedCells();
    /// Applies them again now, after something replaced the board.
    void ResyncUnlockedCells();
    /// The setting's entry for the area's current round.
    UnlockEntry GetNextEntry(int area) const;
    /// The offer is shown, for that cell.
    Engine::Ref<MapCell> OfferedCell() const;

    void HandleUnlockClicked();
    void HandleUnlockResult(const EventCellUnlockResultEvent& e);
    void HandleResyncNeeded();
    void HandleHideOffer();
    void HandleCostStateChanged();
    void HandleRequestTimedOut();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    /// The idle wallet's repairs in an idle match, the magic-stone unlock of the setting otherwise.
    void CreateCostPolicy();
    int GetRound() const;
    void ShowNotEnoughToast() const;

    std::optional<MapCellUnlockSetting> _unlockSetting;
    Engine::TemplateRef<> _unlockUIPrefab;
    glm::vec3 _uiOffset { 0, 1, 0 };
    float _tapRadius = 0.6f; // world units from the cell's centre
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    Engine::Ref<UserInGameModel> _userInGameModel;
    Engine::Owned<Engine::Object> _costPolicyOwner;
    Engine::Ref<ICellUnlockCostPolicy> _costPolicy;
    Engine::Owned<MapCellUnlockSyncer> _syncer;
    Engine::Owned<MapCellUnlockUIPresenter> _presenter;
    Engine::Owned<MapCellUnlockRequestGate> _requestGate;
    Engine::Owned<MapCellUnlockResyncTrigger> _resyncTrigger;
    Lockstep::Subscription _resultSubscription;
    int _localAreaIndex = -1;
};

} // namespace Morvane::Template
