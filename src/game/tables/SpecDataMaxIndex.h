#pragma once

#include "game/tables/SpecDataIndexBase.h"

#include <unordered_map>

namespace Morvane::Template {

/// Group key to the highest value among the group's rows; a group without rows yields the default. A negative first
/// value is kept, so a result may lie below the default.
template <typename Key, typename Row> class SpecDataMaxIndex final : public SpecDataIndexBase<Row> {
public:
    using GroupSelector = Key (*)(const Row&);
    using ValueSelector = int (*)(const Row&);

    SpecDataMaxIndex(GroupSelector groupSelector, ValueSelector valueSelector, int defaultValue)
        : _groupSelector(groupSelector)
        , _valueSelector(valueSelector)
        , _defaultValue(defaultValue)
    {
    }

    int Get(const SpecRows<Row>& source, Key key)
    {
        this->EnsureBuilt(source);
        const auto found = _map.find(key);
        return found == _map.end() ? _defaultValue : found->second;
    }

private:
    void Build(const SpecRows<Row>& source) override
    {
        _map.clear();
        for (const Row& row : source) {
            const int value = _valueSelector(row);
            const auto [slot, added] = _map.try_emplace(_groupSelector(row), value);
            if (!added && value > slot->second)
                slot->second = value;
        }
    }

    GroupSelector _groupSelector;
    ValueSelector _valueSelector;
    int _defaultValue;
    std::unordered_map<Key, int> _map;
};

} // namespace Morvane::Template
