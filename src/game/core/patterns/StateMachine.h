#pragma once

#include "engine/base/Event.h"

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Morvane::Template {

/// One state of a `StateMachine<T>`; every call gets the machine's owner.
template <typename T> class IState {
public:
    virtual ~IState() = default;
    virtual void Enter(T& owner) = 0;
    virtual void Update(T& owner) = 0;
    virtual void Exit(T& owner) = 0;
};

/// A finite-state machine for one owner: one state object per state class, one of them current. A change leaves the
/// current state, enters the new one and reports (previous, current); changing to the current state's class leaves
/// and enters it again. A change asked for inside `Enter` or `Exit` runs to completion there, so the outer report
/// names the state that is current afterwards. The owner keeps the machine; the machine keeps its states.
template <typename T> class StateMachine final {
public:
    explicit StateMachine(T& owner)
        : _owner(owner)
    {
    }

    /// Raised after each change with the previous state (null at the first) and the current one.
    Engine::Event<IState<T>*, IState<T>*> OnStateChanged;

    /// Registers a state under its own class, replacing an earlier one; the current state stays as it is. A state
    /// replaced while it may be stepping is kept until the machine goes.
    void AddState(std::shared_ptr<IState<T>> state)
    {
        const std::type_index type = typeid(*state);
        const auto found = _states.find(type);
        if (found == _states.end()) {
            _states.emplace(type, std::move(state));
            return;
        }
        if (found->second != state)
            _replaced.push_back(std::move(found->second));
        found->second = std::move(state);
    }

    /// Registers the one TState that every machine of this owner type shares, for a state that keeps nothing of its
    /// own: the machines of a crowd then step through one object that stays in the cache, and make none.
    template <typename TState> void AddSharedState()
    {
        static const std::shared_ptr<IState<T>> shared = std::make_shared<TState>();
        AddState(shared);
    }

    /// Makes the state registered under exactly TState current; does nothing when none is.
    template <typename TState> void ChangeState()
    {
        const auto found = _states.find(typeid(TState));
        if (found == _states.end())
            return;
        std::shared_ptr<IState<T>> next = found->second;
        std::shared_ptr<IState<T>> previous = _currentState;
        if (previous)
            previous->Exit(_owner);
        _currentState = next;
        next->Enter(_owner);
        // Read again: Enter may have changed state itself. The previous state is kept alive for the report.
        const std::shared_ptr<IState<T>> current = _currentState;
        OnStateChanged.Raise(previous.get(), current.get());
    }

    /// Steps the current state. The machine's table keeps every registered state alive, so a change made inside
    /// the step does not end the state that is stepping.
    void Update()
    {
        if (IState<T>* current = _currentState.get())
            current->Update(_owner);
    }

    /// Whether the current state is a TState, by class, base or interface.
    template <typename TState> bool IsInState() const { return dynamic_cast<TState*>(_currentState.get()) != nullptr; }

    IState<T>* CurrentState() const noexcept { return _currentState.get(); }

private:
    std::unordered_map<std::type_index, std::shared_ptr<IState<T>>> _states;
    std::vector<std::shared_ptr<IState<T>>> _replaced;
    std::shared_ptr<IState<T>> _currentState;
    T& _owner;
};

} // namespace Morvane::Template
