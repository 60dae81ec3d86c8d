#pragma once

#include "game/battle/bots/BotInventory.h"

#include <utility>
#include <vector>

namespace Morvane::Template {

/// Keeps the bot's ledger honest against the simulation: seeds it when the bot starts and, every decision tick,
/// raises the balances to the simulation's, takes its summon count and rebuilds the spells once they drifted by two
/// copies or more (one copy may be in flight).
class BotLedgerSync final {
public:
    static constexpr int SPELL_RESYNC_DRIFT_THRESHOLD = 2;

    explicit BotLedgerSync(int botPlayerIndex)
        : _botPlayerIndex(botPlayerIndex)
    {
    }

    BotInventory CreateSeededInventory(int64_t presetCoin, int64_t presetMagicStone, bool seedFromSim) const;
    void SyncFromSim(BotInventory& inventory);

private:
    int _botPlayerIndex;
    std::vector<std::pair<int, int>> _spellResyncBuffer;
};

} // namespace Morvane::Template
