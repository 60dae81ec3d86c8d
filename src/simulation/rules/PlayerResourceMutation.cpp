/*
 * Reads and changes the per-slot balances and counters of the match, which MatchGlobals keeps as
 * four separate members per value. Tables of member pointers turn a slot number into the right
 * member. Write methods set a value silently, while the Add methods for coins, magic stones and
 * battle points also raise a change event. PlayerResourceInit builds on these to fill a slot with
 * its starting values and then to announce them, as two separate calls.
 */
#include "simulation/rules/PlayerResourceMutation.h"

#include "simulation/events/FrameEvents.h"
#include "simulation/state/RuntimeConfig.h"

#include <array>
#include <type_traits>

namespace {

/// One per-slot field of the match record: its four members, by zero-based slot.
template <typename T> using SlotFields = std::array<T MatchGlobals::*, 4>;

// In each of these tables the position is the slot number, so the members must stay in slot order.
constexpr SlotFields<Fixed> Coin { &MatchGlobals::PlayerCoin0, &MatchGlobals::PlayerCoin1, &MatchGlobals::PlayerCoin2,
    &MatchGlobals::PlayerCoin3 };
constexpr SlotFields<Fixed> MagicStone { &MatchGlobals::PlayerMagicStone0, &MatchGlobals::PlayerMagicStone1,
    &MatchGlobals::PlayerMagicStone2, &MatchGlobals::PlayerMagicStone3 };
constexpr SlotFields<Fixed> PvpBattlePoint { &MatchGlobals::PlayerPvpBattlePoint0, &MatchGlobals::PlayerPvpBattlePoint1,
    &MatchGlobals::PlayerPvpBattlePoint2, &MatchGlobals::PlayerPvpBattlePoint3 };
constexpr SlotFields<int64_t> Damage { &MatchGlobals::PlayerTotalDamage0, &MatchGlobals::PlayerTotalDamage1,
    &MatchGlobals::PlayerTotalDamage2, &MatchGlobals::PlayerTotalDamage3 };
constexpr SlotFields<int32_t> SpellSummonCount { &MatchGlobals::SpellSummonCount0, &MatchGlobals::SpellSummonCount1,
    &MatchGlobals::SpellSummonCount2, &MatchGlobals::SpellSummonCount3 };
constexpr SlotFields<uint8_t> SlotControlMode { &MatchGlobals::SlotControlMode0, &MatchGlobals::SlotControlMode1,
    &MatchGlobals::SlotControlMode2, &MatchGlobals::SlotControlMode3 };
constexpr SlotFields<int32_t> PendingBotTakeoverFrame { &MatchGlobals::PendingBotTakeoverFrame0,
    &MatchGlobals::PendingBotTakeoverFrame1, &MatchGlobals::PendingBotTakeoverFrame2,
    &MatchGlobals::PendingBotTakeoverFrame3 };

/// The slot's member; an invalid slot reads slot 0's.
template <typename G, typename T> auto& Field(G& globals, const SlotFields<T>& fields, int32_t slot)
{
    // The fallback keeps the index in range, but it makes a write to an invalid slot land in slot
    // 0. Code that changes a value must therefore check the slot first, as Write and the Add
    // methods do. G may be const, so the same function serves readers and writers.
    return globals.*fields[PlayerResourceMutation::IsValidSlot(slot) ? size_t(slot) : 0];
}

// T comes from the table alone, and the value is converted to it. An invalid slot is ignored.
template <typename T> void Write(Frame& frame, const SlotFields<T>& fields, int32_t slot, std::type_identity_t<T> value)
{
    if (PlayerResourceMutation::IsValidSlot(slot))
        Field(Globals(frame), fields, slot) = value;
}

} // namespace

