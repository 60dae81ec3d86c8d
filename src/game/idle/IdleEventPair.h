#pragma once

#include "engine/base/Event.h"

namespace Morvane::Template {

/// One handler on two model events at once: subscribing and unsubscribing go to both. The events must outlive it.
class IdleEventPair {
public:
    IdleEventPair(Engine::Event<>& first, Engine::Event<>& second)
        : _first(&first)
        , _second(&second)
    {
    }
    template <typename Owner, typename Method> void Subscribe(Owner* owner, Method method)
    {
        _first->Subscribe(owner, method);
        _second->Subscribe(owner, method);
    }
    template <typename Owner, typename Method> void Unsubscribe(Owner* owner, Method method)
    {
        _first->Unsubscribe(owner, method);
        _second->Unsubscribe(owner, method);
    }

private:
    Engine::Event<>* _first;
    Engine::Event<>* _second;
};

} // namespace Morvane::Template
