#pragma once

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "game/tables/enums/ECurrencyType.h"
#include "game/ui/battle/BountyCooldownHandler.h"
#include "game/ui/battle/UI_MenuBountyPvPSlotView.h"

#include <memory>
#include <string>
#include <string_view>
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
class SpecData_PvPBounty;
class ToastEventChannel;
struct PvPBountyData;

/// The board's bounty menu in a duel: one slot per row of the PvP bounty table, each with a fixed level and up to
/// two rewards. A tap asks the bounty service to send that bounty into the local lane unless the lane is settled;
/// all slots share one cooldown, mirrored from the simulation.
class UI_MenuBountyPvPController final : public Engine::Component {
    FIELDS(UI_MenuBountyPvPController, _slotPrefab, _slotContainer)

public:
    static constexpr std::string_view RewardPanelKeyGold = "ui_ingame_frame_pvp_reward_1";
    static constexpr std::string_view RewardPanelKeyMagicStone = "ui_ingame_frame_pvp_reward_2";
    static constexpr float CooldownPollInterval = 0.2f; // seconds, real time

    using RewardDisplay = UI_MenuBountyPvPSlotView::RewardDisplay;

    Engine::Event<> OnBountySummoned;

    /// Builds the slots, once.
    Engine::Task<> Initialize();
    void HandleSlotClicked(const int& slotIndex);
    void HandleCooldownStarted(const float& coolTime);
    void TryRestoreCooldownFromSimulation();
    /// The local player's zero-based lane, or -1 while unknown.
    int GetLocalUserGlobalPlayerIndex() const;
    bool IsLocalLaneSettled(int globalPlayerIndex) const;
    std::string GetSlotPoolKey();
    RewardDisplay LoadRewardDisplay(int rewardIndex, int rewardAmount) const;
    std::shared_ptr<const Engine::SpriteFrame> Sprite(const std::string& key) const;
    ECurrencyType ResolveRewardCurrencyType(int rewardIndex) const;
    Engine::Color ResolveRewardAmountColor(int rewardIndex) const;
    std::string_view ResolveRewardPanelKey(int rewardIndex) const;

    const std::vector<Engine::Ref<UI_MenuBountyPvPSlotView>>& Slots() const noexcept { return _slots; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Task<> BuildSlotsAsync(Engine::CancellationToken token);
    void SetupSlot(UI_MenuBountyPvPSlotView& view, const PvPBountyData& row, int slotIndex) const;

    Engine::TemplateRef<UI_MenuBountyPvPSlotView> _slotPrefab;
    Engine::Ref<Engine::Node> _slotContainer;
    std::shared_ptr<SpecData_PvPBounty> _specPvPBounty;
    std::shared_ptr<SpecData_InGameCurrencyDef> _specInGameCurrency;
    Engine::Color _goldRewardColor;
    Engine::Color _magicStoneRewardColor;
    Engine::Color _pvpBattlePointRewardColor;
    Engine::Ref<IPoolService> _poolService;
    Engine::Ref<IRewardService> _rewardService;
    Engine::Ref<ITextureService> _textureService;
    Engine::Ref<IBountyService> _bountyService;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    Engine::Ref<BountyEventChannel> _bountyEventChannel;
    std::unique_ptr<BountyCooldownHandler> _cooldownHandler;
    float _cooldownPollTimer = 0;
    std::vector<PvPBountyData> _datas;
    std::string _slotPoolKey;
    std::vector<Engine::Ref<UI_MenuBountyPvPSlotView>> _slots;
    bool _initializeStarted = false;
};

} // namespace Morvane::Template
