#pragma once

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "game/ui/battle/BountyCooldownHandler.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
struct SpriteFrame;
class Node;
} // namespace Engine

namespace Morvane::Template {

class BountyEventChannel;
class IBountyService;
class IPoolService;
class IRewardService;
class ITextureService;
class SpecData_InGameCurrencyDef;
class ToastEventChannel;

/// What the board's two bounty menus share: a slot per bounty row spawned from the pool, one cooldown over all
/// slots that mirrors the simulation's (announced, restored when shown, polled while idle), and the checks a tap
/// passes before a bounty is sent into the local lane. A menu says which rows it offers, how a slot shows its row
/// and how a tap sends it. `SlotView` is the menu's slot component.
template <typename SlotView> class UI_MenuBountyControllerBase : public Engine::Component {
public:
    static constexpr float CooldownPollInterval = 0.2f; // seconds, real time

    Engine::Event<> OnBountySummoned;

    /// Builds the slots, once: as the menu first shows, or before, while hidden (a battle's loading, so that its
    /// first open builds nothing).
    Engine::Task<> Initialize();
    void HandleSlotClicked(const int& slotIndex);
    void HandleCooldownStarted(const float& coolTime);
    void TryRestoreCooldownFromSimulation();
    /// The local player's zero-based slot, which is its lane, or -1 while unknown.
    int GetLocalUserGlobalPlayerIndex() const;

    const std::vector<Engine::Ref<SlotView>>& Slots() const noexcept { return _slots; }
    bool IsCooling() const noexcept { return _cooldownHandler && _cooldownHandler->IsCooling(); }

protected:
    void OnCreate() override { EnsureServices(); }
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The tables and services that the menu's own slots read, taken with the shared ones.
    virtual void TakeServices() { }
    /// Takes the rows the slots stand for, just before they are built, and gives their number.
    virtual int PrepareRows() = 0;
    virtual int RowCount() const = 0;
    virtual void SetupSlotView(SlotView& view, int index) const = 0;
    /// Sends the bounty of a tapped slot for `lane`; false when it sent nothing, and the menu stays open.
    virtual bool SummonBounty(int index, int lane) = 0;
    /// Runs each time the menu is shown again after its slots were first built.
    virtual void OnShownAgain() { }
    virtual std::string SlotPoolKey() { return _slotPrefab.Name(); }

    std::shared_ptr<const Engine::SpriteFrame> LoadSprite(const std::string& key) const;

    Engine::TemplateRef<SlotView> _slotPrefab;
    Engine::Ref<Engine::Node> _slotContainer;
    std::shared_ptr<SpecData_InGameCurrencyDef> _specInGameCurrency;
    Engine::Color _goldRewardColor;
    Engine::Color _magicStoneRewardColor;
    Engine::Ref<IPoolService> _poolService;
    Engine::Ref<IRewardService> _rewardService;
    Engine::Ref<ITextureService> _textureService;
    Engine::Ref<IBountyService> _bountyService;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    Engine::Ref<BountyEventChannel> _bountyEventChannel;
    std::unique_ptr<BountyCooldownHandler> _cooldownHandler;
    float _cooldownPollTimer = 0;
    std::vector<Engine::Ref<SlotView>> _slots;

private:
    /// Once: the menu starts hidden, and a battle's loading builds its slots before its own creation step has run.
    void EnsureServices();
    Engine::Task<> BuildSlotsAsync(Engine::CancellationToken token);

    bool _servicesTaken = false;
    bool _initializeStarted = false;
};

class UI_MenuBountySlotView;
class UI_MenuBountyPvPSlotView;
extern template class UI_MenuBountyControllerBase<UI_MenuBountySlotView>;
extern template class UI_MenuBountyControllerBase<UI_MenuBountyPvPSlotView>;

} // namespace Morvane::Template
