#pragma once

#include "game/tables/ingame/SpecData_InGameUpgrade.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Morvane::Template {

/// A spell the bot holds.
struct BotSpellEntry {
    int SpellIndex = 0;
    int SkillIndex = 0;
    int Count = 0;
};

/// The bot's local ledger: decisions check and spend against it the moment they send a command, so the next
/// decision of the same tick already sees the spend. Spells keep the order in which they were first added
/// ("ledger order").
class BotInventory final {
public:
    /// The in-battle currency types of the design tables.
    static constexpr int CurrencyCoin = 100;
    static constexpr int CurrencyMagicStone = 101;

    int64_t Coin = 0;
    int64_t MagicStone = 0;
    int SpellSummonLevel = 1;
    int SpellSummonCount = 0;
    int SpellCount = 0;

    void EarnCoin(int64_t amount);
    void EarnMagicStone(int64_t amount);
    bool EnoughCoin(int64_t cost) const { return Coin >= cost; }
    bool EnoughMagicStone(int64_t cost) const { return MagicStone >= cost; }
    bool TrySpendCoin(int64_t amount);
    bool TrySpendMagicStone(int64_t amount);
    bool EnoughCurrency(int currencyType, int64_t cost) const;
    bool TrySpendCurrency(int currencyType, int64_t cost);

    void AddSpell(int spellIndex, int skillIndex);
    void RemoveSpell(int spellIndex, int count);
    int GetSpellCount(int spellIndex) const;
    /// Held spells in ledger order.
    const std::vector<BotSpellEntry>& Spells() const { return _spells; }
    const std::map<EInGameUpgradeType, int>& UpgradeLevels() const { return _upgradeLevels; }

    void IncrementSpellSummonCount() { ++SpellSummonCount; }
    void SetSpellSummonCount(int count) { SpellSummonCount = count < 0 ? 0 : count; }
    void SetSpellSummonLevel(int level) { SpellSummonLevel = level; }
    void ClearSpells();

    /// 1 when never recorded.
    int GetUpgradeLevel(EInGameUpgradeType type) const;
    void AddUpgradeLevel(EInGameUpgradeType type);
    /// Ignored when the level is 0 or less. The summon level follows the summon-chance upgrade wherever it is set.
    void SetUpgradeLevel(EInGameUpgradeType type, int level);

    void ResetForNewGame(int64_t coin, int64_t magicStone);

private:
    std::vector<BotSpellEntry> _spells;
    std::map<EInGameUpgradeType, int> _upgradeLevels;
};

} // namespace Morvane::Template
