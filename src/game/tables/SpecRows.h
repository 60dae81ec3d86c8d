#pragma once

#include "game/tables/SpecRow.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Morvane::Template {

namespace Detail {
/// A number that no earlier row list has had, so that an index tells a replaced list from the old one even when the
/// new one happens to live at the same address.
uint64_t NextRowListVersion() noexcept;
} // namespace Detail

/// A table's row list, `datas`. Read-only for callers; an override replaces the whole list object, and handles to the
/// old rows keep the old list alive.
template <typename Row> class SpecRows {
public:
    using List = std::vector<Row>;

    SpecRows()
        : _list(std::make_shared<const List>())
        , _version(Detail::NextRowListVersion())
    {
    }

    void Replace(std::shared_ptr<const List> list)
    {
        _list = list ? std::move(list) : std::make_shared<const List>();
        _version = Detail::NextRowListVersion();
    }
    void Replace(List list) { Replace(std::make_shared<const List>(std::move(list))); }

    size_t size() const noexcept { return _list->size(); }
    bool empty() const noexcept { return _list->empty(); }
    const Row& operator[](size_t index) const { return (*_list)[index]; }
    auto begin() const noexcept { return _list->begin(); }
    auto end() const noexcept { return _list->end(); }

    /// A handle to the row at `index`, or an empty handle when it is out of range.
    SpecRow<Row> Handle(size_t index) const
    {
        if (index >= _list->size())
            return {};
        return SpecRow<Row>(std::shared_ptr<const Row>(_list, &(*_list)[index]));
    }
    /// A handle to a row of this list, found by address (a reference taken from iterating this list).
    SpecRow<Row> Handle(const Row& row) const { return Handle(static_cast<size_t>(&row - _list->data())); }

    /// A new list of the rows that match, in table order.
    template <typename Predicate> std::vector<SpecRow<Row>> Where(Predicate matches) const
    {
        std::vector<SpecRow<Row>> result;
        FillWhere(result, matches);
        return result;
    }
    /// Clears `list` and fills it with the rows that match, in table order; no allocation once the list has room.
    template <typename Predicate> void FillWhere(std::vector<SpecRow<Row>>& list, Predicate matches) const
    {
        list.clear();
        for (size_t i = 0; i < _list->size(); ++i)
            if (matches((*_list)[i]))
                list.push_back(Handle(i));
    }
    /// The first row that matches, or an empty handle.
    template <typename Predicate> SpecRow<Row> First(Predicate matches) const
    {
        for (size_t i = 0; i < _list->size(); ++i)
            if (matches((*_list)[i]))
                return Handle(i);
        return {};
    }

    /// Changes whenever the list object is replaced.
    uint64_t Version() const noexcept { return _version; }
    const std::shared_ptr<const List>& Shared() const noexcept { return _list; }

private:
    std::shared_ptr<const List> _list;
    uint64_t _version;
};

} // namespace Morvane::Template
