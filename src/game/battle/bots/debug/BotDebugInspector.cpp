/*
 * Mirrors one bot's state into display fields for a developer. Two paths feed them: the brain's
 * decision event updates the last decision and the history at once, while `OnUpdate` polls the
 * bot's context on a timer and rebuilds the rest. Most values come from the bot's own inventory,
 * perception and memory; a few are read from the verified simulation frame for comparison. The
 * event subscription lives from `OnEnable` to `OnDisable`.
 */
#include "game/battle/bots/debug/BotDebugInspector.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/bots/BotBrainController.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/decisions/IBotDecision.h"
#include "game/battle/bots/strategy/BotCoopStrategy.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "lockstep/Frame.h"
#include "simulation/rules/PlayerResourceMutation.h"

#include <algorithm>
#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_COMPONENT(BotDebugInspector);

namespace {

// Every upgrade type except `None`, built once on the first call and kept, so the displayed levels
// keep the same order between refreshes.
const std::vector<EInGameUpgradeType>& UpgradeTypes()
{
    static const std::vector<EInGameUpgradeType> types = [] {
        std::vector<EInGameUpgradeType> all = Engine::EnumValues<EInGameUpgradeType>();
        std::erase(all, EInGameUpgradeType::None);
        return all;
    }();
    return types;
}

} // namespace

void BotDebugInspector::OnEnable()
{
    // An assigned target wins; otherwise the brain on the same node is taken. Without either the
    // inspector stays idle.
    if (!_target)
        _target = GetComponent<BotBrainController>();
    if (_target)
        _target->OnDecisionExecuted.Subscribe(this, &BotDebugInspector::HandleDecisionExecuted);
}

// Mirrors the subscription made in `OnEnable` with the same object and handler, so a disabled
// inspector receives no more decisions and enabling it again does not register it twice.
void BotDebugInspector::OnDisable()
{
    if (_target)
        _target->OnDecisionExecuted.Unsubscribe(this, &BotDebugInspector::HandleDecisionExecuted);
}

void BotDebugInspector::OnUpdate()
{
    // The context is tested before it is dereferenced below. A missing context does not move the
    // next refresh time, so the first update after it appears refreshes at once.
    const float now = BotContext::Now();
    if (!_target || !_target->Context() || now < _nextRefreshTime)
        return;
    _nextRefreshTime = now + REFRESH_INTERVAL;
    const BotContext& context = *_target->Context();
    RefreshState(context);
    RefreshUpgrades(context);
    RefreshSpells(context);
    RefreshHeroes(context);
    RefreshMemory(context);
}

// Records an executed decision straight away, between the timed refreshes, so that short-lived
// decisions are not lost.
void BotDebugInspector::HandleDecisionExecuted(IBotDecision* const& decision)
{
    if (!decision)
        return;
    _lastDecision = fmt::format("{} (P{})", decision->Name(), decision->Priority());
    // Newest first. One entry is added per call, so dropping a single one from the back is enough
    // to hold the limit: the eleventh decision pushes out the first.
    _recentDecisions.insert(_recentDecisions.begin(), fmt::format("[{:.1f}s] {}", BotContext::Now(), decision->Name()));
    if (static_cast<int>(_recentDecisions.size()) > MAX_HISTORY)
        _recentDecisions.pop_back();
}

void BotDebugInspector::RefreshState(const BotContext& context)
{
    _coin = context.Inventory.Coin;
    _magicStone = context.Inventory.MagicStone;
    _heroCount = context.Perception.HeroCount();
    _activeEnemyCount = context.Perception.ActiveEnemyCount();
    _threatLevel = context.Perception.ThreatLevel();
    _currentWave = context.Perception.CurrentWave();
    _currentStage = context.Perception.CurrentStage();
    _botMode = _target ? _target->ModeLabel() : "(none)";
    // The opening phase exists only with a co-op strategy; other bots show the fixed label for not
    // applied.
    _coopOpening = context.CoopStrategy ? context.CoopStrategy->Opening().PhaseLabel() : "(미적용)";
    RefreshSimAuthority(context);
}

// Reads the simulation's own amounts for the bot's player, to be set against the ledger values.
// Without a verified frame the previous numbers stay on display.
void BotDebugInspector::RefreshSimAuthority(const BotContext& context)
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    if (!frame)
        return;
    // The raw value has 16 fractional bits, so the shift leaves whole units: a raw 163840 stands
    // for 2.5 and shows as 2.
    _simCoin = PlayerResourceMutation::ReadCoin(*frame, context.PlayerIndex).Raw >> 16;
    _simMagicStone = PlayerResourceMutation::ReadMagicStone(*frame, context.PlayerIndex).Raw >> 16;
    _simSpellSummonCount = PlayerResourceMutation::ReadSpellSummonCount(*frame, context.PlayerIndex);
}

