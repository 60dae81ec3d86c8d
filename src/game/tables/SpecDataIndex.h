#pragma once

#include "game/tables/SpecDataIndexBase.h"

#include <cstdint>
#include <unordered_map>

namespace Morvane::Template {

/// Any other key (an enumeration, or a 64-bit key composed of two integers) to the first row with that key.
template <typename Key, typename Row> class SpecDataIndex final : public SpecDataIndexBase<Row> {
public:
    using KeySelector = Key (*)(const Row&);

    explicit SpecDataIndex(KeySelector keySelector)
        : _keySelector(keySelector)
    {
    }

    SpecRow<Row> Get(const SpecRows<Row>& source, Key key)
    {
        this->EnsureBuilt(source);
        const auto found = _map.find(key);
        return found == _map.end() ? SpecRow<Row>() : source.Handle(found->second);
    }

private:
    void Build(const SpecRows<Row>& source) override
    {
        _map.clear();
        _map.reserve(source.size());
        for (size_t i = 0; i < source.size(); ++i)
            _map.try_emplace(_keySelector(source[i]), static_cast<uint32_t>(i));
    }

    KeySelector _keySelector;
    std::unordered_map<Key, uint32_t> _map;
};

} // namespace Morvane::Template
