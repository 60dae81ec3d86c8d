/*
 * Merges the hero with its sibling forms in the area after a tap on its button. The tap collects
 * the materials, locks the area's other merge skills and starts a delay; CompleteMerge then sends
 * the commands and unlocks them. _isMerging marks a merge in progress, here or on a neighbour, and
 * _isMerged a finished one. The material and lane buffers filled at the tap must stay unchanged
 * until completion.
 */
#include "game/battle/skills/impl/NineTailMergeSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/economy/IHeroSkillCostService.h"
#include "game/battle/skills/controls/IronManTransformUIHandler.h"
#include "game/battle/skills/impl/NineTailMergeExecutor.h"
#include "game/battle/skills/services/DelayedCompletion.h"
#include "game/battle/skills/services/HeroFormCommands.h"
#include "game/battle/skills/services/HeroUseMissionCounter.h"
#include "game/battle/skills/services/InGameRewardCommandSender.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/sound/ISoundService.h"
#include "game/services/missions/IMissionService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/hero/SpecData_HeroDef.h"

namespace Morvane::Template {

REGISTER_COMPONENT(NineTailMergeSkill);

void NineTailMergeSkill::OnPassiveActivate()
{
    _targetHeroIndex = Engine::TruncateToInt(GetSkillLevelValue(0));
    _isMerged = _isMerging = false;
    // The old source is cancelled before it is replaced, so a completion pending from an earlier
    // activation does not run in this one.
    if (_cts)
        _cts->Cancel();
    _cts.emplace();

    Engine::Ref<WorldUIEventChannel> worldUI;
    if (EventHub::HasInstance()) {
        worldUI = EventHub::Instance()->GetEvent<WorldUIEventChannel>();
        _effectEventChannel = EventHub::Instance()->GetEvent<EffectEventChannel>();
    }
    _soundService = GlobalServiceLocator::Instance().Get<ISoundService>();
    const auto* locator = SceneServiceLocator::Instance();
    const auto cost = locator ? locator->Get<IHeroSkillCostService>() : Engine::Ref<IHeroSkillCostService>();
    // Each activation makes a new handler. The two subscriptions below are taken off again in
    // OnUnequip.
    _uiHandler = Engine::New<IronManTransformUIHandler>(
        worldUI, cost ? cost->GetCostIcon(EResourceKind::MagicStone) : nullptr);
    _uiHandler->OnTransformClicked().Subscribe(this, &NineTailMergeSkill::HandleMergeClicked);
    _uiHandler->OnUIReady.Subscribe(this, &NineTailMergeSkill::HandleUIReady);
}

void NineTailMergeSkill::OnEquip(const Engine::Ref<IUnit>& owner)
{
    const auto transform = owner ? owner->GetTransform() : Engine::Ref<Engine::Node>();
    _heroController = transform ? transform->GetComponent<HeroController>() : Engine::Ref<HeroController>();
    // The material list is built before the button is requested, because HandleUIReady already
    // needs it to decide whether the button is enabled.
    BuildMaterialIndexes();
    _uiHandler->RequestUI(_mergeUIPrefab, transform, _uiOffset);
}

void NineTailMergeSkill::OnUnequip(const Engine::Ref<IUnit>& owner)
{
    if (_uiHandler) {
        _uiHandler->OnTransformClicked().Unsubscribe(this, &NineTailMergeSkill::HandleMergeClicked);
        _uiHandler->OnUIReady.Unsubscribe(this, &NineTailMergeSkill::HandleUIReady);
        _uiHandler->Release();
    }
    // Leaving in the middle of a merge frees the neighbours locked at the tap, which would
    // otherwise keep their buttons disabled.
    if (_isMerging && !_isMerged)
        UnlockLaneSkills();
    // The neighbours are collected while _heroController is still set, since the finder empties
    // the lane list when given no hero. During a merge the list from the tap is kept.
    // RefreshLaneSkills below then lets those neighbours re-evaluate their buttons.
    if (!_isMerging)
        CollectMaterials();
    _heroController.Reset();
    RefreshLaneSkills();
}

void NineTailMergeSkill::OnPassiveDeactivate()
{
    if (_cts)
        _cts->Cancel();
    _cts.reset();
}

void NineTailMergeSkill::SetUIVisible(bool visible)
{
    if (_uiHandler)
        _uiHandler->SetFocusAreaVisible(visible);
}

void NineTailMergeSkill::HandleUIReady()
{
    RefreshUI();
    RefreshLaneSkills();
}

void NineTailMergeSkill::RefreshUI()
{
    if (!_heroController || !_uiHandler)
        return;
    // The order of the tests matters: CollectMaterials overwrites _materialBuffer, so it must not
    // run while a merge is waiting to consume what was collected at the tap.
    _uiHandler->RefreshInteractable(!_isMerged && !_isMerging && CollectMaterials());
}

void NineTailMergeSkill::RefreshLaneSkills()
{
    // The loop runs over a copy, so a call that leads back to CollectMaterials here cannot
    // invalidate the iteration.
    for (const auto& skill : std::vector<Engine::Ref<NineTailMergeSkill>>(_laneSkillBuffer))
        if (skill)
            skill->RefreshUI();
}

// Uses the same flag as a merge of its own, so a locked skill ignores taps and shows a disabled
// button. This keeps two heroes from claiming the same materials during the delay.
void NineTailMergeSkill::LockForLaneMerge()
{
    if (_isMerged)
        return;
    _isMerging = true;
    RefreshUI();
}

void NineTailMergeSkill::UnlockForLaneMerge()
{
    // A finished merge stays finished; an unlock from a neighbour does not reopen the button.
    if (_isMerged)
        return;
    _isMerging = false;
    RefreshUI();
}

void NineTailMergeSkill::UnlockLaneSkills()
{
    for (const auto& skill : std::vector<Engine::Ref<NineTailMergeSkill>>(_laneSkillBuffer))
        if (skill)
            skill->UnlockForLaneMerge();
}

bool NineTailMergeSkill::CollectMaterials()
{
    return _finder.Collect(
        _context.OwnerPlayerIndex, _heroController, _materialHeroIndexes, _materialBuffer, _laneSkillBuffer);
}

// Lists the rows that share the hero's ParentIdx, except the merge target. If forms 11 to 14 share
// a parent and 14 is the target, the list is 11, 12 and 13; a hero of form 11 then needs 12 and
// 13, as the finder skips its own form.
void NineTailMergeSkill::BuildMaterialIndexes()
{
    _materialHeroIndexes.clear();
    if (!_heroController)
        return;
    const auto specs = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    const auto table = specs ? specs->GetSpecData<SpecData_HeroDef>() : nullptr;
    if (!table)
        return;
    const auto own = table->GetHeroData(_heroController->GetHeroData().HeroIdx);
    if (!own)
        return;
    for (const HeroDefData& row : table->datas)
        if (row.ParentIdx == own->ParentIdx && row.HeroIdx != _targetHeroIndex)
            _materialHeroIndexes.push_back(row.HeroIdx);
}

void NineTailMergeSkill::HandleMergeClicked()
{
    if (_isMerged || _isMerging || !_heroController || !IsLocalAuthority())
        return;
    // Collected again at the tap because the area may have changed since the button was last
    // refreshed. On failure the refresh disables the button.
    if (!CollectMaterials()) {
        RefreshUI();
        return;
    }
    // Set before the lane skills are locked and before RefreshUI, so that neither leads to a new
    // collection over the chosen materials.
    _isMerging = true;
    for (const auto& skill : std::vector<Engine::Ref<NineTailMergeSkill>>(_laneSkillBuffer))
        if (skill)
            skill->LockForLaneMerge();
    HeroFormCommands::RecordInteraction(_context);

    HeroFormCommands::PlayTapFeedback(
        _heroController, _soundService, _mergeSoundType, _effectEventChannel, _mergeEffectType);

    // The wait runs under _cts, so deactivating the skill cancels the completion.
    DelayedCompletion::Start(_processDelay, _cts, Callback<void()>(this, &NineTailMergeSkill::CompleteMerge));
    RefreshUI();
}

void NineTailMergeSkill::CompleteMerge()
{
    if (_isMerged)
        return;
    // The hero left during the delay: nothing is sent, and the neighbours are freed to merge on
    // their own.
    if (!_heroController) {
        _isMerging = false;
        UnlockLaneSkills();
        return;
    }
    _isMerged = true;
    _isMerging = false;
    HeroUseMissionCounter::Count(_context);
    // Stacks are summed and sent while the materials still exist; Send then despawns them and
    // transforms the hero.
    const int total = NineTailMergeExecutor::InheritWaveGrowthStack(_heroController, _materialBuffer);
    NineTailMergeExecutor::Send(_context, _heroController, _materialBuffer, _targetHeroIndex);
    // The achievement receives the summed stack, which is 0 when the hero has no running
    // wave-growth skill.
    if (InGameRewardCommandSender::IsUserOwned(_context))
        if (const auto missions = GlobalServiceLocator::Instance().Get<IMissionService>())
            missions->NotifyAchievement(EAchievementEvent::NineTailMerged, total);
    // The area's other merge skills were locked at the tap; those not consumed must be free to merge or be benched.
    UnlockLaneSkills();
    RefreshUI();
}

} // namespace Morvane::Template
