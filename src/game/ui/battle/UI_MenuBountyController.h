#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/rules/BountyRewardSet.h"
#include "game/battle/rules/economy/BountyRules.h"
#include "game/ui/battle/BountyCooldownHandler.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class BountyEventChannel;
class IBountyService;
class IPoolService;
class IRewardService;
class ITextureService;
class SpecData_Bounty;
class SpecData_InGameCurrencyDef;
class ToastEventChannel;
class UI_MenuBountySlotView;
class UserInGameModel;

/// The board's bounty menu: one slot per bounty enemy of the match's difficulty, at the level the local player has
/// reached. A tap asks the bounty service to send that bounty into the local lane; all slots share one cooldown,
/// mirrored from the simulation.
class UI_MenuBountyController final : public Engine::Component {
public:
    FIELDS(UI_MenuBountyController, _slotPrefab, _slotContainer)

    static constexpr std::string_view RewardPanelKeyGold = "ui_ingame_frame_hunt reward_1";
    static constexpr std::string_view RewardPanelKeyMagicStone = "ui_ingame_frame_hunt reward_2";
    static constexpr float CooldownPollInterval = 0.2f; // seconds, real time

    Engine::Event<> OnBountySummoned;

    /// Builds the slots, once.
    Engine::Task<> Initialize();
    void HandleSlotClicked(const int& groupIndex);
    void HandleCooldownStarted(const float& coolTime);
    void HandleBountyKilled(const int32_t& bountyIdx, const int32_t& lane, const BountyRewardSet& rewards);
    Engine::Task<> RefreshSlotViews();
    void TryRestoreCooldownFromSimulation();
    /// The local player's zero-based slot, or -1 while unknown.
    int GetLocalUserGlobalPlayerIndex() const;

    const std::vector<Engine::Ref<UI_MenuBountySlotView>>& Slots() const noexcept { return _slots; }
    const std::vector<BountyGroup>& BountyGroups() const noexcept { return _bountyGroups; }
    bool IsCooling() const noexcept { return _cooldownHandler && _cooldownHandler->IsCooling(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Task<> BuildSlotsAsync(Engine::CancellationToken token);
    void SetupSlotView(UI_MenuBountySlotView& view, int groupIndex) const;
    SpecRow<BountyData> ResolveCurrentRow(int groupIndex, int globalSlot) const;
    Engine::Task<> RefreshAsync(Engine::CancellationToken token);

    Engine::TemplateRef<UI_MenuBountySlotView> _slotPrefab;
    Engine::Ref<Engine::Node> _slotContainer;
    std::shared_ptr<SpecData_Bounty> _specBounty;
    std::shared_ptr<SpecData_InGameCurrencyDef> _specInGameCurrency;
    Engine::Ref<UserInGameModel> _userInGameModel;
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
    std::vector<Engine::Ref<UI_MenuBountySlotView>> _slots;
    std::vector<BountyGroup> _bountyGroups;
    std::optional<Engine::CancellationSource> _refreshCts;
    bool _initializeStarted = false;
};

} // namespace Morvane::Template
