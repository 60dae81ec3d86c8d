/*
 * Defines the state, commands, events and the one standard system that the runner and wire tests
 * share. `Game` registers the types with a schema and a command registry and creates the systems
 * for a match. On each tick `SpawnSystem` turns the players' commands into counters, keeps totals
 * in `Globals` and raises events, so a test can check the state and the events against each other.
 * Nothing in `SpawnSystem` is remembered between ticks; all of it lives in the frame.
 */
#pragma once

// A small game on top of the lockstep layer, enough to exercise frames, commands, events and runners.

#include "lockstep/FieldVisitor.h"
#include "lockstep/Frame.h"
#include "lockstep/GameDefinition.h"

#include <memory>
#include <vector>

namespace TestGame {

using namespace Lockstep;

struct Globals {
    int32_t Spawned = 0;
    Fixed Total;
    // Indexed by player number, so it needs at least as many entries as the frame has players.
    std::array<int32_t, 6> CommandsSeen {};
    int32_t Removed = 0;
    int32_t LastRemovedValue = 0;
    uint32_t LastDraw = 0;

    // The visitor learns of a field only through this list, so a new member has to be added here
    // as well. The names given here also appear in a desync error, as in `Globals.Spawned`.
    void Visit(FieldVisitor& v)
    {
        LOCKSTEP_FIELD(v, Spawned);
        LOCKSTEP_FIELD(v, Total);
        LOCKSTEP_FIELD(v, CommandsSeen);
        LOCKSTEP_FIELD(v, Removed);
        LOCKSTEP_FIELD(v, LastRemovedValue);
        LOCKSTEP_FIELD(v, LastDraw);
    }
};

struct Counter {
    // Each component type needs its own number, since `OnComponentRemoved` gets nothing else to
    // tell them apart.
    static constexpr int32_t Kind = 0;
    int32_t Value = 0;
    FixedVector2 Position;
    void Visit(FieldVisitor& v)
    {
        LOCKSTEP_FIELD(v, Value);
        LOCKSTEP_FIELD(v, Position);
    }
};

struct Tag {
    static constexpr int32_t Kind = 1;
    uint8_t Mark = 0;
    EntityHandle Other;
    void Visit(FieldVisitor& v)
    {
        LOCKSTEP_FIELD(v, Mark);
        LOCKSTEP_FIELD(v, Other);
    }
};

/// Spawns `Count` counters starting at `Value`; destroys every counter whose value is a multiple of `KillEvery`.
class SpawnCommand final : public CommandOf<SpawnCommand, 3> {
public:
    static constexpr const char* CommandName = "SpawnCommand";
    int32_t Count = 0;
    int32_t Value = 0;
    int32_t KillEvery = 0;
    // The simulation never reads this. It lets tests make a command as large as they like.
    std::optional<std::string> Note;
    // The same function writes and reads, so both directions share one field order.
    void Serialize(BitStream& s) override
    {
        // The limit bounds the count: -5 arrives as 0 and 1'000'000 as 64.
        s.SerializeCount(Count, 64);
        s.Serialize(Value);
        s.Serialize(KillEvery);
        s.Serialize(Note);
    }
};

struct EventSpawned {
    static constexpr int32_t EventId = 1;
    // Synced events are raised on verified ticks only, so a handler never sees one that a rollback
    // takes back.
    static constexpr bool Synced = true;
    EntityHandle Entity;
    int32_t Value;
};

struct EventHit {
    static constexpr int32_t EventId = 2;
    // Not synced, so it may already show on a predicted tick, and the verified tick then delivers
    // only what is new.
    static constexpr bool Synced = false;
    int32_t Value;
};

struct EventStarted {
    static constexpr int32_t EventId = 3;
    static constexpr bool Synced = true;
    int32_t Seed;
};

class Config final : public SessionConfig {
public:
    int32_t Seed = 7;
    int32_t RandomSeed() const override { return Seed; }
};

class Player final : public PlayerData {
public:
    int32_t Level = 0;
};

class SpawnSystem final : public System {
public:
    const char* Name() const override { return "SpawnSystem"; }
    void OnInit(Frame& f) override { f.Raise(EventStarted { f.Config<Config>().Seed }); }
    void Update(Frame& f) override
    {
        auto& g = f.Globals<Globals>();
        // One number is drawn on every tick, with or without commands, and stored in the state, so
        // a generator that runs differently on one machine shows up there.
        g.LastDraw = f.Random().NextUInt32();
        // Players are handled in ascending order, which fixes the order of entities and events for
        // everyone.
        for (int32_t p = 0; p < f.PlayerCount(); ++p) {
            const auto* command = f.GetPlayerCommand(p) ? f.GetPlayerCommand(p)->As<SpawnCommand>() : nullptr;
            if (command == nullptr)
                continue;
            ++g.CommandsSeen[size_t(p)];
            for (int32_t i = 0; i < command->Count; ++i) {
                const auto e = f.Create();
                f.Add(e, Counter { command->Value + i, { Fixed::FromInt(i), Fixed::FromInt(p) } });
                // Every other counter also gets a tag that points to its own entity: a count of 5
                // tags i = 0, 2 and 4.
                if (i % 2 == 0)
                    f.Add(e, Tag { uint8_t(i), e });
                ++g.Spawned;
                f.Raise(EventSpawned { e, command->Value + i });
            }
            // The test for a positive value also keeps the modulo below from dividing by zero. It
            // runs after the spawning, so a command can destroy its own counters: values 4 to 6
            // with 3 lose the 6.
            if (command->KillEvery > 0)
                f.ForEach<Counter>([&](EntityHandle e, Counter& c) {
                    if (c.Value % command->KillEvery == 0)
                        f.Destroy(e);
                });
        }
        f.ForEach<Counter>([&](EntityHandle, Counter& c) {
            g.Total += Fixed::FromInt(c.Value) * Fixed::Half();
            f.Raise(EventHit { c.Value });
        });
    }
    void OnComponentRemoved(Frame& f, EntityHandle e, int32_t kind) override
    {
        // A tagged counter loses two components when destroyed; only the counter may be counted.
        if (kind != Counter::Kind)
            return;
        auto& g = f.Globals<Globals>();
        ++g.Removed;
        // Read without a null check, so the callback has to come while the component can still be
        // reached.
        g.LastRemovedValue = f.TryGet<Counter>(e)->Value;
    }
};

class Game final : public GameDefinition {
public:
    Game()
    {
        _schema.SetGlobals<Globals>("Globals");
        _schema.AddComponent<Counter>("Counter");
        _schema.AddComponent<Tag>("Tag");
        _commands.Register<SpawnCommand>();
    }
    const StateSchema& Schema() const override { return _schema; }
    const CommandRegistry& Commands() const override { return _commands; }
    std::vector<std::unique_ptr<System>> CreateSystems(const SessionConfig&) const override
    {
        std::vector<std::unique_ptr<System>> systems;
        systems.push_back(std::make_unique<SpawnSystem>());
        // The entries are factories, so every call gets systems of its own and two matches share
        // no instance. They run after `SpawnSystem` and see its changes of the same tick.
        for (auto& extra : ExtraSystems)
            systems.push_back(extra());
        return systems;
    }
    std::vector<std::function<std::unique_ptr<System>()>> ExtraSystems;

private:
    StateSchema _schema;
    CommandRegistry _commands;
};

} // namespace TestGame
