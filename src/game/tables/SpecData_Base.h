#pragma once

#include <memory>
#include <string_view>

namespace Engine {
struct TypeInfo;
}

namespace Morvane::Template {

/// The base of every design table. A table holds its rows in `datas` (see SpecTable) or, for the four settings
/// tables, its values as members; both are replaced only by a backend override, on the main thread.
class SpecData_Base : public std::enable_shared_from_this<SpecData_Base> {
public:
    virtual ~SpecData_Base() = default;

    /// The class name, "SpecData_" plus the table's name; also the override's table name after the prefix.
    virtual std::string_view ClassName() const = 0;

    /// Whether the table keeps a row list `datas` (128 of the 132 tables).
    virtual bool HasRowList() const { return false; }
    /// Parses a JSON array into a new row list without touching the table, so that it may run on a worker.
    /// Throws Engine::JsonError. Tables without a row list return nothing.
    virtual std::shared_ptr<const void> ParseRows(std::string_view json) const;
    /// Puts a list made by ParseRows in place of `datas`. Main thread.
    virtual void ReplaceRows(std::shared_ptr<const void> rows);
    /// Writes a JSON object's members onto the table's members of the same names; others are ignored, absent ones
    /// keep their values. A row table takes a "datas" member as its new rows. Throws Engine::JsonError.
    virtual void PopulateObject(std::string_view json) = 0;

    /// The type an array override is read as (the row list), or nullptr for a settings table.
    virtual const Engine::TypeInfo* RowListType() const { return nullptr; }
    /// The type an object override is written onto (the table's own members), or nullptr when it has none.
    virtual const Engine::TypeInfo* MemberType() const { return nullptr; }

    /// Called once the table was made and its shipped rows were put in.
    virtual void OnEnable() { }
};

} // namespace Morvane::Template
