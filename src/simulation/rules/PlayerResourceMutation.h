#pragma once

#include "simulation/state/MatchGlobals.h"

/// Why a spend answer refused its request. A refusal for lack of funds reports 0, like an acceptance.
enum class ResourceSpendResolveReason : uint8_t { NONE = 0, INSUFFICIENT = 0, GATE = 1 };

/// The one access layer for per-slot coins, magic stones, battle points, damage, summon counts, control modes and
/// takeover ticks. Slots are zero-based 0..3. Reads of an invalid slot return slot 0's value, so callers validate
/// slots before reading; writes and additions to an invalid slot are ignored.
struct PlayerResourceMutation {
    static constexpr uint8_t SOURCE_NORMAL = 0;
    static constexpr uint8_t SOURCE_RELIC = 1;
    static constexpr uint8_t SOURCE_BOUNTY = 2;
    static constexpr int32_t MAX_SLOT_INDEX = 3;

    static bool IsValidSlot(int32_t slot) { return slot >= 0 && slot <= MAX_SLOT_INDEX; }
    static Fixed ToFp(int64_t n) { return Fixed::FromInt(n); }

    static Fixed ReadCoin(const Frame& frame, int32_t slot);
    static Fixed ReadMagicStone(const Frame& frame, int32_t slot);
    static Fixed ReadPvpBattlePoint(const Frame& frame, int32_t slot);
    static int64_t ReadDamage(const Frame& frame, int32_t slot);
    static int32_t ReadSpellSummonCount(const Frame& frame, int32_t slot);
    static uint8_t ReadSlotControlMode(const Frame& frame, int32_t slot);
    static int32_t ReadPendingBotTakeoverFrame(const Frame& frame, int32_t slot);

    static void WriteCoin(Frame& frame, int32_t slot, Fixed value);
    static void WriteMagicStone(Frame& frame, int32_t slot, Fixed value);
    static void WritePvpBattlePoint(Frame& frame, int32_t slot, Fixed value);
    static void WriteDamage(Frame& frame, int32_t slot, int64_t value);
    static void WriteSpellSummonCount(Frame& frame, int32_t slot, int32_t value);
    static void WriteSlotControlMode(Frame& frame, int32_t slot, uint8_t value);
    static void WritePendingBotTakeoverFrame(Frame& frame, int32_t slot, int32_t value);

    /// Balance += amount (no lower bound), then the coin event with the whole new balance and amount.
    static void AddCoin(Frame& frame, int32_t slot, Fixed amount, uint8_t source);
    static void AddCoin(Frame& frame, int32_t slot, int64_t amount, uint8_t source);
    static void AddMagicStone(Frame& frame, int32_t slot, Fixed amount);
    static void AddMagicStone(Frame& frame, int32_t slot, int64_t amount);
    static void AddPvpBattlePoint(Frame& frame, int32_t slot, Fixed amount);
    static void AddPvpBattlePoint(Frame& frame, int32_t slot, int64_t amount);
    /// Counts damage of at least 1 while the match runs; no event.
    static void AddDamage(Frame& frame, int32_t slot, int64_t amount);
    static void MarkMatchEnded(Frame& frame);
};

/// A non-negative basis-point amount (10000 = one unit) as a Fixed, rounded up: 1 bp is raw 7, 5000 bp one half.
Fixed BpToFixed(int64_t bp);

/// Start resources and their announcement.
struct PlayerResourceInit {
    /// For a slot whose whole coin is below the start coin: writes the start balances and human control.
    static bool InitializeSlotIfEmpty(Frame& frame, int32_t slot);
    static void BroadcastSlot(Frame& frame, int32_t slot);
    /// Slots 0 and 1, and in PvP also 2 and 3.
    static void BroadcastAllSlots(Frame& frame);
};
