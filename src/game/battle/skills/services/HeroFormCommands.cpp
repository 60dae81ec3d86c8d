/*
 * Builds the simulation commands that turn a hero into another form or take it off the board, and
 * does the logging and feedback around a tap. The overloads taking a HeroController check their
 * input and gather the values, then pass them to the overloads taking an entity handle, which fill
 * a command and send it without further checks. The class keeps no state: tables, locators and
 * recorder are looked up on each call.
 */
#include "game/battle/skills/services/HeroFormCommands.h"

#include "engine/scene/Node.h"
#include "game/battle/rules/flow/IBattleCommandRecorder.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/rules/stats/HeroSpawnStats.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/skills/SkillContext.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/sound/ISoundService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "simulation/commands/HeroDespawnCommand.h"
#include "simulation/commands/HeroTransformCommand.h"

#include <memory>

namespace Morvane::Template {

namespace {

// A missing service or table gives an empty row, so callers need to test only the row.
SpecRow<HeroDefData> FormRow(int heroIndex)
{
    const auto specs = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    const auto table = specs ? specs->GetSpecData<SpecData_HeroDef>() : nullptr;
    return table ? table->GetHeroData(heroIndex) : SpecRow<HeroDefData>();
}

} // namespace

bool HeroFormCommands::HasFormRow(int heroIndex)
{
    return static_cast<bool>(FormRow(heroIndex));
}

bool HeroFormCommands::SendTransform(
    const SkillContext& context, const Engine::Ref<HeroController>& hero, int newHeroIndex)
{
    if (!hero || hero->EntityRef().IsNull() || !context.StatCalculator)
        return false;
    const auto row = FormRow(newHeroIndex);
    // The slot is zero-based and the command's player number one-based: slot 0 is sent as player
    // 1. A negative slot is refused below, since it would give a number under 1.
    const int slot = hero->OwnerPlayerIndex();
    if (!row || slot < 0)
        return false;
    // Both the default skill and the stats come from the new form's row, not from the form being
    // left.
    SendTransform(hero->EntityRef(), newHeroIndex, slot + 1, row->DefaultSkillIndex,
        HeroSpawnStats(*context.StatCalculator, *row, slot));
    return true;
}

// Of `stats`, only the cooldown, attack speed rate and attack range travel with the command.
void HeroFormCommands::SendTransform(Lockstep::EntityHandle oldHero, int newHeroIndex, int playerNumber,
    int defaultSkillIndex, const HeroSpawnStats& stats)
{
    auto command = std::make_unique<HeroTransformCommand>();
    command->OldHeroEntity = oldHero;
    command->NewHeroIndex = newHeroIndex;
    command->PlayerIndex = playerNumber;
    command->DefaultSkillIndex = defaultSkillIndex;
    command->Cooldown = stats.Cooldown;
    command->AttackSpeedRate = stats.AttackSpeedRate;
    command->AttackRange = stats.AttackRange;
    UnitOpCommandSender::Send(std::move(command));
}

void HeroFormCommands::SendDespawn(const Engine::Ref<HeroController>& hero)
{
    // Without a hero or an entity this returns silently; the caller gets no result to check.
    if (hero && !hero->EntityRef().IsNull())
        SendDespawn(hero->EntityRef(), hero->OwnerPlayerIndex() + 1);
}

void HeroFormCommands::SendDespawn(Lockstep::EntityHandle hero, int playerNumber)
{
    auto command = std::make_unique<HeroDespawnCommand>();
    command->HeroEntity = hero;
    command->PlayerIndex = playerNumber;
    UnitOpCommandSender::Send(std::move(command));
}

void HeroFormCommands::RecordInteraction(const SkillContext& context)
{
    if (!context.IsLocalOwner)
        return;
    const auto* locator = SceneServiceLocator::Instance();
    // A missing locator and a missing recorder both end as an empty reference, so one test covers
    // them.
    if (const auto recorder = locator ? locator->Get<IBattleCommandRecorder>() : Engine::Ref<IBattleCommandRecorder>())
        recorder->Record(EBattleActionType::HeroInteraction, context.OwnerHeroBaseIdx, context.SkillIndex);
}

void HeroFormCommands::PlayTapFeedback(const Engine::Ref<HeroController>& hero, const Engine::Ref<ISoundService>& sound,
    ESoundType soundType, const Engine::Ref<EffectEventChannel>& effects, EEffectType effectType)
{
    // Sound and effect are independent: a missing sound service does not hold back the effect.
    if (sound && soundType != ESoundType::None)
        sound->PlayAsync(soundType).Forget();
    if (effects && effectType != EEffectType::None && hero)
        if (const auto transform = hero->GetTransform())
            effects->SpawnEffect(effectType, transform->Position(), {});
}

} // namespace Morvane::Template
