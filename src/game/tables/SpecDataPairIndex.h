/*
 * Maps a pair of row keys to a position in the row list, so a query is one hash lookup whose
 * result becomes a handle through the list passed in. The base class decides when the map is
 * rebuilt.
 */
#pragma once

#include "game/tables/SpecDataIndexBase.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>

namespace Morvane::Template {

/// Two keys to the first row with both. (1, 2) and (2, 1) are different keys.
template <typename Key1, typename Key2, typename Row> class SpecDataPairIndex final : public SpecDataIndexBase<Row> {
public:
    using KeySelector1 = Key1 (*)(const Row&);
    using KeySelector2 = Key2 (*)(const Row&);
    using Pair = std::pair<Key1, Key2>;

    /// Hash of a pair: (hash of the first × 397) XOR (hash of the second), wrapping in 32 bits.
    struct PairComparer {
        bool operator()(const Pair& a, const Pair& b) const { return a.first == b.first && a.second == b.second; }
        // Multiplying only the first hash makes the order count: where integers hash to
        // themselves, (1, 2) gives 397 XOR 2 = 399 and (2, 1) gives 794 XOR 1 = 795.
        size_t operator()(const Pair& pair) const
        {
            const auto first = static_cast<uint32_t>(std::hash<Key1> {}(pair.first));
            const auto second = static_cast<uint32_t>(std::hash<Key2> {}(pair.second));
            return static_cast<uint32_t>(first * 397u) ^ second;
        }
    };

    SpecDataPairIndex(KeySelector1 keySelector1, KeySelector2 keySelector2)
        : _keySelector1(keySelector1)
        , _keySelector2(keySelector2)
    {
    }

    SpecRow<Row> Get(const SpecRows<Row>& source, Key1 key1, Key2 key2)
    {
        // Must come before the lookup, since stored positions are valid only for the list they
        // were built from.
        this->EnsureBuilt(source);
        const auto found = _map.find(Pair(key1, key2));
        return found == _map.end() ? SpecRow<Row>() : source.Handle(found->second);
    }

private:
    void Build(const SpecRows<Row>& source) override
    {
        _map.clear();
        _map.reserve(source.size());
        // Ascending order with try_emplace keeps the first row: if rows 0 and 3 share a pair, 0
        // stays.
        for (size_t i = 0; i < source.size(); ++i)
            _map.try_emplace(Pair(_keySelector1(source[i]), _keySelector2(source[i])), static_cast<uint32_t>(i));
    }

    KeySelector1 _keySelector1;
    KeySelector2 _keySelector2;
    std::unordered_map<Pair, uint32_t, PairComparer, PairComparer> _map;
};

} // namespace Morvane::Template
