#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Morvane::Template {

/// Thrown when a caller reads through an empty row handle: the lookup found no row and the caller did not check.
class MissingRowError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

[[noreturn]] void ThrowMissingRow(const std::type_info& row);

/// A nullable handle to one design-table row. It keeps the row list it came from alive, so a row stays readable
/// after a backend override replaced the table's rows. False when the lookup found nothing; reading through a false
/// handle throws `MissingRowError`.
template <typename Row> class SpecRow {
public:
    SpecRow() noexcept = default;
    SpecRow(std::nullptr_t) noexcept { }
    explicit SpecRow(std::shared_ptr<const Row> row) noexcept
        : _row(std::move(row))
    {
    }

    /// A handle to a row seen through a base record, such as a pass row as IPassData.
    template <typename Derived>
        requires(std::is_base_of_v<Row, Derived> && !std::is_same_v<Row, Derived>)
    SpecRow(const SpecRow<Derived>& derived) noexcept
        : _row(derived.Shared())
    {
    }

    explicit operator bool() const noexcept { return _row != nullptr; }
    const Row& Get() const
    {
        if (!_row)
            ThrowMissingRow(typeid(Row));
        return *_row;
    }
    const Row* operator->() const { return &Get(); }
    const Row& operator*() const { return Get(); }
    /// The row, or nullptr; for callers that test and read in one step.
    const Row* TryGet() const noexcept { return _row.get(); }
    const std::shared_ptr<const Row>& Shared() const noexcept { return _row; }

    friend bool operator==(const SpecRow& a, const SpecRow& b) noexcept { return a._row == b._row; }
    friend bool operator==(const SpecRow& a, std::nullptr_t) noexcept { return a._row == nullptr; }

private:
    std::shared_ptr<const Row> _row;
};

} // namespace Morvane::Template
