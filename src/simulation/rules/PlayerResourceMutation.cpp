#include "simulation/rules/PlayerResourceMutation.h"

#include "simulation/events/FrameEvents.h"
#include "simulation/state/RuntimeConfig.h"

namespace {

template <typename T> T& SlotField(T& f0, T& f1, T& f2, T& f3, int32_t slot)
{
    switch (slot) {
    case 1:
        return f1;
    case 2:
        return f2;
    case 3:
        return f3;
    default:
        return f0;
    }
}

#define SLOT_FIELD(g, name, slot) SlotField(g.name##0, g.name##1, g.name##2, g.name##3, slot)

} // namespace

Fixed PlayerResourceMutation::ReadCoin(const Frame& frame, int32_t slot)
{
    auto& g = const_cast<MatchGlobals&>(Globals(frame));
    return SLOT_FIELD(g, PlayerCoin, slot);
}
Fixed PlayerResourceMutation::ReadMagicStone(const Frame& frame, int32_t slot)
{
    auto& g = const_cast<MatchGlobals&>(Globals(frame));
    return SLOT_FIELD(g, PlayerMagicStone, slot);
}
Fixed PlayerResourceMutation::ReadPvpBattlePoint(const Frame& frame, int32_t slot)
{
    auto& g = const_cast<MatchGlobals&>(Globals(frame));
    return SLOT_FIELD(g, PlayerPvpBattlePoint, slot);
}
int64_t PlayerResourceMutation::ReadDamage(const Frame& frame, int32_t slot)
{
    auto& g = const_cast<MatchGlobals&>(Globals(frame));
    return SLOT_FIELD(g, PlayerTotalDamage, slot);
}
int32_t PlayerResourceMutation::ReadSpellSummonCount(const Frame& frame, int32_t slot)
{
    auto& g = const_cast<MatchGlobals&>(Globals(frame));
    return SLOT_FIELD(g, SpellSummonCount, slot);
}
uint8_t PlayerResourceMutation::ReadSlotControlMode(const Frame& frame, int32_t slot)
{
    auto& g = const_cast<MatchGlobals&>(Globals(frame));
    return SLOT_FIELD(g, SlotControlMode, slot);
}
int32_t PlayerResourceMutation::ReadPendingBotTakeoverFrame(const Frame& frame, int32_t slot)
{
    auto& g = const_cast<MatchGlobals&>(Globals(frame));
    return SLOT_FIELD(g, PendingBotTakeoverFrame, slot);
}

void PlayerResourceMutation::WriteCoin(Frame& frame, int32_t slot, Fixed value)
{
    if (IsValidSlot(slot))
        SLOT_FIELD(Globals(frame), PlayerCoin, slot) = value;
}
void PlayerResourceMutation::WriteMagicStone(Frame& frame, int32_t slot, Fixed value)
{
    if (IsValidSlot(slot))
        SLOT_FIELD(Globals(frame), PlayerMagicStone, slot) = value;
}
void PlayerResourceMutation::WritePvpBattlePoint(Frame& frame, int32_t slot, Fixed value)
{
    if (IsValidSlot(slot))
        SLOT_FIELD(Globals(frame), PlayerPvpBattlePoint, slot) = value;
}
void PlayerResourceMutation::WriteDamage(Frame& frame, int32_t slot, int64_t value)
{
    if (IsValidSlot(slot))
        SLOT_FIELD(Globals(frame), PlayerTotalDamage, slot) = value;
}
void PlayerResourceMutation::WriteSpellSummonCount(Frame& frame, int32_t slot, int32_t value)
{
    if (IsValidSlot(slot))
        SLOT_FIELD(Globals(frame), SpellSummonCount, slot) = value;
}
void PlayerResourceMutation::WriteSlotControlMode(Frame& frame, int32_t slot, uint8_t value)
{
    if (IsValidSlot(slot))
        SLOT_FIELD(Globals(frame), SlotControlMode, slot) = value;
}
void PlayerResourceMutation::WritePendingBotTakeoverFrame(Frame& frame, int32_t slot, int32_t value)
{
    if (IsValidSlot(slot))
        SLOT_FIELD(Globals(frame), PendingBotTakeoverFrame, slot) = value;
}

void PlayerResourceMutation::AddCoin(Frame& frame, int32_t slot, Fixed amount, uint8_t source)
{
    if (!IsValidSlot(slot))
        return;
    Fixed& balance = SLOT_FIELD(Globals(frame), PlayerCoin, slot);
    balance += amount;
    FrameEvents(frame).PlayerCoinChanged(slot, balance.FloorToInt(), amount.FloorToInt(), source);
}
void PlayerResourceMutation::AddCoin(Frame& frame, int32_t slot, int64_t amount, uint8_t source)
{
    AddCoin(frame, slot, ToFp(amount), source);
}
void PlayerResourceMutation::AddMagicStone(Frame& frame, int32_t slot, Fixed amount)
{
    if (!IsValidSlot(slot))
        return;
    Fixed& balance = SLOT_FIELD(Globals(frame), PlayerMagicStone, slot);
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
    Fixed& balance = SLOT_FIELD(Globals(frame), PlayerPvpBattlePoint, slot);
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
    if (!IsValidSlot(slot) || amount < 1 || g.IsMatchEnded != 0)
        return;
    auto& total = SLOT_FIELD(g, PlayerTotalDamage, slot);
    total = int64_t(uint64_t(total) + uint64_t(amount));
}
void PlayerResourceMutation::MarkMatchEnded(Frame& frame)
{
    Globals(frame).IsMatchEnded = 1;
}

Fixed BpToFixed(int64_t bp)
{
    return Fixed::FromRaw(int64_t(uint64_t(bp) * 65536u + 9999u) / 10000);
}

bool PlayerResourceInit::InitializeSlotIfEmpty(Frame& frame, int32_t slot)
{
    if (!PlayerResourceMutation::IsValidSlot(slot))
        return false;
    const auto& config = frame.Config<RuntimeConfig>();
    if (PlayerResourceMutation::ReadCoin(frame, slot).FloorToInt() >= config.StartCoin)
        return false;
    PlayerResourceMutation::WriteCoin(frame, slot, Fixed::FromInt(config.StartCoin));
    PlayerResourceMutation::WriteMagicStone(frame, slot, Fixed::FromInt(config.StartMagicStone));
    PlayerResourceMutation::WritePvpBattlePoint(frame, slot, Fixed::FromInt(config.StartPvpBattlePoint));
    PlayerResourceMutation::WriteSlotControlMode(frame, slot, 0);
    return true;
}

void PlayerResourceInit::BroadcastSlot(Frame& frame, int32_t slot)
{
    FrameEvents events(frame);
    events.PlayerCoinChanged(slot, PlayerResourceMutation::ReadCoin(frame, slot).FloorToInt(), 0, 0);
    events.PlayerMagicStoneChanged(slot, PlayerResourceMutation::ReadMagicStone(frame, slot).FloorToInt(), 0);
    events.PlayerPvpBattlePointChanged(slot, PlayerResourceMutation::ReadPvpBattlePoint(frame, slot).FloorToInt(), 0);
}

void PlayerResourceInit::BroadcastAllSlots(Frame& frame)
{
    const int32_t slots = frame.Config<RuntimeConfig>().IsPvpMode ? 4 : 2;
    for (int32_t slot = 0; slot < slots; ++slot)
        BroadcastSlot(frame, slot);
}
