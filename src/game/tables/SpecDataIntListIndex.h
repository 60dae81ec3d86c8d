#pragma once

#include "game/tables/SpecDataIndexBase.h"

#include <unordered_map>
#include <vector>

namespace Morvane::Template {

/// Integer key to all rows with that key, in table order. Every missing key yields the same empty list.
template <typename Row> class SpecDataIntListIndex final : public SpecDataIndexBase<Row> {
public:
    using KeySelector = int (*)(const Row&);
    using RowList = std::vector<SpecRow<Row>>;

    explicit SpecDataIntListIndex(KeySelector keySelector)
        : _keySelector(keySelector)
    {
    }

    /// Read-only: valid until the next query that rebuilds the index; copy it to keep it.
    const RowList& Get(const SpecRows<Row>& source, int key)
    {
        this->EnsureBuilt(source);
        const auto found = _map.find(key);
        return found == _map.end() ? _empty : found->second;
    }

private:
    void Build(const SpecRows<Row>& source) override
    {
        _map.clear();
        for (size_t i = 0; i < source.size(); ++i)
            _map[_keySelector(source[i])].push_back(source.Handle(i));
    }

    KeySelector _keySelector;
    const RowList _empty;
    std::unordered_map<int, RowList> _map;
};

} // namespace Morvane::Template
