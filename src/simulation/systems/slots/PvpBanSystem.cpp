/*
 * Takes one ban list per match through two stages held in the match globals: pending once a
 * command arrives, applied once the intro's last frame is reached. OnInit must run first, because
 * Update reads the flags and the end frame it sets. After the ban is applied, Update returns at
 * once.
 */
#include "simulation/systems/slots/PvpBanSystem.h"

#include "simulation/commands/PvpApplyBanCommand.h"
#include "simulation/events/FrameEvents.h"
#include "simulation/rules/SlotRules.h"
#include "simulation/state/MatchGlobals.h"

void PvpBanSystem::OnInit(Frame& frame)
{
    auto& g = Globals(frame);
    // A negative entry means no hero; ApplyPendingBan counts the entries from 0 up.
    g.PvpBannedHeroes.fill(-1);
    g.PvpPendingBannedHeroes.fill(-1);
    g.PvpBanApplied = 0;
    g.PvpBanPending = 0;
    g.PvpCountdownStarted = 0;
    g.PvpIntroEndFrame = frame.Number() + PvpIntroTiming::HoldTicks;
}

void PvpBanSystem::ApplyPendingBan(Frame& frame)
{
    auto& g = Globals(frame);
    int32_t count = 0;
    for (size_t i = 0; i < g.PvpBannedHeroes.size(); ++i) {
        g.PvpBannedHeroes[i] = g.PvpPendingBannedHeroes[i];
        count += g.PvpBannedHeroes[i] >= 0 ? 1 : 0;
    }
    g.PvpBanApplied = 1;
    g.PvpBanPending = 0;
    FrameEvents(frame).PvpBanAppliedEvent(count);
}

void PvpBanSystem::Update(Frame& frame)
{
    auto& g = Globals(frame);
    if (g.PvpBanApplied != 0)
        return;
    if (g.PvpBanPending == 0) {
        // When several players send a ban in the same frame, the lowest player index wins.
        for (int32_t player = 0; player < frame.PlayerCount(); ++player) {
            const auto* base = frame.GetPlayerCommand(player);
            const auto* command = base != nullptr ? base->As<PvpApplyBanCommand>() : nullptr;
            if (command == nullptr)
                continue;
            g.PvpPendingBannedHeroes = command->BannedHeroes;
            g.PvpBanPending = 1;
            break;
        }
    }
    // Checked after polling, so a ban that arrives past the intro applies in the same update.
    if (g.PvpBanPending != 0 && frame.Number() >= g.PvpIntroEndFrame)
        ApplyPendingBan(frame);
}
