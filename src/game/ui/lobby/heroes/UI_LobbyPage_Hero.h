#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/TemplateRef.h"
#include "game/ui/lobby/heroes/UI_LobbyHeroSlotOrder.h"
#include "game/ui/lobby/menu/UI_LobbyPage_Base.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Morvane::Template {

class IPoolService;
class PopupEventChannel;
class SpecData_HeroDef;
class ToastEventChannel;
class UI_LobbyHeroSlotController;
class UserDataManager;

/// The lobby's hero tab: one pooled card per base hero, bought heroes first. A tap on an unlocked hero opens its
/// info popup; a locked one answers with a toast. A purchase rebuilds the grid, at once when shown, else at the next
/// showing.
class UI_LobbyPage_Hero final : public UI_LobbyPage_Base {
    FIELDS(UI_LobbyPage_Hero, _slotFolder, _slotPrefab, _columnCount, _slotTweenDelayStep)

public:
    void Initialize() override { }
    void Setup() override;

    void HandleSlotClick(const int& heroIndex);
    void HandleHeroPurchased(const int& heroIndex);

    const std::vector<Engine::Ref<UI_LobbyHeroSlotController>>& Slots() const noexcept { return _slotList; }
    bool IsSlotDirty() const noexcept { return _isSlotDirty; }
    /// The running grid build, if one started; for callers that wait for the grid.
    const Engine::Task<>& CurrentBuild() const noexcept { return _build; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Task<> InitializeSlot();
    void ClearSlots();
    void Refresh();

    Engine::Ref<Engine::Node> _slotFolder;
    Engine::TemplateRef<> _slotPrefab;
    int _columnCount = 4;
    float _slotTweenDelayStep = 0.05f;

    std::vector<Engine::Ref<UI_LobbyHeroSlotController>> _slotList;
    int _setupVersion = 0;
    bool _isSlotDirty = false;
    std::string _slotPoolKey;
    std::unique_ptr<UI_LobbyHeroSlotOrder> _slotOrder;
    Engine::Task<> _build;

    Engine::Ref<PopupEventChannel> _popupEventChannel;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    Engine::Ref<IPoolService> _poolService;
    std::shared_ptr<SpecData_HeroDef> _specHero;
    Engine::Ref<UserDataManager> _userDataManager;
};

} // namespace Morvane::Template