void BotDebugInspector::RefreshUpgrades(const BotContext& context)
{
    _spellSummonLevel = context.Inventory.SpellSummonLevel;
    _spellSummonCount = context.Inventory.SpellSummonCount;
    // The lists are rebuilt from scratch at each refresh, so nothing stale remains.
    _upgradeLevels.clear();
    for (const EInGameUpgradeType type : UpgradeTypes())
        _upgradeLevels.push_back(
            fmt::format("{}: Lv.{}", Engine::EnumText(type), context.Inventory.GetUpgradeLevel(type)));
}

// Rebuilds the spell list from the ledger, adding grade and element from the spell table. A spell
// without a table row is still listed, with its index and count only.
void BotDebugInspector::RefreshSpells(const BotContext& context)
{
    _spellCount = context.Inventory.SpellCount;
    _spells.clear();
    const auto table = context.SpecManager ? context.SpecManager->GetSpecData<SpecData_Spell>() : nullptr;
    for (const BotSpellEntry& held : context.Inventory.Spells()) {
        SpellInspectorEntry entry;
        entry.SpellIndex = held.SpellIndex;
        entry.Count = held.Count;
        entry.Protected = context.ProtectedSpellIndices.count(held.SpellIndex) > 0;
        const auto reserved = context.ReservedSpellCounts.find(held.SpellIndex);
        // A merge uses three copies on top of the reserved ones, so a protected spell with 2
        // reserved is shown as needing 5.
        const int keep = reserved == context.ReservedSpellCounts.end() ? 0 : reserved->second;
        const std::string suffix
            = entry.Protected ? fmt::format(" (보호, 예약 {} → 합성엔 {}개 필요)", keep, keep + 3) : std::string();
        const SpecRow<SpellData> row = table ? table->GetSpellData(held.SpellIndex) : SpecRow<SpellData> {};
        if (row) {
            entry.Grade = row->SpellGrade;
            entry.Element = row->SpellElement;
            entry.Label = fmt::format("[{}/{}] idx={} x{}{}", Engine::EnumText(entry.Grade),
                Engine::EnumText(entry.Element), held.SpellIndex, held.Count, suffix);
        } else {
            entry.Label = fmt::format("idx={} x{}{}", held.SpellIndex, held.Count, suffix);
        }
        _spells.push_back(std::move(entry));
    }
    // Ledger spells are distinct, so the order is total.
    std::sort(_spells.begin(), _spells.end(), [](const SpellInspectorEntry& a, const SpellInspectorEntry& b) {
        // Higher grades come first, and equal grades are ordered by ascending spell index.
        return a.Grade != b.Grade ? a.Grade > b.Grade : a.SpellIndex < b.SpellIndex;
    });
}

void BotDebugInspector::RefreshHeroes(const BotContext& context)
{
    _heroes.clear();
    const auto table = context.SpecManager ? context.SpecManager->GetSpecData<SpecData_HeroDef>() : nullptr;
    for (const HeroSnapshot& hero : context.Perception.HeroSnapshots()) {
        // A hero unknown to the table, or any hero while the table is absent, is listed with "?"
        // for its name.
        const SpecRow<HeroDefData> row = table ? table->GetHeroData(hero.HeroIndex) : SpecRow<HeroDefData> {};
        _heroes.push_back(
            fmt::format("idx={} {} (entity={})", hero.HeroIndex, row ? row->Name : "?", hero.Entity.Index));
    }
}

void BotDebugInspector::RefreshMemory(const BotContext& context)
{
    const BotMemory& memory = context.Memory;
    // One reading of the clock serves all the stamps, so their ages are comparable.
    const float now = BotContext::Now();
    _targetHeroIndex = memory.TargetHeroIndex;
    _lastHeroSummon = FormatLast(memory.LastHeroSummonTime, now);
    _lastCaptainMove = FormatLast(memory.LastCaptainMoveTime, now);
    _lastCrisisAction = FormatLast(memory.LastCrisisActionTime, now);
    _lastBountySpawn = FormatLast(memory.LastBountySpawnTime, now);
    _lastUpgradeSummonChance = FormatLast(memory.LastUpgradeSummonChanceTime, now);
    _lastUpgradeStat = FormatLast(memory.LastUpgradeStatTime, now);
    _lastUpgradeHero = FormatLast(memory.LastUpgradeHeroTime, now);
    _lastGamble = FormatLast(memory.LastGambleTime, now);
}

std::string BotDebugInspector::FormatLast(float lastTime, float now)
{
    if (lastTime < 0.0f)
        return "(never)";
    // A stamp of 12 at time 15.5 shows an age of 3.5 s followed by the stamp itself, 12.0 s. A
    // stamp of exactly 0 counts as a real time.
    return fmt::format("{:.1f}s 전 ({:.1f}s)", now - lastTime, lastTime);
}

} // namespace Morvane::Template
