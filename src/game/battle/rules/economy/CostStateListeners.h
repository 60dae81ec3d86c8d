#pragma once

#include "game/core/patterns/Callback.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Morvane::Template {

/// A cost policy's `OnCostStateChanged` event, for a policy that listens to its own sources only while someone
/// listens to it: the first subscription calls `onListening(true)`, removing the last calls `onListening(false)`, and
/// so does its destruction while it is still listened to. The policy declares it last, so that what `onListening`
/// reaches is still there then. Main thread only.
class CostStateListeners final {
public:
    explicit CostStateListeners(std::function<void(bool)> onListening)
        : _onListening(std::move(onListening))
    {
    }
    ~CostStateListeners()
    {
        if (!_listeners.empty() && _onListening)
            _onListening(false);
    }
    CostStateListeners(const CostStateListeners&) = delete;
    CostStateListeners& operator=(const CostStateListeners&) = delete;

    void Subscribe(Callback<void()> listener)
    {
        _listeners.push_back(std::move(listener));
        if (_listeners.size() == 1 && _onListening)
            _onListening(true);
    }
    template <typename Owner, typename Method> void Subscribe(Owner* owner, Method method)
    {
        Subscribe(Callback<void()>(owner, method));
    }
    /// Removes one equal subscription; nothing when there is none.
    void Unsubscribe(const Callback<void()>& listener)
    {
        const auto found = std::find(_listeners.begin(), _listeners.end(), listener);
        if (found == _listeners.end())
            return;
        _listeners.erase(found);
        if (_listeners.empty() && _onListening)
            _onListening(false);
    }
    template <typename Owner, typename Method> void Unsubscribe(Owner* owner, Method method)
    {
        Unsubscribe(Callback<void()>(owner, method));
    }
    bool IsEmpty() const noexcept { return _listeners.empty(); }
    /// Calls each over a copy, so that a listener may remove itself.
    void Raise() const
    {
        const std::vector<Callback<void()>> listeners = _listeners;
        for (const auto& listener : listeners)
            listener();
    }

private:
    std::function<void(bool)> _onListening;
    std::vector<Callback<void()>> _listeners;
};

} // namespace Morvane::Template
