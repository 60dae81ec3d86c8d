/*
 * Declares the component that copies a bot's state into plain display values. The refresh methods
 * write the fields from a `BotContext`, the decision handler writes the history, and the accessors
 * only read what was last copied. Displayed values can therefore lag behind the bot by up to one
 * refresh interval.
 */
#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/tables/enums/ESpellElement.h"
#include "game/tables/enums/ESpellGrade.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Morvane::Template {

class BotBrainController;
class BotContext;
class IBotDecision;

/// A developer's window on one bot: placed beside its brain, it gathers what the bot holds, sees and last did as
/// display fields, refreshed at most every quarter second. It never influences the game.
class BotDebugInspector final : public Engine::Component {
    // Only the target is a reflected field; the display values are runtime state.
    FIELDS(BotDebugInspector, _target)

public:
    // Limits the recent-decision list; older entries fall off its end.
    static constexpr int MAX_HISTORY = 10;
    static constexpr float REFRESH_INTERVAL = 0.25f; // seconds

    /// One ledger spell as shown.
    struct SpellInspectorEntry {
        std::string Label;
        int SpellIndex = 0;
        int Count = 0;
        // Grade and element stay `None` when the spell has no table row.
        ESpellGrade Grade = ESpellGrade::None;
        ESpellElement Element = ESpellElement::None;
        bool Protected = false;
    };

    // Ignores a null decision.
    void HandleDecisionExecuted(IBotDecision* const& decision);
    void RefreshState(const BotContext& context);
    // Called from `RefreshState`, so it needs no separate call in the update.
    void RefreshSimAuthority(const BotContext& context);
    void RefreshUpgrades(const BotContext& context);
    void RefreshSpells(const BotContext& context);
    void RefreshHeroes(const BotContext& context);
    void RefreshMemory(const BotContext& context);
    /// "(never)" for a negative stamp, else how long ago and when.
    static std::string FormatLast(float lastTime, float now);

    // The accessors return references to live members. A refresh or a new decision changes their
    // contents, so copy whatever must outlast the next update.
    const std::string& LastDecision() const { return _lastDecision; }
    const std::vector<std::string>& RecentDecisions() const { return _recentDecisions; }
    const std::vector<std::string>& UpgradeLevels() const { return _upgradeLevels; }
    const std::vector<SpellInspectorEntry>& Spells() const { return _spells; }
    const std::vector<std::string>& Heroes() const { return _heroes; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    // May be left empty, in which case enabling looks for the brain on the same node.
    Engine::Ref<BotBrainController> _target;
    int64_t _coin = 0;
    int64_t _magicStone = 0;
    // Simulation counterparts of the ledger values `_coin`, `_magicStone` and `_spellSummonCount`,
    // kept apart so that a difference between the two is visible.
    int64_t _simCoin = 0;
    int64_t _simMagicStone = 0;
    int _simSpellSummonCount = 0;
    int _heroCount = 0;
    int _activeEnemyCount = 0;
    float _threatLevel = 0.0f;
    int _currentWave = 0;
    int _currentStage = 0;
    std::string _botMode = "(none)";
    std::string _coopOpening = "(미적용)";
    std::string _lastDecision = "(none)";
    std::vector<std::string> _recentDecisions;
    int _spellSummonLevel = 1;
    int _spellSummonCount = 0;
    std::vector<std::string> _upgradeLevels;
    int _spellCount = 0;
    std::vector<SpellInspectorEntry> _spells;
    std::vector<std::string> _heroes;
    // Holds -1 until the first refresh copies the bot's memory.
    int _targetHeroIndex = -1;
    std::string _lastHeroSummon = "(never)";
    std::string _lastCaptainMove = "(never)";
    std::string _lastCrisisAction = "(never)";
    std::string _lastBountySpawn = "(never)";
    std::string _lastUpgradeSummonChance = "(never)";
    std::string _lastUpgradeStat = "(never)";
    std::string _lastUpgradeHero = "(never)";
    std::string _lastGamble = "(never)";
    // Starts at 0 so that the first update with a context refreshes without waiting.
    float _nextRefreshTime = 0.0f;
};

} // namespace Morvane::Template
