#pragma once

#include "game/tables/SpecRows.h"

#include <cstdint>

namespace Morvane::Template {

/// What every lookup index of a table shares: it is built lazily from the row list a query passes in, and rebuilt
/// when that list object was replaced or its count changed. An index never owns the row list.
template <typename Row> class SpecDataIndexBase {
public:
    virtual ~SpecDataIndexBase() = default;

    void EnsureBuilt(const SpecRows<Row>& source)
    {
        if (_built && source.Version() == _sourceVersion && source.size() == _sourceCount)
            return;
        Build(source);
        _sourceVersion = source.Version();
        _sourceCount = source.size();
        _built = true;
    }

protected:
    virtual void Build(const SpecRows<Row>& source) = 0;

private:
    uint64_t _sourceVersion = 0;
    size_t _sourceCount = 0;
    bool _built = false;
};

} // namespace Morvane::Template
