#pragma once

#include "game/tables/SpecRow.h"
#include "game/tables/enums/ECurrencyType.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"

#include <cstdint>
#include <optional>

namespace Morvane::Template {

class BotContext;
class UpgradeTargetSettings;
struct InGameCurrencyDefData;

/// The price of a slot's next level of one upgrade: the row of its current level and the currency it is paid in.
struct BotUpgradeStep {
    SpecRow<InGameUpgradeData> Cost;
    SpecRow<InGameCurrencyDefData> Currency;
};

/// The coin or magic stone a bot keeps back for an upgrade it is saving for.
struct BotSavingReserve {
    ECurrencyType Currency = ECurrencyType::None;
    int64_t Amount = 0;
};

/// Buys in-battle upgrade levels for a bot: reads the price of the next level, pays it in the ledger, sends the
/// upgrade with the new level and keeps the ledger's optimistic level honest against the verified frame.
class BotUpgradeHelper final {
public:
    /// Verified frames a sent upgrade may go unseen before the ledger gives the level up.
    static constexpr int PendingReflectTimeoutFrames = 60;

    /// None when a table, the level's row or its currency row is missing, or the level is past the table's top.
    static std::optional<BotUpgradeStep> TryGetNextUpgrade(const BotContext& context, EInGameUpgradeType type);
    /// The next level exists and the ledger holds its price plus the reserve.
    static bool CanAffordUpgrade(const BotContext& context, EInGameUpgradeType type, int64_t currencyReserve);
    static bool TryExecuteUpgrade(BotContext& context, EInGameUpgradeType type, int64_t currencyReserve);
    /// A recorded purchase: sent without a price test, then paid as far as the bot can.
    static bool TryExecuteReplayUpgrade(BotContext& context, EInGameUpgradeType type);
    static bool TryExecuteUpgradeCore(
        BotContext& context, EInGameUpgradeType type, int64_t currencyReserve, bool isReplay);
    /// Brings the ledger's level down to the verified frame's when a sent level has not shown within the timeout.
    static void ReseedLevelFromVerifiedFrame(BotContext& context, EInGameUpgradeType type);
    /// What to keep back, by the target's intensity at the current level, for the next level of the upgrade.
    static BotSavingReserve GetSavingReserve(
        const BotContext& context, EInGameUpgradeType type, const UpgradeTargetSettings* settings);
};

} // namespace Morvane::Template