// Balances keep their fraction; callers floor them where whole units count.
Fixed PlayerResourceMutation::ReadCoin(const Frame& frame, int32_t slot)
{
    return Field(Globals(frame), Coin, slot);
}
Fixed PlayerResourceMutation::ReadMagicStone(const Frame& frame, int32_t slot)
{
    return Field(Globals(frame), MagicStone, slot);
}
Fixed PlayerResourceMutation::ReadPvpBattlePoint(const Frame& frame, int32_t slot)
{
    return Field(Globals(frame), PvpBattlePoint, slot);
}
int64_t PlayerResourceMutation::ReadDamage(const Frame& frame, int32_t slot)
{
    return Field(Globals(frame), Damage, slot);
}
int32_t PlayerResourceMutation::ReadSpellSummonCount(const Frame& frame, int32_t slot)
{
    return Field(Globals(frame), SpellSummonCount, slot);
}
uint8_t PlayerResourceMutation::ReadSlotControlMode(const Frame& frame, int32_t slot)
{
    return Field(Globals(frame), SlotControlMode, slot);
}
int32_t PlayerResourceMutation::ReadPendingBotTakeoverFrame(const Frame& frame, int32_t slot)
{
    return Field(Globals(frame), PendingBotTakeoverFrame, slot);
}

// No event is raised, so listeners learn of the new value only from a later Add or BroadcastSlot.
void PlayerResourceMutation::WriteCoin(Frame& frame, int32_t slot, Fixed value)
{
    Write(frame, Coin, slot, value);
}
void PlayerResourceMutation::WriteMagicStone(Frame& frame, int32_t slot, Fixed value)
{
    Write(frame, MagicStone, slot, value);
}
void PlayerResourceMutation::WritePvpBattlePoint(Frame& frame, int32_t slot, Fixed value)
{
    Write(frame, PvpBattlePoint, slot, value);
}
void PlayerResourceMutation::WriteDamage(Frame& frame, int32_t slot, int64_t value)
{
    Write(frame, Damage, slot, value);
}
void PlayerResourceMutation::WriteSpellSummonCount(Frame& frame, int32_t slot, int32_t value)
{
    Write(frame, SpellSummonCount, slot, value);
}
void PlayerResourceMutation::WriteSlotControlMode(Frame& frame, int32_t slot, uint8_t value)
{
    Write(frame, SlotControlMode, slot, value);
}
void PlayerResourceMutation::WritePendingBotTakeoverFrame(Frame& frame, int32_t slot, int32_t value)
{
    Write(frame, PendingBotTakeoverFrame, slot, value);
}

// A negative amount spends. Nothing here stops the balance from going below zero, so the caller
// must compare it with the price first.
void PlayerResourceMutation::AddCoin(Frame& frame, int32_t slot, Fixed amount, uint8_t source)
{
    if (!IsValidSlot(slot))
        return;
    Fixed& balance = Field(Globals(frame), Coin, slot);
    balance += amount;
    // Balance and change are floored separately: 1.5 plus 0.7 reports a balance of 2 and a change
    // of 0. Adding up the reported changes therefore does not give the balance.
    FrameEvents(frame).PlayerCoinChanged(slot, balance.FloorToInt(), amount.FloorToInt(), source);
}
// Goes through the fixed-point overload, so the slot check and the event are the same.
void PlayerResourceMutation::AddCoin(Frame& frame, int32_t slot, int64_t amount, uint8_t source)
{
    AddCoin(frame, slot, ToFp(amount), source);
}
// LockedSpellGrantLogic charges its cost here with a negative amount, after checking the balance.
void PlayerResourceMutation::AddMagicStone(Frame& frame, int32_t slot, Fixed amount)
{
    if (!IsValidSlot(slot))
        return;
    Fixed& balance = Field(Globals(frame), MagicStone, slot);
    balance += amount;
    FrameEvents(frame).PlayerMagicStoneChanged(slot, balance.FloorToInt(), amount.FloorToInt());
}
void PlayerResourceMutation::AddMagicStone(Frame& frame, int32_t slot, int64_t amount)
{
    AddMagicStone(frame, slot, ToFp(amount));
}
void PlayerResourceMutation::AddPvpBattlePoint(Frame& frame, int32_t slot, Fixed amount)
{
    if (!IsValidSlot(slot))
        return;
    Fixed& balance = Field(Globals(frame), PvpBattlePoint, slot);
    balance += amount;
    FrameEvents(frame).PlayerPvpBattlePointChanged(slot, balance.FloorToInt(), amount.FloorToInt());
}
void PlayerResourceMutation::AddPvpBattlePoint(Frame& frame, int32_t slot, int64_t amount)
{
    AddPvpBattlePoint(frame, slot, ToFp(amount));
}
void PlayerResourceMutation::AddDamage(Frame& frame, int32_t slot, int64_t amount)
{
    auto& g = Globals(frame);
    // Damage dealt after the match has ended is not counted, which keeps the totals as they stood
    // at the end.
    if (!IsValidSlot(slot) || amount < 1 || g.IsMatchEnded != 0)
        return;
    auto& total = Field(g, Damage, slot);
    // Adding as unsigned makes an overflow wrap instead of being undefined behaviour.
    total = int64_t(uint64_t(total) + uint64_t(amount));
}
// From here on AddDamage and PlayerLifeUtility::ApplyLifeDamage do nothing. Setting it twice is
// harmless.
void PlayerResourceMutation::MarkMatchEnded(Frame& frame)
{
    Globals(frame).IsMatchEnded = 1;
}

