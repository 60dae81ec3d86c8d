/*
 * Wraps a local lockstep runner so that a test can send commands, advance single ticks, read the
 * verified frame and collect events. Construction starts the runner, adds both players and
 * simulates one tick, so events of that first tick are over before a Recorder can subscribe.
 */
#pragma once

#include "lockstep/LocalRunner.h"
#include "simulation/MatchDefinition.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/RuntimePlayer.h"

#include <gtest/gtest.h>
#include <memory>

/// A local match with two players (the second a bot unless told otherwise), stepped by hand.
struct Match {
    explicit Match(RuntimeConfig config = DefaultConfig(), bool check = false, bool secondIsBot = true)
    {
        Lockstep::LocalRunnerOptions options;
        options.CheckDeterminism = check;
        Runner = std::make_unique<Lockstep::LocalRunner>(
            std::make_shared<MatchDefinition>(), std::make_shared<RuntimeConfig>(std::move(config)), options);
        Runner->Start();
        Runner->AddPlayer(0, std::make_shared<RuntimePlayer>());
        auto bot = std::make_shared<RuntimePlayer>();
        bot->IsBot = secondIsBot;
        Runner->AddPlayer(1, bot);
        Runner->Tick();
    }

    static RuntimeConfig DefaultConfig()
    {
        RuntimeConfig config;
        // A fixed seed keeps runs repeatable.
        config.Seed = 1234;
        config.StartCoin = 100;
        config.StartMagicStone = 20;
        config.MaxLife = 10;
        return config;
    }

    // Queues the command without advancing the match; several sends can therefore share the next
    // tick. The assertion macro needs a function returning void.
    template <typename T> void Send(int32_t slot, const T& command)
    {
        ASSERT_EQ(Runner->Send(slot, command), Lockstep::SendResult::Sent);
    }
    /// Sends and simulates one tick.
    template <typename T> void Do(int32_t slot, const T& command)
    {
        Send(slot, command);
        Runner->Tick();
    }
    const MatchGlobals& G() const { return Globals(*Runner->Verified()); }
    const Lockstep::Frame& F() const { return *Runner->Verified(); }

    // Collects events of type E from now on. The callback holds its own reference to the list, so
    // the list stays valid whichever side lets go first.
    template <typename E> std::shared_ptr<std::vector<E>> Recorder()
    {
        auto events = std::make_shared<std::vector<E>>();
        _subscriptions.push_back(Runner->Events().Subscribe<E>([events](const E& e) { events->push_back(e); }));
        return events;
    }

    std::unique_ptr<Lockstep::LocalRunner> Runner;

private:
    // Keeps the recorders subscribed as long as the match lives. Declared after Runner, it is
    // destroyed before it, so the subscriptions end while the runner still exists.
    std::vector<Lockstep::Subscription> _subscriptions;
};
