#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace Engine {

/// A map that keeps its entries in insertion order, for wherever the order shows (JSON members, lists on screen).
/// Lookups are logarithmic; erasing is linear and keeps the order of the rest. Unsafe: changing a key through an
/// iterator breaks the index, and any insertion or erase invalidates iterators and element pointers.
template <typename Key, typename Value, typename Less = std::less<>> class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries)
    {
        for (const auto& entry : entries)
            InsertOrAssign(entry.first, entry.second);
    }

    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void clear()
    {
        _entries.clear();
        _index.clear();
    }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    template <typename K> bool Contains(const K& key) const { return _index.find(key) != _index.end(); }

    /// The value under the key, or nullptr.
    template <typename K> Value* Find(const K& key)
    {
        auto found = _index.find(key);
        return found == _index.end() ? nullptr : &_entries[found->second].second;
    }
    template <typename K> const Value* Find(const K& key) const
    {
        auto found = _index.find(key);
        return found == _index.end() ? nullptr : &_entries[found->second].second;
    }

    /// The value under the key; a new key is appended with a default value.
    Value& operator[](const Key& key)
    {
        auto found = _index.find(key);
        if (found != _index.end())
            return _entries[found->second].second;
        return Append(key, Value {});
    }

    /// Adds the entry at the end unless the key is present; true when added.
    bool Insert(const Key& key, Value value)
    {
        if (Contains(key))
            return false;
        Append(key, std::move(value));
        return true;
    }

    /// Replaces the value in place when the key is present, otherwise appends.
    Value& InsertOrAssign(const Key& key, Value value)
    {
        if (Value* existing = Find(key)) {
            *existing = std::move(value);
            return *existing;
        }
        return Append(key, std::move(value));
    }

    /// Removes the entry; the others keep their order. True when it was there.
    template <typename K> bool Erase(const K& key)
    {
        auto found = _index.find(key);
        if (found == _index.end())
            return false;
        const size_t position = found->second;
        _index.erase(found);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(position));
        for (auto& [_, index] : _index)
            if (index > position)
                --index;
        return true;
    }

    bool operator==(const OrderedMap& other) const { return _entries == other._entries; }

private:
    Value& Append(const Key& key, Value value)
    {
        _index.emplace(key, _entries.size());
        _entries.emplace_back(key, std::move(value));
        return _entries.back().second;
    }

    std::vector<value_type> _entries;
    std::map<Key, size_t, Less> _index;
};

} // namespace Engine
