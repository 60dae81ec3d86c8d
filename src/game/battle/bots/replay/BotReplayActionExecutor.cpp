/*
 * Plays one recorded action for the bot. Execute picks the routine by action type, and the meaning
 * of V0 to V3 changes with that type. Where the bot's state differs from the recording, the
 * routines adapt: they top up missing spells, swap generic upgrades for element ones and pass over
 * banned heroes. A result of true also covers entries that were dropped, so it doesn't prove that
 * anything happened on the board.
 */
#include "game/battle/bots/replay/BotReplayActionExecutor.h"

#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/decisions/BotUpgradeHelper.h"
#include "game/battle/bots/decisions/HeroInteractionDecision.h"
#include "game/battle/bots/decisions/SummonHeroDecision.h"
#include "game/battle/bots/missions/BotMissionTracker.h"
#include "game/battle/bots/replay/BotReplayCostPayer.h"
#include "game/battle/bots/strategy/BotCaptainMoveExecutor.h"
#include "game/battle/rules/PvpBanViewUtility.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/ingame/SpecData_InGameInfo.h"
#include "game/tables/spell/SpecData_Spell.h"

namespace Morvane::Template {

namespace {

// Yields an empty row when the manager, the table or the spell is missing, and callers test the
// row before using it.
SpecRow<SpellData> SpellRow(const BotContext& context, int spellIndex)
{
    const auto spells = context.SpecManager ? context.SpecManager->GetSpecData<SpecData_Spell>() : nullptr;
    return spells ? spells->GetSpellData(spellIndex) : SpecRow<SpellData>();
}

} // namespace

bool BotReplayActionExecutor::Execute(BotContext& context, const BotReplayScript::ReplayEntry& entry)
{
    switch (entry.ActionType) {
    case EBattleActionType::CaptainMove:
        return ExecuteCaptainMove(context, entry.V0, entry.V1);
    case EBattleActionType::Upgrade:
        return BotUpgradeHelper::TryExecuteReplayUpgrade(context, ResolveReplayUpgradeType(context, entry.V0));
    case EBattleActionType::HeroInteraction:
        return ExecuteHeroInteraction(context, entry);
    case EBattleActionType::SpellSummon:
        // The source is read only if the entry carries four values; shorter entries fall back to
        // source 0.
        ExecuteSpellSummon(
            context, entry.V0, static_cast<EBattleSpellSummonSource>(entry.ValueCount >= 4 ? entry.V3 : 0));
        return true;
    case EBattleActionType::SpellMerge:
        ExecuteSpellMerge(context, entry.V0, entry.V1);
        return true;
    case EBattleActionType::HeroMove:
        return ExecuteHeroMove(context, entry);
    case EBattleActionType::HeroSummon:
        ExecuteHeroSummon(context, entry);
        return true;
    case EBattleActionType::GameSpeed:
        _speedExecutor.Execute(context, entry.V0, entry.V1);
        return true;
    case EBattleActionType::SpellSell:
        _sellExecutor.Execute(context, entry.V0);
        return true;
    case EBattleActionType::TileUnlock:
        _tileUnlockExecutor.Execute(context, _moveExecutor, entry.V0);
        return true;
    default:
        // The guide holds bounty summons back for the bot's own decision.
        return true;
    }
}

bool BotReplayActionExecutor::ExecuteCaptainMove(BotContext& context, int gridX, int gridY)
{
    // The recorded coordinates are first mapped to a cell of this bot. If there is none, the move
    // is dropped and reported as done.
    const Engine::Ref<MapCell> target = _moveExecutor.MapToBotCell(context, gridX, gridY);
    if (!target)
        return true;
    return BotCaptainMoveExecutor::MoveOrSwapTo(context, target, "Replay");
}

EInGameUpgradeType BotReplayActionExecutor::ResolveReplayUpgradeType(BotContext& context, int recordedType)
{
    const auto type = static_cast<EInGameUpgradeType>(recordedType);
    // The recording's generic grade upgrades become one of the element upgrades, evenly.
    if (type != EInGameUpgradeType::UpgradeNormal && type != EInGameUpgradeType::UpgradeEpic)
        return type;
    constexpr EInGameUpgradeType Elements[]
        = { EInGameUpgradeType::UpgradeFire, EInGameUpgradeType::UpgradeWater, EInGameUpgradeType::UpgradeLightning };
    // The upper end of the draw is exclusive, so it gives 0, 1 or 2, one for each element. The
    // draw is made anew for each entry, so two recorded generic upgrades may end in different
    // elements.
    return Elements[size_t(context.Random.Range(0, 3))];
}

bool BotReplayActionExecutor::ExecuteHeroInteraction(BotContext& context, const BotReplayScript::ReplayEntry& entry)
{
    // A banned hero never reaches the board through this replay, so its interactions are passed
    // over as done.
    if (PvpBanViewUtility::IsHeroBanned(entry.V0) || !_interactionDecision)
        return true;
    BotInteractionEntry cached;
    // A sacrifice needs a copy to give, and the sacrifice handler's forced path refuses without
    // one, so the stock is topped up before the interaction runs.
    if (context.InteractionCache->TryGet(entry.V1, cached) && cached.Type == EHeroInteractionType::SpellSacrifice
        && cached.MaterialSpellIndex > 0)
        _stockFiller.EnsureStock(context, cached.MaterialSpellIndex, 1);
    return _interactionDecision->TryExecuteSpecific(
        context, entry.V0, entry.V1, entry.V2, entry.ValueCount >= 4 ? entry.V3 : 0);
}

void BotReplayActionExecutor::ExecuteSpellSummon(BotContext& context, int spellIndex, EBattleSpellSummonSource source)
{
    const bool gambled = source == EBattleSpellSummonSource::Gamble;
    const SpecRow<SpellData> spell = SpellRow(context, spellIndex);
    // An unknown spell stops here, before any coin is paid or any count is raised.
    if (!spell)
        return;
    // The price uses the summon count from before this summon: with a base of 20, a step of 2 and
    // 5 earlier summons it is 30, and the next one costs 32. Incrementing first would charge one
    // step too much. The summon goes on whatever the payment comes to.
    if (!gambled && context.SpecManager)
        if (const auto info = context.SpecManager->GetSpecData<SpecData_InGameInfo>())
            if (const SpecRow<InGameInfoData> row = info->GetData())
                BotReplayCostPayer::PayAvailable(context, EResourceKind::Coin,
                    int64_t(row->DefaultSummonCost)
                        + int64_t(row->SummonIncreaseCost) * context.Inventory.SpellSummonCount);
    context.Inventory.AddSpell(spell->SpellIndex, spell->SkillIndex);
    // Gambled spells neither pay the summon price nor raise the count, so they don't make later
    // summons dearer.
    if (!gambled)
        context.Inventory.IncrementSpellSummonCount();
    BotReplayStockFiller::SubmitFreeSummon(context, *spell);
    if (!context.Missions)
        return;
    // A recorded gamble summon exists because the gamble produced a spell, so it is reported as a
    // success.
    if (gambled)
        context.Missions->NotifyGamble(true, spell->SpellGrade);
    else
        context.Missions->NotifyNormalSummon(spell->SpellGrade);
}

void BotReplayActionExecutor::ExecuteSpellMerge(BotContext& context, int sourceSpellIndex, int resultSpellIndex)
{
    const SpecRow<SpellData> result = SpellRow(context, resultSpellIndex);
    // The result is checked first, so a merge into an unknown spell doesn't fill up stock for
    // nothing. If three source copies can't be had, the merge is dropped and the inventory isn't
    // reduced here.
    if (!result || !_stockFiller.EnsureStock(context, sourceSpellIndex, 3))
        return;
    context.Inventory.RemoveSpell(sourceSpellIndex, 3);
    context.Inventory.AddSpell(result->SpellIndex, result->SkillIndex);
    // The table's grade and element count, not the recorded ones.
    BotCommandBridge::SubmitSpellMerge(context.PlayerIndex, sourceSpellIndex, result->SpellIndex, result->SkillIndex,
        context.SlotEffects.GetSpellCooldown(*result), static_cast<uint8_t>(result->SpellGrade),
        static_cast<uint8_t>(result->SpellElement));
}

bool BotReplayActionExecutor::ExecuteHeroMove(BotContext& context, const BotReplayScript::ReplayEntry& entry)
{
    // The banned tracker is asked first, with the V2, V3 pair ahead of V0, V1. If it claims the
    // move, the hero was never summoned here and there is nothing to move.
    if (_bannedTracker.TryFollowMove(entry.V2, entry.V3, entry.V0, entry.V1))
        return true;
    return _moveExecutor.ExecuteHeroMove(context, entry.V0, entry.V1, entry.V2, entry.V3);
}

void BotReplayActionExecutor::ExecuteHeroSummon(BotContext& context, const BotReplayScript::ReplayEntry& entry)
{
    // The cell in V1 and V2 exists only when the entry has at least three values.
    const bool placed = entry.ValueCount > 2;
    if (PvpBanViewUtility::IsHeroBanned(entry.V0)) {
        // The cell of the skipped hero is remembered so that ExecuteHeroMove can recognize later
        // moves of it.
        if (placed)
            _bannedTracker.MarkSkippedSummon(entry.V1, entry.V2);
        return;
    }
    // The placement is queued only after the summon was submitted, so a failed summon leaves no
    // placement waiting for a hero that won't come.
    if (ExecuteHeroSummonCore(context, entry.V0) && placed)
        _moveExecutor.EnqueueSummonPlacement(entry.V0, entry.V1, entry.V2);
}

bool BotReplayActionExecutor::ExecuteHeroSummonCore(BotContext& context, int heroIndex)
{
    const auto heroes = context.SpecManager ? context.SpecManager->GetSpecData<SpecData_HeroDef>() : nullptr;
    const SpecRow<HeroDefData> hero = heroes ? heroes->GetHeroData(heroIndex) : SpecRow<HeroDefData>();
    if (!hero)
        return false;
    // The tally is a reused member and must be emptied, or the materials of the previous hero
    // would be demanded as well.
    _materialCache.clear();
    // Repeated materials are summed before the stock check: 5, 5, 7 becomes two of 5 and one of 7.
    // Checking entry by entry would accept a single copy of 5 twice.
    for (const int material : hero->SpellIndex)
        ++_materialCache[material];
    // The summon is submitted only once each material is in stock; the first shortage gives up.
    for (const auto& [material, count] : _materialCache)
        if (!_stockFiller.EnsureStock(context, material, count))
            return false;
    SummonHeroDecision::SubmitSummon(context, heroIndex, *hero, _materialCache);
    return true;
}

} // namespace Morvane::Template
