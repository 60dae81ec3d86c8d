#pragma once

#include "game/tables/SpecDataIndexBase.h"

#include <climits>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Morvane::Template {

/// Integer key to the first row with that key. Compact keys go into a dense array (one subtraction and one read per
/// lookup); sparse keys into a hash map.
template <typename Row> class SpecDataIntIndex final : public SpecDataIndexBase<Row> {
public:
    static constexpr int MaxDenseLength = 65536;
    using KeySelector = int (*)(const Row&);

    explicit SpecDataIntIndex(KeySelector keySelector)
        : _keySelector(keySelector)
    {
    }

    SpecRow<Row> Get(const SpecRows<Row>& source, int key)
    {
        this->EnsureBuilt(source);
        if (_hasDense) {
            const int64_t slot = static_cast<int64_t>(key) - _denseOffset;
            if (slot < 0 || slot >= static_cast<int64_t>(_dense.size()) || _dense[slot] < 0)
                return {};
            return source.Handle(static_cast<size_t>(_dense[slot]));
        }
        const auto found = _map.find(key);
        return found == _map.end() ? SpecRow<Row>() : source.Handle(found->second);
    }

    /// Whether the last build chose the dense form; for tests of the layout rule.
    bool IsDense() const noexcept { return _hasDense; }

private:
    void Build(const SpecRows<Row>& source) override
    {
        _hasDense = false;
        _dense.clear();
        const size_t count = source.size();
        if (count < 1) {
            _map.clear();
            return;
        }
        int min = INT_MAX;
        int max = INT_MIN;
        for (const Row& row : source) {
            const int key = _keySelector(row);
            min = key < min ? key : min;
            max = key > max ? key : max;
        }
        const int64_t span = static_cast<int64_t>(max) - min;
        if (span < MaxDenseLength && span < 2 * static_cast<int64_t>(count)) {
            _dense.assign(static_cast<size_t>(span + 1), -1);
            _denseOffset = min;
            for (size_t i = 0; i < count; ++i) {
                int32_t& slot = _dense[static_cast<size_t>(static_cast<int64_t>(_keySelector(source[i])) - min)];
                if (slot < 0)
                    slot = static_cast<int32_t>(i);
            }
            _hasDense = true;
            return;
        }
        _map.clear();
        _map.reserve(count);
        for (size_t i = 0; i < count; ++i)
            _map.try_emplace(_keySelector(source[i]), static_cast<uint32_t>(i));
    }

    KeySelector _keySelector;
    std::unordered_map<int, uint32_t> _map;
    std::vector<int32_t> _dense; // row position per key − offset; −1 where no row has the key
    int _denseOffset = 0;
    bool _hasDense = false;
};

} // namespace Morvane::Template
