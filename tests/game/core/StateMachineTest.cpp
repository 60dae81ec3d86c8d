/*
 * Tests the state machine and the enum helpers without a scene. Unit's states write their calls
 * into a log that the unit owns, next to the change events, so one list shows the exact order of
 * exit, enter and report. Counter's states keep nothing themselves and work on the owner they are
 * given, which lets two machines use the same state objects. The enum tests step through small
 * enums whose values are chosen to show sorting, aliases and values without a name.
 */
#include "game/core/patterns/StateMachine.h"

#include "engine/base/Object.h"
#include "game/core/util/EnumExtension.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Template {

enum class EStep : uint32_t { A = 0, B = 1, C = 2 };
ENUM_NAMES(EStep, A, B, C)
enum class EOdd : uint32_t { High = 0xFFFFFFFF, Low = 5, Alias = 5 };
// High would be -1 and sort first if it were read as a signed number. Alias has the same value as
// Low, so the two can be told apart only by their place in the list.
ENUM_NAMES(EOdd, High, Low, Alias)
enum class EOne : int32_t { Only = 3 };
ENUM_NAMES(EOne, Only)

namespace {

class Unit;
// A plain interface that is not a state, for asking the machine about a state by something other
// than its own class.
class IMoving {
public:
    virtual ~IMoving() = default;
};

// Logs its calls under its name. It holds the log by reference, so the log has to outlive the
// state.
class Recorded : public IState<Unit> {
public:
    Recorded(std::string name, std::vector<std::string>& log)
        : name(std::move(name))
        , log(log)
    {
    }
    void Enter(Unit& owner) override;
    void Update(Unit&) override { log.push_back(name + ".Update"); }
    void Exit(Unit&) override { log.push_back(name + ".Exit"); }
    std::string name;
    std::vector<std::string>& log;
};

class Spawn final : public Recorded {
public:
    using Recorded::Recorded;
};
class Idle final : public Recorded {
public:
    using Recorded::Recorded;
};
class Moving final : public Recorded, public IMoving {
public:
    using Recorded::Recorded;
};

// Owns the log and the machine whose states write to it, and adds a line for every change the
// machine reports.
class Unit final : public Engine::Object {
public:
    Unit()
        : machine(*this)
    {
        machine.OnStateChanged.Subscribe(this, &Unit::Changed);
    }
    void Changed(IState<Unit>* const& previous, IState<Unit>* const& current)
    {
        // The cast is unchecked, so every state added to this machine has to derive from Recorded.
        // The state is null before the first change.
        const auto name = [](IState<Unit>* state) { return state ? static_cast<Recorded*>(state)->name : "none"; };
        log.push_back("changed " + name(previous) + ">" + name(current));
    }
    // Declared before the machine, so it is destroyed after it and the states never hold a
    // dangling log.
    std::vector<std::string> log;
    StateMachine<Unit> machine;
};

// Defined down here because it needs the complete Unit.
void Recorded::Enter(Unit& owner)
{
    log.push_back(name + ".Enter");
    // The spawn state hands over to idle from inside its own entry.
    if (name == "spawn")
        owner.machine.ChangeState<Idle>();
}

TEST(StateMachineTest, ChangesExitEnterAndReportAndAnInnerChangeCompletesFirst)
{
    auto unit = Engine::New<Unit>();
    auto& log = unit->log;
    auto& machine = unit->machine;
    machine.Update(); // no state: nothing
    EXPECT_FALSE(machine.IsInState<Idle>());
    machine.AddState(std::make_shared<Spawn>("spawn", log));
    machine.AddState(std::make_shared<Idle>("idle", log));
    machine.AddState(std::make_shared<Moving>("moving", log));

    machine.ChangeState<Moving>();
    // Changing to the state that is already current is a full change: it exits, enters again and
    // is reported.
    machine.ChangeState<Moving>();
    machine.ChangeState<Spawn>();
    // Spawn changes to idle inside its Enter, so "spawn>idle" is reported before the outer change
    // finishes. The outer report then names the state that is current by that time, hence
    // "moving>idle" and not "moving>spawn".
    EXPECT_EQ(log,
        (std::vector<std::string> { "moving.Enter", "changed none>moving", "moving.Exit", "moving.Enter",
            "changed moving>moving", "moving.Exit", "spawn.Enter", "spawn.Exit", "idle.Enter", "changed spawn>idle",
            "changed moving>idle" }));

    log.clear();
    // ChangeState looks up the exact class a state was added as, so a base or an interface finds
    // nothing and the current state stays. IsInState below does accept bases and interfaces.
    machine.ChangeState<IMoving>(); // not registered under an interface
    machine.ChangeState<Recorded>();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(machine.IsInState<Idle>());
    EXPECT_TRUE(machine.IsInState<Recorded>());
    machine.ChangeState<Moving>();
    EXPECT_TRUE(machine.IsInState<IMoving>());

    // A replacement is entered by later changes; the current one stays until then.
    machine.AddState(std::make_shared<Moving>("moving2", log));
    log.clear();
    // Adding moving2 has not touched the running state: the first moving gets this update and the
    // exit, and moving2 comes in with the change.
    machine.Update();
    machine.ChangeState<Moving>();
    EXPECT_EQ(
        log, (std::vector<std::string> { "moving.Update", "moving.Exit", "moving2.Enter", "changed moving>moving2" }));
}

/// Keeps nothing of its own: what it does goes to the owner it is handed.
class Counter;
class Counting final : public IState<Counter> {
public:
    void Enter(Counter& owner) override;
    void Update(Counter& owner) override;
    void Exit(Counter&) override { }
};
// Does nothing, so updates after a change to it leave the owner's counters as they were.
class Resting final : public IState<Counter> {
public:
    void Enter(Counter&) override { }
    void Update(Counter&) override { }
    void Exit(Counter&) override { }
};
class Counter final : public Engine::Object {
public:
    Counter()
        : machine(*this)
    {
        // No object is passed in: the machine gets the one instance that other machines use too,
        // so such a state must not keep anything about an owner.
        machine.AddSharedState<Counting>();
        machine.AddSharedState<Resting>();
    }
    int entered = 0;
    int updated = 0;
    StateMachine<Counter> machine;
};
void Counting::Enter(Counter& owner) { ++owner.entered; }
void Counting::Update(Counter& owner) { ++owner.updated; }

TEST(StateMachineTest, MachinesSharingAStateEachStepTheirOwnOwnerAndChangeAlone)
{
    auto first = Engine::New<Counter>();
    auto second = Engine::New<Counter>();
    first->machine.ChangeState<Counting>();
    second->machine.ChangeState<Counting>();
    EXPECT_EQ(first->machine.CurrentState(), second->machine.CurrentState()) << "one object for both";
    first->machine.Update();
    first->machine.Update();
    second->machine.Update();
    second->machine.ChangeState<Resting>();
    second->machine.Update();
    first->machine.Update();
    // First is updated twice and then once more after second has changed, which makes 3. Second
    // counts one update; its later one goes to Resting.
    EXPECT_EQ(first->entered, 1);
    EXPECT_EQ(first->updated, 3);
    EXPECT_EQ(second->entered, 1);
    EXPECT_EQ(second->updated, 1);
    EXPECT_TRUE(first->machine.IsInState<Counting>());
    EXPECT_TRUE(second->machine.IsInState<Resting>());
}

TEST(EnumExtensionTest, StepsByValueOrderWithOrWithoutWrapping)
{
    using Util::EnumExtension;
    // One start value with the four expected steps: forward and back, each first stopping at the
    // end and then wrapping round.
    struct Case {
        EStep from;
        EStep next;
        EStep nextWrapped;
        EStep previous;
        EStep previousWrapped;
    };
    // At the ends A stays A going back and C stays C going forward unless wrapping is on. The
    // value 7 is no member, and every step from it lands on the first one, A.
    for (const Case c : {
             Case { EStep::A, EStep::B, EStep::B, EStep::A, EStep::C },
             Case { EStep::B, EStep::C, EStep::C, EStep::A, EStep::A },
             Case { EStep::C, EStep::C, EStep::A, EStep::B, EStep::B },
             Case { static_cast<EStep>(7), EStep::A, EStep::A, EStep::A, EStep::A },
         }) {
        EXPECT_EQ(EnumExtension::GetNext(c.from), c.next);
        EXPECT_EQ(EnumExtension::GetNext(c.from, true), c.nextWrapped);
        EXPECT_EQ(EnumExtension::GetPrev(c.from), c.previous);
        EXPECT_EQ(EnumExtension::GetPrev(c.from, true), c.previousWrapped);
    }
    // With a single member every step leads back to it.
    EXPECT_EQ(EnumExtension::GetNext(EOne::Only, true), EOne::Only);
    EXPECT_EQ(EnumExtension::GetPrev(EOne::Only), EOne::Only);

    // Sorted by value as unsigned numbers, aliases counted apart.
    EXPECT_EQ(EnumExtension::GetEnumValues<EOdd>(), (std::vector<EOdd> { EOdd::Low, EOdd::Alias, EOdd::High }));
    EXPECT_EQ(EnumExtension::GetCount(EOdd::Low), 3);
    // Steps go by place in the sorted list and not by value, so Low moves on to Alias although
    // both are 5.
    EXPECT_EQ(EnumExtension::GetNext(EOdd::Low), EOdd::Alias);

    std::string text;
    EXPECT_FALSE(EnumExtension::TryGetString(EStep::B, text));
    EXPECT_EQ(text, "B");
    // A value without a name is written as its number.
    EXPECT_FALSE(EnumExtension::TryGetString(static_cast<EStep>(7), text));
    EXPECT_EQ(text, "7");
    EXPECT_EQ(Util::MyEnumUtil<EStep>::ToString(EStep::C), "C");
    EXPECT_EQ(Util::MyEnumUtil<EStep>::ToString(static_cast<EStep>(9)), "9");
}

} // namespace
} // namespace Morvane::Template