// 10000 bp make 1.0, and fractions of a raw unit round up: 2500 gives exactly 16384 raw, while 1
// gives 75535 / 10000 = 7 raw instead of 6.55. Small positive values thus never vanish.
Fixed BpToFixed(int64_t bp)
{
    return Fixed::FromRaw(int64_t(uint64_t(bp) * 65536u + 9999u) / 10000);
}

bool PlayerResourceInit::InitializeSlotIfEmpty(Frame& frame, int32_t slot)
{
    if (!PlayerResourceMutation::IsValidSlot(slot))
        return false;
    const auto& config = frame.Config<RuntimeConfig>();
    // Coins alone decide whether the slot counts as filled. With a StartCoin of 100, a balance of
    // 99.5 floors to 99 and every value below is set anew, so this belongs before any coins are
    // spent.
    if (PlayerResourceMutation::ReadCoin(frame, slot).FloorToInt() >= config.StartCoin)
        return false;
    PlayerResourceMutation::WriteCoin(frame, slot, Fixed::FromInt(config.StartCoin));
    PlayerResourceMutation::WriteMagicStone(frame, slot, Fixed::FromInt(config.StartMagicStone));
    PlayerResourceMutation::WritePvpBattlePoint(frame, slot, Fixed::FromInt(config.StartPvpBattlePoint));
    PlayerResourceMutation::WriteSlotControlMode(frame, slot, 0);
    return true;
}

// Sends the current balances with a change of 0, so listeners can take them over without seeing a
// gain. The slot must be valid: the readers would return slot 0's balances for any other number.
void PlayerResourceInit::BroadcastSlot(Frame& frame, int32_t slot)
{
    FrameEvents events(frame);
    events.PlayerCoinChanged(slot, PlayerResourceMutation::ReadCoin(frame, slot).FloorToInt(), 0, 0);
    events.PlayerMagicStoneChanged(slot, PlayerResourceMutation::ReadMagicStone(frame, slot).FloorToInt(), 0);
    events.PlayerPvpBattlePointChanged(slot, PlayerResourceMutation::ReadPvpBattlePoint(frame, slot).FloorToInt(), 0);
}

void PlayerResourceInit::BroadcastAllSlots(Frame& frame)
{
    // Outside PvP only slots 0 and 1 are announced.
    const int32_t slots = frame.Config<RuntimeConfig>().IsPvpMode ? 4 : 2;
    for (int32_t slot = 0; slot < slots; ++slot)
        BroadcastSlot(frame, slot);
}
