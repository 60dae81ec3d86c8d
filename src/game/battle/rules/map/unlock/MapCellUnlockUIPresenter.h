#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/scene/TemplateRef.h"
#include "game/core/patterns/Callback.h"

#include <glm/vec3.hpp>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class ICellUnlockCostPolicy;
class IFollowingCellUnlock;
class MapCell;
class WorldUIEventChannel;

/// The unlock offer over a tapped locked cell: price (red when it cannot be paid) and chance of the player's next
/// unlock, and the button that pays. One offer element, made on first use and moved from cell to cell.
class MapCellUnlockUIPresenter final : public Engine::Object {
public:
    MapCellUnlockUIPresenter(Engine::Ref<WorldUIEventChannel> worldUIEventChannel,
        Engine::Ref<ICellUnlockCostPolicy> costPolicy, Engine::TemplateRef<> uiPrefab, glm::vec3 uiOffset,
        Callback<void()> onUnlockClicked);

    void Show(const Engine::Ref<MapCell>& cell, int round);
    void Hide();
    void RefreshPriceText(int round);
    /// Hides the offer when its cell is no longer locked; else shows the new round's price.
    void RefreshAfterUnlock(int round);
    void Dispose();
    const Engine::Ref<MapCell>& CurrentCell() const noexcept { return _currentCell; }
    bool IsShown() const noexcept { return static_cast<bool>(_currentCell); }

    void HandleCreated(Engine::Ref<Engine::Node> object);
    void HandleClicked();

private:
    void FollowCurrentCell();

    Engine::Ref<WorldUIEventChannel> _worldUIEventChannel;
    Engine::Ref<ICellUnlockCostPolicy> _costPolicy;
    Engine::TemplateRef<> _uiPrefab;
    glm::vec3 _uiOffset;
    Callback<void()> _onUnlockClicked;
    Engine::Ref<IFollowingCellUnlock> _unlockUI;
    Engine::Ref<Engine::Node> _unlockUIObject;
    Engine::Ref<MapCell> _currentCell;
    bool _isUICreating = false;
    int _round = 0;
};

} // namespace Morvane::Template
