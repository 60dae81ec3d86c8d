/*
 * Trades copies of a material spell for stacks and keeps the stack total in step between clients.
 * Activation reads the values and wires the button handler, and equipping loads saved stacks and
 * requests the button. A press on the owning client pays with a spell, saves the new total,
 * announces it and sends it on. Bot sacrifices and remote messages enter further along the same
 * path, and meet in AnnounceStacks.
 */
#include "game/battle/skills/impl/SpellSacrificeSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/flow/IBattleCommandRecorder.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/skills/controls/SkillTriggerButtonUIHandler.h"
#include "game/battle/skills/services/HeroUseMissionCounter.h"
#include "game/battle/units/common/IUnit.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "simulation/commands/SpellSellCommand.h"
#include "simulation/events/SimulationEvents.h"

namespace Morvane::Template {

REGISTER_COMPONENT(SpellSacrificeSkill);

void SpellSacrificeSkill::OnPassiveActivate()
{
    _materialSpellIndex = Engine::TruncateToInt(GetSkillLevelValue(0));
    // With 1.5 seconds per stack, two stacks make UltimateDurationBonus return 3 seconds.
    _durationPerStack = GetSkillLevelValue(1);
    _stackCount = 0;
    const auto user = GlobalServiceLocator::Instance().Get<UserDataManager>();
    _userInGameModel = user ? user->UserInGameModel() : Engine::Ref<UserInGameModel>();
    // Stays empty when there is no event hub; the button handler is created either way.
    Engine::Ref<WorldUIEventChannel> worldUI;
    if (EventHub::HasInstance()) {
        _toastEventChannel = EventHub::Instance()->GetEvent<ToastEventChannel>();
        _effectEventChannel = EventHub::Instance()->GetEvent<EffectEventChannel>();
        worldUI = EventHub::Instance()->GetEvent<WorldUIEventChannel>();
    }
    _uiHandler = Engine::New<SkillTriggerButtonUIHandler>(worldUI);
    _uiHandler->OnTriggerClicked().Subscribe(this, &SpellSacrificeSkill::HandleTriggerClicked);
    _uiHandler->OnUIReady.Subscribe(this, &SpellSacrificeSkill::HandleUIReady);
    ListenSkillInteractions(true);
}

void SpellSacrificeSkill::OnEquip(const Engine::Ref<IUnit>& owner)
{
    // The store needs the owner's entity, so it is built here and not at activation.
    _stateStore.emplace(_context, OwnerEntity());
    // A positive saved total replaces the zero set at activation. Listeners are told directly and
    // not through AnnounceStacks, so loading plays no sacrifice effect.
    if (const int loaded = _stateStore->Load(); loaded > 0) {
        _stackCount = loaded;
        OnStackChanged.Raise(_stackCount);
    }
    if (_uiHandler && owner)
        _uiHandler->RequestUI(_triggerButtonPrefab, owner->GetTransform(), _buttonOffset);
}

void SpellSacrificeSkill::OnPassiveDeactivate()
{
    if (_uiHandler) {
        // Both handlers are unsubscribed before the release, so the button cannot call into a
        // deactivated skill.
        _uiHandler->OnTriggerClicked().Unsubscribe(this, &SpellSacrificeSkill::HandleTriggerClicked);
        _uiHandler->OnUIReady.Unsubscribe(this, &SpellSacrificeSkill::HandleUIReady);
        _uiHandler->Release();
        _uiHandler = {};
    }
    ListenSkillInteractions(false);
}

void SpellSacrificeSkill::HandleUIReady()
{
    if (_uiHandler)
        _uiHandler->SetInteractable(true);
}

void SpellSacrificeSkill::SetUIVisible(bool visible)
{
    if (_uiHandler)
        _uiHandler->SetFocusAreaVisible(visible);
}

void SpellSacrificeSkill::HandleTriggerClicked()
{
    // Other clients leave here and receive the total through HandleRemoteInteraction.
    if (!IsLocalAuthority())
        return;
    const auto material = _userInGameModel ? _userInGameModel->GetSpellByIndex(_materialSpellIndex)
                                           : std::optional<UserInGameSpellData>();
    // Nothing has been spent at this point, so a refused press changes no state and shows a toast
    // if the channel exists.
    if (!material || material->_drawCount == 0) { // locked copies are no material
        if (_toastEventChannel)
            _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative_NoneTouch, NoMaterialToastKey, {});
        return;
    }
    // The copy leaves the local model at once, and the command below reports the same single copy
    // as sold. The two counts must stay equal.
    _userInGameModel->RemoveSpell(_materialSpellIndex, 1);
    auto sale = std::make_unique<SpellSellCommand>();
    sale->SpellIndex = _materialSpellIndex;
    // The command's player index is one higher than the context's: player 0 is sent as 1.
    sale->PlayerIndex = _context.OwnerPlayerIndex + 1;
    sale->Count = 1;
    UnitOpCommandSender::Send(std::move(sale));
    if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
        if (const auto recorder = locator->Get<IBattleCommandRecorder>())
            recorder->Record(EBattleActionType::HeroInteraction, _context.OwnerHeroBaseIdx, _context.SkillIndex);
    _stackCount += 1;
    if (_stateStore)
        _stateStore->Save(_stackCount);
    HeroUseMissionCounter::Count(_context);
    AnnounceStacks();
    // Sends the new total, not the increase: going from two stacks to three sends 3, so receiving
    // it twice does no harm.
    SendSyncCommand(ActionSetStack, _stackCount);
}

// Adds stacks without touching the spell model, the saved state, the command recorder or the
// mission counter. A count of zero or less is ignored, so stacks cannot shrink here.
void SpellSacrificeSkill::ApplyBotSacrifice(int count)
{
    if (count <= 0)
        return;
    _stackCount += count;
    AnnounceStacks();
    SendSyncCommand(ActionSetStack, _stackCount);
}

void SpellSacrificeSkill::HandleRemoteInteraction(const EventSkillInteractionEvent& interaction)
{
    // The owning client ignores the message because it already holds the total, and other action
    // kinds are not stack changes.
    if (IsLocalAuthority() || interaction.ActionKind != ActionSetStack)
        return;
    // Overwrites the total instead of adding to it, and sends nothing back, so messages do not
    // echo between clients.
    _stackCount = interaction.IntPayload;
    AnnounceStacks();
}

void SpellSacrificeSkill::AnnounceStacks()
{
    // Listeners hear the total before the effect plays, and they are told even when no effect is
    // configured.
    OnStackChanged.Raise(_stackCount);
    PlaySacrificeEffect();
}

void SpellSacrificeSkill::PlaySacrificeEffect()
{
    if (_sacrificeEffectType == EEffectType::None || !_effectEventChannel)
        return;
    _effectEventChannel->SpawnEffect(_sacrificeEffectType, OwnerPosition(), {});
}

} // namespace Morvane::Template
