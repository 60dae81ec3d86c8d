/*
 * Shows one row of the aggro-reward table as a card and grants its reward when the claim button is
 * tapped. Initialize looks up the player's purchase model, the reward service and the row for
 * _aggroIndex once. While enabled, the slot listens to its button and to the model, and UpdateUI
 * redraws from both the row and the claim state. A claim goes to the model first and then to the
 * reward service.
 */
#include "game/ui/toolkit/ads/UI_AggroRewardSlot.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "game/core/localize/LocalizedText.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/services/IRewardService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/stage/SpecData_AggroReward.h"
#include "game/ui/toolkit/widget/UI_ItemSlotController.h"

#include <string>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_AggroRewardSlot);

void UI_AggroRewardSlot::OnCreate()
{
    Initialize();
}

void UI_AggroRewardSlot::Initialize()
{
    if (_initialized)
        return;
    _initialized = true;
    auto& services = GlobalServiceLocator::Instance();
    if (const auto data = services.Get<UserDataManager>())
        _iapPurchaseModel = data->UserIapPurchaseModel();
    _rewardService = services.Get<IRewardService>();
    // Leaves _rewardData empty when the tables are not available or have no row for this index;
    // UpdateUI and HandleClaimButton both return early on that.
    if (const auto tables = services.Get<ISpecDataService>(); tables && tables->Manager())
        if (const auto spec = tables->GetSpecData<SpecData_AggroReward>())
            _rewardData = spec->GetDataByAggroIndex(_aggroIndex);
}

void UI_AggroRewardSlot::OnEnable()
{
    Initialize();
    if (_claimButton)
        _claimButton->Clicked().Subscribe(this, &UI_AggroRewardSlot::HandleClaimButton);
    if (_iapPurchaseModel)
        _iapPurchaseModel->OnAggroRewardChanged.Subscribe(this, &UI_AggroRewardSlot::UpdateUI);
    // Draws once on enabling, because claim changes raised while the slot was disabled were not
    // heard.
    UpdateUI();
}

void UI_AggroRewardSlot::OnDisable()
{
    if (_claimButton)
        _claimButton->Clicked().Unsubscribe(this, &UI_AggroRewardSlot::HandleClaimButton);
    if (_iapPurchaseModel)
        _iapPurchaseModel->OnAggroRewardChanged.Unsubscribe(this, &UI_AggroRewardSlot::UpdateUI);
}

void UI_AggroRewardSlot::UpdateUI()
{
    // The card shows its row's reward wherever the tables are; only whether it was claimed needs the player's record.
    if (!_rewardData)
        return;
    if (_titleText)
        _titleText->SetKey(_rewardData->NameLocalKey);
    if (_itemSlot) {
        _itemSlot->Setup(_rewardData->RewardIndex);
        _itemSlot->SetAmount(_rewardData->RewardAmount);
    }
    // Without the purchase model the card counts as unclaimed and its button stays enabled, but
    // HandleClaimButton refuses the tap.
    const bool claimed = _iapPurchaseModel && _iapPurchaseModel->IsAggroRewardClaimed(_aggroIndex);
    if (_claimButton)
        _claimButton->SetInteractable(!claimed);
    if (_claimedPanel)
        _claimedPanel->SetActive(claimed);
}

void UI_AggroRewardSlot::HandleClaimButton()
{
    // Checks the claim again instead of relying on the disabled button, whose state is only as
    // recent as the last UpdateUI. This method does not redraw the card itself; that happens when
    // the model raises OnAggroRewardChanged.
    if (!_rewardData || !_iapPurchaseModel || _iapPurchaseModel->IsAggroRewardClaimed(_aggroIndex))
        return;
    // The claim is recorded first, so a second tap in the same frame finds it taken.
    _iapPurchaseModel->ClaimAggroReward(_aggroIndex);
    if (!_rewardService)
        return;
    _rewardService->Clear();
    _rewardService->AddReward(_rewardData->RewardIndex, _rewardData->RewardAmount);
    // The first argument carries the slot's index, so index 3 gives "AggroReward_3".
    _rewardService->SaveAndShow("AggroReward_" + std::to_string(_aggroIndex), true, __FILE__);
}

} // namespace Morvane::Template
