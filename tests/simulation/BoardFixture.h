/*
 * Builds a two-player match and leaves its frame inside an open tick, so that a test can call
 * rules straight on the frame and read the raised events back by type. Open simulates one tick to
 * add the players before it opens the next; Run closes the open tick, simulates and opens another.
 */
#pragma once

#include "lockstep/Simulator.h"
#include "simulation/MatchDefinition.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/RuntimePlayer.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

/// A match frame held open as if a tick were being simulated, so that rules can be called on it directly; the
/// events they raise collect in `events`.
struct BoardFixture : ::testing::Test {
    RuntimeConfig config = DefaultConfig();
    std::unique_ptr<Lockstep::Simulator> simulator;
    std::unique_ptr<Lockstep::Frame> frame;
    Lockstep::EventSink events;
    Lockstep::TickInput noInput;

    static RuntimeConfig DefaultConfig()
    {
        RuntimeConfig c;
        c.Seed = 99;
        c.StartCoin = 1000;
        c.StartMagicStone = 50;
        c.DefaultSummonCost = 100;
        c.SummonIncreaseCost = 10;
        return c;
    }

    void Open()
    {
        // The config is copied here, so a change to the member counts only when made before Open.
        simulator = std::make_unique<Lockstep::Simulator>(
            std::make_shared<MatchDefinition>(), std::make_shared<RuntimeConfig>(config));
        frame = std::make_unique<Lockstep::Frame>(simulator->CreateFrame());
        simulator->Initialize(*frame, nullptr);
        // One bit per player slot: 0b11 adds slots 0 and 1. It is cleared after the step so that
        // later ticks do not add them again.
        noInput.AddedPlayers = 0b11;
        simulator->SetPlayerData(0, std::make_shared<RuntimePlayer>());
        simulator->SetPlayerData(1, std::make_shared<RuntimePlayer>());
        simulator->Step(*frame, noInput, nullptr, false);
        noInput.AddedPlayers = 0;
        frame->BeginTick(noInput.Commands, &events, false);
    }
    void SetUp() override { Open(); }
    void TearDown() override { frame->EndTick(); }

    /// Simulates ticks with no commands; their events collect too.
    void Run(int ticks)
    {
        frame->EndTick();
        for (int i = 0; i < ticks; ++i)
            simulator->Step(*frame, noInput, &events, false);
        frame->BeginTick(noInput.Commands, &events, false);
    }

    MatchGlobals& G() { return Globals(*frame); }

    // Copies out the events of type E in the order raised, from everything collected since the
    // last Clear.
    template <typename E> std::vector<E> Raised() const
    {
        std::vector<E> found;
        for (size_t i = 0; i < events.Count(); ++i)
            if (const E* e = events.As<E>(i))
                found.push_back(*e);
        return found;
    }
};
