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
    _isEvolved = _isEvolving = false;
    _targetHeroIndex = 0;
    if (_cts)
        _cts->Cancel();
    _cts.emplace();

    Engine::Ref<WorldUIEventChannel> worldUI;
    if (EventHub::HasInstance()) {
        worldUI = EventHub::Instance()->GetEvent<WorldUIEventChannel>();
        _effectEventChannel = EventHub::Instance()->GetEvent<EffectEventChannel>();
    }
    const auto* locator = SceneServiceLocator::Instance();
    _costService = locator ? locator->Get<IHeroSkillCostService>() : Engine::Ref<IHeroSkillCostService>();
    _soundService = GlobalServiceLocator::Instance().Get<ISoundService>();
    _uiHandler = Engine::New<IronManTransformUIHandler>(
        worldUI, _costService ? _costService->GetCostIcon(EResourceKind::MagicStone) : std::string());
    _uiHandler->OnClicked.Subscribe(this, &NineTailEvolveSkill::HandleEvolveClicked);
    _uiHandler->OnUIReady.Subscribe(this, &NineTailEvolveSkill::RefreshUI);
}

void NineTailEvolveSkill::OnEquip(const Engine::Ref<IUnit>& owner)
{
    if (_costService)
        _costService->OnBalanceChanged().Subscribe(this, &NineTailEvolveSkill::RefreshUI);
    const auto transform = owner ? owner->GetTransform() : Engine::Ref<Engine::Node>();
    _heroController = transform ? transform->GetComponent<HeroController>() : Engine::Ref<HeroController>();
    _uiHandler->RequestUI(_transformUIPrefab, transform, _uiOffset);
}

void NineTailEvolveSkill::OnUnequip(const Engine::Ref<IUnit>& owner)
{
    if (auto* cost = _costService.TryGet())
        cost->OnBalanceChanged().Unsubscribe(this, &NineTailEvolveSkill::RefreshUI);
    if (_uiHandler) {
        _uiHandler->OnClicked.Unsubscribe(this, &NineTailEvolveSkill::HandleEvolveClicked);
        _uiHandler->OnUIReady.Unsubscribe(this, &NineTailEvolveSkill::RefreshUI);
        _uiHandler->Release();
    }
    _heroController.Reset();
}

void NineTailEvolveSkill::OnPassiveDeactivate()
{
    if (_cts)
        _cts->Cancel();
    _cts.reset();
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
    _uiHandler->Refresh(_magicStoneCost, canAfford, _isEvolved || _isEvolving);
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
    if (_isEvolved || _isEvolving || !_heroController)
        return;
    const int pick = PickCandidate();
    if (pick <= 0)
        return;
    if (!_costService || !_costService->TrySpend(EResourceKind::MagicStone, _magicStoneCost, nullptr))
        return;
    _targetHeroIndex = pick;
    _isEvolving = true;
    HeroFormCommands::RecordInteraction(_context);

    HeroFormCommands::PlayTapFeedback(
        _heroController, _soundService, _evolveSoundType, _effectEventChannel, _evolveEffectType);

    DelayedCompletion::Start(_processDelay, _cts, Callback<void()>(this, &NineTailEvolveSkill::CompleteEvolve));
    RefreshUI();
}

void NineTailEvolveSkill::CompleteEvolve()
{
    if (_isEvolved || !_heroController)
        return;
    _isEvolved = true;
    _isEvolving = false;
    HeroFormCommands::SendTransform(_context, _heroController, _targetHeroIndex);
    RefreshUI();
}

} // namespace Morvane::Template
