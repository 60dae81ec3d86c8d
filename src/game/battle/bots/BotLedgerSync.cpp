/*
 * Moves coin, magic stones, upgrade levels and spells from the simulation frame into the bot's own
 * ledger. CreateSeededInventory builds a ledger once, from preset balances, the match
 * configuration or the live balances, and accepts a predicted frame. SyncFromSim later corrects
 * that ledger and reads verified frames only. Both find the bot's spells by scanning the spell
 * slot components for its player number.
 */
#include "game/battle/bots/BotLedgerSync.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "lockstep/Frame.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/SpellSlotComponent.h"

#include <cstdlib>

namespace Morvane::Template {

BotInventory BotLedgerSync::CreateSeededInventory(int64_t presetCoin, int64_t presetMagicStone, bool seedFromSim) const
{
    int64_t coin = presetCoin;
    int64_t stones = presetMagicStone;
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    // The configured starting balances replace the presets only when both are below 1. Presets of
    // 500 and 0 stay as they are, so the stones then start at 0.
    if (presetCoin < 1 && presetMagicStone < 1 && frame)
        if (const auto* config = dynamic_cast<const RuntimeConfig*>(&frame->Config())) {
            coin = config->StartCoin;
            stones = config->StartMagicStone;
        }
    if (seedFromSim && _botPlayerIndex >= 0 && frame) {
        // Raw carries 16 fractional bits, so the shift keeps whole units: 100.5 is stored as
        // 6586368 and becomes 100.
        coin = PlayerResourceMutation::ReadCoin(*frame, _botPlayerIndex).Raw >> 16;
        stones = PlayerResourceMutation::ReadMagicStone(*frame, _botPlayerIndex).Raw >> 16;
    }
    BotInventory inventory;
    inventory.ResetForNewGame(coin, stones);
    if (!frame)
        return inventory;
    for (int type = 1; type <= 7; ++type)
        inventory.SetUpgradeLevel(
            static_cast<EInGameUpgradeType>(type), GetInGameUpgradeLevel(*frame, _botPlayerIndex, type));
    frame->ForEach<SpellSlotComponent>([&](Lockstep::EntityHandle, const SpellSlotComponent& slot) {
        // Spell slots number players from one while the bot's index starts at zero, so bot 1 owns
        // the slots marked 2.
        if (slot.PlayerIndex != _botPlayerIndex + 1)
            return;
        for (int i = 0; i < slot.Count; ++i) {
            inventory.AddSpell(slot.SpellIndex, slot.SkillIndex);
            inventory.IncrementSpellSummonCount();
        }
    });
    return inventory;
}

void BotLedgerSync::SyncFromSim(BotInventory& inventory)
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    if (!frame)
        return;
    inventory.SetSpellSummonCount(PlayerResourceMutation::ReadSpellSummonCount(*frame, _botPlayerIndex));
    const int64_t coin = PlayerResourceMutation::ReadCoin(*frame, _botPlayerIndex).Raw >> 16;
    // The balance is only ever raised here. A simulation value below the ledger's is ignored.
    if (coin > inventory.Coin)
        inventory.Coin = coin;
    const int64_t stones = PlayerResourceMutation::ReadMagicStone(*frame, _botPlayerIndex).Raw >> 16;
    if (stones > inventory.MagicStone)
        inventory.MagicStone = stones;

    _spellResyncBuffer.clear();
    frame->ForEach<SpellSlotComponent>([&](Lockstep::EntityHandle, const SpellSlotComponent& slot) {
        if (slot.PlayerIndex == _botPlayerIndex + 1)
            for (int i = 0; i < slot.Count; ++i)
                _spellResyncBuffer.emplace_back(slot.SpellIndex, slot.SkillIndex);
    });
    const int total = static_cast<int>(_spellResyncBuffer.size());
    // Only the totals are compared: 7 copies against 6 is left alone, 8 against 6 rebuilds the
    // whole list.
    if (std::abs(total - inventory.SpellCount) < SPELL_RESYNC_DRIFT_THRESHOLD)
        return;
    inventory.ClearSpells();
    for (const auto& [spell, skill] : _spellResyncBuffer)
        inventory.AddSpell(spell, skill);
}

} // namespace Morvane::Template
