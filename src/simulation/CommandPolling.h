#pragma once

#include "simulation/commands/FrameBatchCommand.h"

/// Finds a system's commands of this tick: for each player in player-number order, the player's command when it
/// is a T, and the T unit ops of a frame batch in list order. fn(player, command) returns true to stop the walk.
/// Types without a unit-op tag are never looked for inside a batch.
template <typename T, typename Fn> void ForEachCommandUntil(const Frame& frame, Fn&& fn)
{
    for (int32_t player = 0; player < frame.PlayerCount(); ++player) {
        const Lockstep::Command* command = frame.GetPlayerCommand(player);
        if (command == nullptr)
            continue;
        if (const T* own = command->As<T>()) {
            if (fn(player, *own))
                return;
            continue;
        }
        const FrameBatchCommand* batch = command->As<FrameBatchCommand>();
        if (batch == nullptr)
            continue;
        for (int32_t i = 0; i < batch->UnitOpCount && size_t(i) < batch->UnitOps.size(); ++i) {
            const Lockstep::Command* op = batch->UnitOps[size_t(i)].get();
            if (op == nullptr || FrameBatchCommand::GetUnitOpTag(op) == 0)
                continue;
            if (const T* inner = op->As<T>())
                if (fn(player, *inner))
                    return;
        }
    }
}

/// ForEachCommandUntil without stopping: fn(player, command).
template <typename T, typename Fn> void ForEachCommand(const Frame& frame, Fn&& fn)
{
    ForEachCommandUntil<T>(frame, [&](int32_t player, const T& command) {
        fn(player, command);
        return false;
    });
}
