/*
 * Turns the profile's enabled entries into what the bot consults while it plays: the sorted
 * decision list, the spells it must not give away, the move restraint and the co-op strategy. The
 * decision list goes to the caller, while the other results are written into the shared context.
 * Several builders look up one parameter class among the entries, where the last enabled match
 * wins.
 */
#include "game/battle/bots/decisions/BotDecisionAssembler.h"

#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/config/MoveCaptainDecisionParameters.h"
#include "game/battle/bots/config/MoveHeroDecisionParameters.h"
#include "game/battle/bots/config/PlayTypeDecisionParameters.h"
#include "game/battle/bots/config/SummonHeroDecisionParameters.h"
#include "game/battle/bots/config/UpgradeSummonChanceDecisionParameters.h"
#include "game/battle/bots/decisions/BotDecisionFactory.h"
#include "game/battle/bots/strategy/BotCoopStrategy.h"
#include "game/battle/bots/strategy/BotHomeCellPlanner.h"
#include "game/battle/bots/strategy/BotMoveGovernor.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"

namespace Morvane::Template {

void BotDecisionAssembler::BuildDecisions(std::vector<std::unique_ptr<IBotDecision>>& list) const
{
    list.clear();
    for (const BotBehaviorProfile::DecisionEntry& entry : _context.Profile.EnabledDecisions()) {
        if (!entry.IsEnabled() || !entry.Parameters())
            continue;
        int priorityOverride = entry.PriorityOverride();
        // An attack persona replaces the authored priority of its hero summon. A negative attack
        // priority means none is set and leaves the entry's own override standing.
        if (_context.PlayType == EBotPlayType::Attack && entry.DecisionType() == BotDecisionType::SummonHero
            && _context.PlayTypeParams && _context.PlayTypeParams->AttackSummonPriority() >= 0)
            priorityOverride = _context.PlayTypeParams->AttackSummonPriority();
        list.push_back(BotDecisionFactory::Create(
            entry.DecisionType(), entry.Parameters(), priorityOverride, entry.IntelligenceGated()));
    }
    // Insertion sort: an element moves left only past strictly greater priorities. Priorities may be the smallest
    // int, so they are compared, never subtracted.
    for (size_t i = 1; i < list.size(); ++i) {
        // Stopping at an equal priority is what keeps the authored order: 30, 10a, 10b becomes
        // 10a, 10b, 30.
        for (size_t j = i; j > 0 && list[j - 1]->Priority() > list[j]->Priority(); --j)
            std::swap(list[j - 1], list[j]);
    }
}

// Both collections are cleared first, so without the hero table they end up empty and no spell is
// protected.
void BotDecisionAssembler::BuildProtectedSpellIndices() const
{
    _context.ProtectedSpellIndices.clear();
    _context.ReservedSpellCounts.clear();
    if (!_context.SpecManager || !_context.SpecManager->GetSpecData<SpecData_HeroDef>())
        return;
    // A support bot reserves for its support heroes alone; the hero preferences in its summon
    // entries are not looked at.
    if (_context.PlayType == EBotPlayType::Support) {
        for (const int hero : _context.SupportHeroIndices)
            ReserveRecipe(hero);
        return;
    }
    for (const BotBehaviorProfile::DecisionEntry& entry : _context.Profile.EnabledDecisions()) {
        const auto summon = std::dynamic_pointer_cast<SummonHeroDecisionParameters>(entry.Parameters());
        if (!entry.IsEnabled() || !summon)
            continue;
        // A hero needs both a positive weight in the entry and a place among the bot's preferred
        // heroes before its recipe is reserved.
        for (const SummonHeroDecisionParameters::HeroPreference& preference : summon->HeroPreferences())
            if (preference.Weight() > 0 && _context.IsPreferredHero(preference.HeroIndex()))
                ReserveRecipe(preference.HeroIndex());
    }
}

// Counts the copies of each spell in one recipe and merges them into the shared reserve. The hero
// table is used unchecked here, so the caller must have made sure that it exists.
void BotDecisionAssembler::ReserveRecipe(int heroIndex) const
{
    const SpecRow<HeroDefData> hero = _context.SpecManager->GetSpecData<SpecData_HeroDef>()->GetHeroData(heroIndex);
    if (!hero || hero->SpellIndex.empty())
        return;
    std::map<int, int> counts;
    for (const int spell : hero->SpellIndex)
        ++counts[spell];
    for (const auto& [spell, count] : counts) {
        _context.ProtectedSpellIndices.insert(spell);
        int& reserved = _context.ReservedSpellCounts[spell];
        // The larger need is kept, not the sum: recipes 7, 7, 9 and 7, 9, 9 together reserve two
        // copies of 7 and two of 9, enough for either hero but not for both at once.
        reserved = std::max(reserved, count);
    }
}

// Goes through the entries in profile order, not by priority, and lets each later match replace
// the earlier one. The result is null when no enabled entry has parameters of this class.
template <typename T> std::shared_ptr<T> BotDecisionAssembler::LastEnabledParameters() const
{
    std::shared_ptr<T> last;
    for (const BotBehaviorProfile::DecisionEntry& entry : _context.Profile.EnabledDecisions())
        if (entry.IsEnabled())
            if (auto typed = std::dynamic_pointer_cast<T>(entry.Parameters()))
                last = std::move(typed);
    return last;
}

void BotDecisionAssembler::BuildMoveRestraint() const
{
    _context.AttachMoveRestraint(std::make_shared<BotHomeCellPlanner>(),
        std::make_shared<BotMoveGovernor>(LastEnabledParameters<MoveCaptainDecisionParameters>(),
            LastEnabledParameters<MoveHeroDecisionParameters>()));
}

void BotDecisionAssembler::BuildCoopStrategy(bool hasReplayScript) const
{
    if (_context.IsPvp || !_context.Profile.CoopStrategyProfile())
        return;
    // The parameters themselves are not used here; their presence alone tells that the bot may
    // upgrade its summon chance.
    const bool hasChanceUpgrade = static_cast<bool>(LastEnabledParameters<UpgradeSummonChanceDecisionParameters>());
    _context.AttachCoopStrategy(std::make_shared<BotCoopStrategy>(_context.Profile.CoopStrategyProfile(),
        LastEnabledParameters<SummonHeroDecisionParameters>(), hasChanceUpgrade && !hasReplayScript));
}

} // namespace Morvane::Template
