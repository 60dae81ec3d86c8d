#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/tables/SpecRow.h"

namespace Engine::UI {
class Button;
}

namespace Morvane::Template {

class IRewardService;
class LocalizedText;
class UI_ItemSlotController;
class UserIapPurchaseModel;
struct AggroRewardData;

/// One free reward of the aggro-reward table, claimable once a day: its icon, amount and name, a claim button and
/// a panel that marks it claimed. The claim lives in the player's purchase model, so every slot of the same index
/// follows it. Every slot's index is expected to have a row; without one the slot shows nothing and grants nothing.
class UI_AggroRewardSlot final : public Engine::Component {
public:
    FIELDS(UI_AggroRewardSlot, _itemSlot, _titleText, _claimButton, _claimedPanel, _aggroIndex)

    /// Draws the reward and whether today's claim is taken.
    void UpdateUI();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Initialize();
    void HandleClaimButton();

    Engine::Ref<UI_ItemSlotController> _itemSlot;
    Engine::Ref<LocalizedText> _titleText;
    Engine::Ref<Engine::UI::Button> _claimButton;
    Engine::Ref<Engine::Node> _claimedPanel;
    int _aggroIndex = 0;
    Engine::Ref<UserIapPurchaseModel> _iapPurchaseModel;
    Engine::Ref<IRewardService> _rewardService;
    SpecRow<AggroRewardData> _rewardData;
    bool _initialized = false;
};

} // namespace Morvane::Template
