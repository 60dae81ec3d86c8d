#include "game/battle/skills/impl/NineTailEvolveSkill.h"

#include "engine/base/Random.h"
#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/economy/IHeroSkillCostService.h"
#include "game/battle/skills/controls/IronManTransformUIHandler.h"
#include "game/battle/skills/services/DelayedCompletion.h"
#include "game/battle/skills/services/HeroFormCommands.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/sound/ISoundService.h"

namespace Morvane::Template {

REGISTER_COMPONENT(NineTailEvolveSkill);

void NineTailEvolveSkill::OnPassiveActivate()
{
    _magicStoneCost = Engine::TruncateToInt(GetSkillLevelValue(0));
    _isEvolved = false;
    _targetHeroIndex = 0;
    PrepareForm();

    Engine::Ref<WorldUIEventChannel> worldUI;
    if (EventHub::HasInstance()) {
        worldUI = EventHub::Instance()->GetEvent<WorldUIEventChannel>();
        _effectEventChannel = EventHub::Instance()->GetEvent<EffectEventChannel>();
    }
    const auto* locator = SceneServiceLocator::Instance();
    _costService = locator ? locator->Get<IHeroSkillCostService>() : Engine::Ref<IHeroSkillCostService>();
    _uiHandler = Engine::New<IronManTransformUIHandler>(
        worldUI, _costService ? _costService->GetCostIcon(EResourceKind::MagicStone) : nullptr);
    _uiHandler->OnTransformClicked().Subscribe(this, &NineTailEvolveSkill::HandleEvolveClicked);
    _uiHandler->OnUIReady.Subscribe(this, &NineTailEvolveSkill::RefreshUI);
}

void NineTailEvolveSkill::OnEquip(const Engine::Ref<IUnit>& owner)
{
    if (_costService)
        _costService->OnBalanceChanged().Subscribe(this, &NineTailEvolveSkill::HandleBalanceChanged);
    _uiHandler->RequestUI(_transformUIPrefab, BindOwner(owner), _uiOffset);
}

void NineTailEvolveSkill::OnUnequip(const Engine::Ref<IUnit>& owner)
{
    if (auto* cost = _costService.TryGet())
        cost->OnBalanceChanged().Unsubscribe(this, &NineTailEvolveSkill::HandleBalanceChanged);
    _balanceRefresh.Cancel();
    if (_uiHandler) {
        _uiHandler->OnTransformClicked().Unsubscribe(this, &NineTailEvolveSkill::HandleEvolveClicked);
        _uiHandler->OnUIReady.Unsubscribe(this, &NineTailEvolveSkill::RefreshUI);
        _uiHandler->Release();
    }
    ReleaseOwner();
}

void NineTailEvolveSkill::SetUIVisible(bool visible)
{
    if (_uiHandler)
        _uiHandler->SetFocusAreaVisible(visible);
}

void NineTailEvolveSkill::RefreshUI()
{
    if (!_uiHandler)
        return;
    const bool canAfford = _costService && _costService->CanAfford(EResourceKind::MagicStone, _magicStoneCost);
    _uiHandler->Refresh(_magicStoneCost, canAfford, _isEvolved || _isPlayingAnim);
}

int NineTailEvolveSkill::PickCandidate() const
{
    const int count = SkillLevelValueLength();
    if (count - CandidateStartIndex < 1)
        return 0;
    const int index = Engine::Random::Shared().Range(0, count - CandidateStartIndex) + CandidateStartIndex;
    return Engine::TruncateToInt(GetSkillLevelValue(index));
}

void NineTailEvolveSkill::HandleEvolveClicked()
{
    if (_isEvolved || _isPlayingAnim || !_heroController)
        return;
    const int pick = PickCandidate();
    if (pick <= 0)
        return;
    if (!_costService || !_costService->TrySpend(EResourceKind::MagicStone, _magicStoneCost, nullptr))
        return;
    _targetHeroIndex = pick;
    HeroFormCommands::RecordInteraction(_context);

    HeroFormCommands::PlayTapFeedback(
        _heroController, _soundService, _evolveSoundType, _effectEventChannel, _evolveEffectType);

    PlayThenComplete({}, Callback<void()>(this, &NineTailEvolveSkill::CompleteEvolve));
    RefreshUI();
}

void NineTailEvolveSkill::CompleteEvolve()
{
    if (_isEvolved || !_heroController)
        return;
    _isEvolved = true;
    _isPlayingAnim = false;
    HeroFormCommands::SendTransform(_context, _heroController, _targetHeroIndex);
    RefreshUI();
}

} // namespace Morvane::Template
