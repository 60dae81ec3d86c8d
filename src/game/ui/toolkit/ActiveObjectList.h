#pragma once

#include "engine/base/Ref.h"

#include <algorithm>
#include <vector>

namespace Morvane::Template {

/// A list of shown objects in the order they were shown, without duplicates, whose destroyed entries stay until
/// `CleanupStale`: what the popup and toast registries keep. Main thread only.
template <typename T> class ActiveObjectList {
public:
    const std::vector<Engine::Ref<T>>& Items() const { return _items; }
    /// Ignores an empty handle and an object already listed.
    void Register(const Engine::Ref<T>& item)
    {
        if (!item || std::find(_items.begin(), _items.end(), item) != _items.end())
            return;
        _items.push_back(item);
    }
    void Unregister(const Engine::Ref<T>& item)
    {
        const auto found = std::find(_items.begin(), _items.end(), item);
        if (found != _items.end())
            _items.erase(found);
    }
    void Clear() { _items.clear(); }
    /// Drops the entries whose object was destroyed, from the end.
    void CleanupStale()
    {
        for (size_t i = _items.size(); i-- > 0;)
            if (!_items[i])
                _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(i));
    }

private:
    std::vector<Engine::Ref<T>> _items;
};

} // namespace Morvane::Template
