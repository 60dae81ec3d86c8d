#pragma once

#include "simulation/SimulationTypes.h"

/// Which slot a command may act for when a client plays a bot slot besides its own. p is the sender's zero-based
/// player number, which is also its own slot.
struct BotProxySlotRule {
    /// actorLane < 0: p. In PvP: the actor-lane rule. Otherwise actorLane when it is below the player count and that
    /// slot is bot-controlled or joined as a bot; else -1.
    static int32_t ResolveTargetSlot(const Frame& frame, int32_t p, int32_t actorLane);
    /// ResolveTargetSlot, except that an explicit request never resolves to a slot whose player joined as a human.
    static int32_t ResolveBotOwnedSlot(const Frame& frame, int32_t p, int32_t actorLane);
};

/// The PvP predicates that later systems ask.
struct PvpMatchUtility {
    /// The actor-lane rule: the declared lane (or p when negative); in PvP -1 unless it is 0..3, is p or
    /// bot-controlled, and is not settled.
    static int32_t ResolveActorLane(const Frame& frame, int32_t p, int32_t declaredLane);
    static bool IsLaneSettled(const Frame& frame, int32_t lane);
    /// In PvP, whether the lane is settled; never outside PvP.
    static bool IsInputBlocked(const Frame& frame, int32_t lane);
    static bool IsHeroBanned(const Frame& frame, int32_t heroIndex);
    /// In PvP, hero summons wait for the first wave countdown.
    static bool IsSummonHeld(const Frame& frame);
};

/// The game clock: every simulation timer advances by the tick's time times the game speed.
struct GameTimeUtility {
    static Fixed GetScaledDeltaTime(const Frame& frame);
};

/// The PvP intro: 150 ticks from the first tick, at the assumed 30 ticks per second.
struct PvpIntroTiming {
    static constexpr int32_t TicksPerSecond = 30;
    static constexpr int32_t HoldTicks = 150;
};

struct PvpBanRule {
    static constexpr int32_t BanCount = 3;
};
