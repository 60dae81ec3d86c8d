/*
 * Ties the button to the price, the player's balance and the state of the form.
 * `PreparePaidButton` must run before `OnEquip`, which uses the handler without a check;
 * `PassiveSkillBase` keeps that order when a derived class calls it from `OnPassiveActivate`. From
 * then on, a ready button or a changed balance leads to `RefreshUI`.
 */
#include "game/battle/skills/families/PaidHeroFormSkillBase.h"

#include "engine/base/Rounding.h"
#include "game/battle/rules/economy/IHeroSkillCostService.h"
#include "game/battle/skills/controls/IronManTransformUIHandler.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/SceneServiceLocator.h"

namespace Morvane::Template {

void PaidHeroFormSkillBase::PreparePaidButton()
{
    // The price is read once per activation and drops any fraction: 2.9 costs 2.
    _magicStoneCost = Engine::TruncateToInt(GetSkillLevelValue(0));
    PrepareForm();
    const auto worldUI = EventHub::HasInstance() ? EventHub::Instance()->GetEvent<WorldUIEventChannel>()
                                                 : Engine::Ref<WorldUIEventChannel>();
    const auto* locator = SceneServiceLocator::Instance();
    // Looked up before the handler is made, because the handler takes its cost icon from the
    // service. Without a service there is no icon and nothing can be afforded or paid.
    _costService = locator ? locator->Get<IHeroSkillCostService>() : Engine::Ref<IHeroSkillCostService>();
    _uiHandler = Engine::New<IronManTransformUIHandler>(
        worldUI, _costService ? _costService->GetCostIcon(EResourceKind::MagicStone) : nullptr);
    _uiHandler->OnTransformClicked().Subscribe(this, &PaidHeroFormSkillBase::HandleButtonPressed);
    _uiHandler->OnUIReady.Subscribe(this, &PaidHeroFormSkillBase::RefreshUI);
}

void PaidHeroFormSkillBase::OnEquip(const Engine::Ref<IUnit>& owner)
{
    if (_costService)
        _costService->OnBalanceChanged().Subscribe(this, &PaidHeroFormSkillBase::HandleBalanceChanged);
    // `BindOwner` runs as an argument, so the hero and its animator are bound before the button is
    // requested.
    _uiHandler->RequestUI(_transformUIPrefab, BindOwner(owner), _uiOffset);
}

void PaidHeroFormSkillBase::OnUnequip(const Engine::Ref<IUnit>& owner)
{
    if (auto* cost = _costService.TryGet())
        cost->OnBalanceChanged().Unsubscribe(this, &PaidHeroFormSkillBase::HandleBalanceChanged);
    // A refresh requested by an earlier balance change may still be waiting. Cancelling it after
    // the unsubscription means no new one can take its place.
    _balanceRefresh.Cancel();
    if (_uiHandler) {
        _uiHandler->OnTransformClicked().Unsubscribe(this, &PaidHeroFormSkillBase::HandleButtonPressed);
        _uiHandler->OnUIReady.Unsubscribe(this, &PaidHeroFormSkillBase::RefreshUI);
        _uiHandler->Release();
    }
    ReleaseOwner();
}

void PaidHeroFormSkillBase::SetUIVisible(bool visible)
{
    if (_uiHandler)
        _uiHandler->SetFocusAreaVisible(visible);
}

bool PaidHeroFormSkillBase::TryPay()
{
    return _costService && _costService->TrySpend(EResourceKind::MagicStone, _magicStoneCost, nullptr);
}

void PaidHeroFormSkillBase::RefreshUI()
{
    if (!_uiHandler)
        return;
    const bool canAfford = _costService && _costService->CanAfford(EResourceKind::MagicStone, _magicStoneCost);
    // A playing clip counts like a changed form, which covers the time between the press and the
    // change.
    _uiHandler->Refresh(_magicStoneCost, canAfford, IsFormChanged() || _isPlayingAnim);
}

} // namespace Morvane::Template
