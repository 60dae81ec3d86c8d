#include "game/battle/skills/impl/IronManTransformSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/economy/IHeroSkillCostService.h"
#include "game/battle/skills/controls/IronManTransformUIHandler.h"
#include "game/battle/skills/services/HeroFormCommands.h"
#include "game/battle/skills/services/HeroUseMissionCounter.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/sound/ISoundService.h"

namespace Morvane::Template {

REGISTER_COMPONENT(IronManTransformSkill);

void IronManTransformSkill::OnPassiveActivate()
{
    _magicStoneCost = Engine::TruncateToInt(GetSkillLevelValue(0));
    _targetHeroIndex = Engine::TruncateToInt(GetSkillLevelValue(1));
    _isTransformed = false;
    PrepareForm();
    const auto worldUI = EventHub::HasInstance() ? EventHub::Instance()->GetEvent<WorldUIEventChannel>()
                                                 : Engine::Ref<WorldUIEventChannel>();
    const auto* locator = SceneServiceLocator::Instance();
    _costService = locator ? locator->Get<IHeroSkillCostService>() : Engine::Ref<IHeroSkillCostService>();
    _uiHandler = Engine::New<IronManTransformUIHandler>(
        worldUI, _costService ? _costService->GetCostIcon(EResourceKind::MagicStone) : nullptr);
    _uiHandler->OnTransformClicked().Subscribe(this, &IronManTransformSkill::HandleTransformClicked);
    _uiHandler->OnUIReady.Subscribe(this, &IronManTransformSkill::RefreshUI);
}

void IronManTransformSkill::OnEquip(const Engine::Ref<IUnit>& owner)
{
    if (_costService)
        _costService->OnBalanceChanged().Subscribe(this, &IronManTransformSkill::HandleBalanceChanged);
    _uiHandler->RequestUI(_transformUIPrefab, BindOwner(owner), _uiOffset);
}

void IronManTransformSkill::OnUnequip(const Engine::Ref<IUnit>& owner)
{
    if (auto* cost = _costService.TryGet())
        cost->OnBalanceChanged().Unsubscribe(this, &IronManTransformSkill::HandleBalanceChanged);
    _balanceRefresh.Cancel();
    if (_uiHandler) {
        _uiHandler->OnTransformClicked().Unsubscribe(this, &IronManTransformSkill::HandleTransformClicked);
        _uiHandler->OnUIReady.Unsubscribe(this, &IronManTransformSkill::RefreshUI);
        _uiHandler->Release();
    }
    ReleaseOwner();
}

void IronManTransformSkill::SetUIVisible(bool visible)
{
    if (_uiHandler)
        _uiHandler->SetFocusAreaVisible(visible);
}

void IronManTransformSkill::RefreshUI()
{
    if (!_uiHandler)
        return;
    const bool canAfford = _costService && _costService->CanAfford(EResourceKind::MagicStone, _magicStoneCost);
    _uiHandler->Refresh(_magicStoneCost, canAfford, _isTransformed || _isPlayingAnim);
}

void IronManTransformSkill::HandleTransformClicked()
{
    if (_isTransformed || _isPlayingAnim || !_heroController || !_costService
        || !_costService->TrySpend(EResourceKind::MagicStone, _magicStoneCost, nullptr))
        return;
    HeroFormCommands::RecordInteraction(_context);
    PlayThenComplete(_transformStateName, Callback<void()>(this, &IronManTransformSkill::CompleteTransform));
    RefreshUI();
}

void IronManTransformSkill::CompleteTransform()
{
    if (_isTransformed || !_heroController)
        return;
    _isTransformed = true;
    HeroUseMissionCounter::Count(_context);
    _isPlayingAnim = false;
    if (_soundService)
        _soundService->PlayAsync(ESoundType::SFX_Hero_Panda_Transform).Forget();
    HeroFormCommands::SendTransform(_context, _heroController, _targetHeroIndex);
    RefreshUI();
}

} // namespace Morvane::Template
