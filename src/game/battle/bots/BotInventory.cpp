/*
 * Keeps a bot's coins, magic stones, spells and upgrade levels in memory. Spending checks the
 * balance first and changes nothing when it returns false. AddSpell, RemoveSpell and ClearSpells
 * keep SpellCount equal to the sum of the entries' counts, so code that changes the spell list has
 * to update both.
 */
#include "game/battle/bots/BotInventory.h"

#include <algorithm>

namespace Morvane::Template {

void BotInventory::EarnCoin(int64_t amount)
{
    if (amount > 0)
        Coin += amount;
}

void BotInventory::EarnMagicStone(int64_t amount)
{
    if (amount > 0)
        MagicStone += amount;
}

bool BotInventory::TrySpendCoin(int64_t amount)
{
    if (Coin < amount)
        return false;
    Coin -= amount;
    return true;
}

bool BotInventory::TrySpendMagicStone(int64_t amount)
{
    if (MagicStone < amount)
        return false;
    MagicStone -= amount;
    return true;
}

bool BotInventory::EnoughCurrency(int currencyType, int64_t cost) const
{
    if (currencyType == CurrencyCoin)
        return EnoughCoin(cost);
    if (currencyType == CurrencyMagicStone)
        return EnoughMagicStone(cost);
    // An unknown currency type is never affordable, and TrySpendCurrency likewise refuses it, even
    // at cost 0.
    return false;
}

bool BotInventory::TrySpendCurrency(int currencyType, int64_t cost)
{
    if (currencyType == CurrencyCoin)
        return TrySpendCoin(cost);
    if (currencyType == CurrencyMagicStone)
        return TrySpendMagicStone(cost);
    return false;
}

void BotInventory::AddSpell(int spellIndex, int skillIndex)
{
    const auto found = std::find_if(
        _spells.begin(), _spells.end(), [spellIndex](const BotSpellEntry& e) { return e.SpellIndex == spellIndex; });
    // A repeated spell only raises the count; the skill index stored with the first copy stays.
    if (found != _spells.end())
        ++found->Count;
    else
        _spells.push_back({ spellIndex, skillIndex, 1 });
    ++SpellCount;
}

void BotInventory::RemoveSpell(int spellIndex, int count)
{
    const auto found = std::find_if(
        _spells.begin(), _spells.end(), [spellIndex](const BotSpellEntry& e) { return e.SpellIndex == spellIndex; });
    if (found == _spells.end() || count <= 0)
        return;
    // The total drops by what was really held: removing 5 of a spell held twice takes 2 from
    // SpellCount, not 5.
    const int removed = std::min(found->Count, count);
    found->Count -= removed;
    // An emptied entry is erased, so the spell joins the end of the ledger order if it is added
    // again.
    if (found->Count <= 0)
        _spells.erase(found);
    SpellCount = std::max(0, SpellCount - removed);
}

int BotInventory::GetSpellCount(int spellIndex) const
{
    for (const BotSpellEntry& entry : _spells)
        if (entry.SpellIndex == spellIndex)
            return entry.Count;
    return 0;
}

void BotInventory::ClearSpells()
{
    _spells.clear();
    SpellCount = 0;
}

int BotInventory::GetUpgradeLevel(EInGameUpgradeType type) const
{
    const auto found = _upgradeLevels.find(type);
    return found == _upgradeLevels.end() ? 1 : found->second;
}

void BotInventory::AddUpgradeLevel(EInGameUpgradeType type)
{
    // An unrecorded upgrade reads as 1, so its first increase stores 2.
    SetUpgradeLevel(type, GetUpgradeLevel(type) + 1);
}

void BotInventory::SetUpgradeLevel(EInGameUpgradeType type, int level)
{
    if (level <= 0)
        return;
    _upgradeLevels[type] = level;
    // The copy goes one way: SetSpellSummonLevel changes the field without touching the recorded
    // upgrade.
    if (type == EInGameUpgradeType::UpgradeSummonLevel)
        SpellSummonLevel = level;
}

void BotInventory::ResetForNewGame(int64_t coin, int64_t magicStone)
{
    _spells.clear();
    // With no records left the summon upgrade reads as 1 again, matching the SpellSummonLevel set
    // below.
    _upgradeLevels.clear();
    Coin = coin;
    MagicStone = magicStone;
    SpellCount = 0;
    SpellSummonLevel = 1;
    SpellSummonCount = 0;
}

} // namespace Morvane::Template
