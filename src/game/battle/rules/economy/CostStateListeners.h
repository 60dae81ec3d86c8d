#pragma once

#include "game/core/patterns/Callback.h"

#include <algorithm>
#include <vector>

namespace Morvane::Template {

/// The listeners of a cost policy's state, for a policy that listens to its own sources only while someone listens
/// to it: `Add` says when the first arrived, `Remove` when the last left.
class CostStateListeners final {
public:
    /// True for the first listener.
    bool Add(Callback<void()> listener)
    {
        _listeners.push_back(std::move(listener));
        return _listeners.size() == 1;
    }
    /// True when this removed the last listener.
    bool Remove(const Callback<void()>& listener)
    {
        const auto found = std::find(_listeners.begin(), _listeners.end(), listener);
        if (found == _listeners.end())
            return false;
        _listeners.erase(found);
        return _listeners.empty();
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
    std::vector<Callback<void()>> _listeners;
};

} // namespace Morvane::Template
