#pragma once

#include "engine/reflect/Json.h"
#include "engine/reflect/JsonValue.h"
#include "game/tables/SpecDataRegistry.h"
#include "game/tables/SpecData_Base.h"
#include "game/tables/SpecRows.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Morvane::Template {

/// The pattern of the 128 row tables: the rows, `datas`, are records declared with FIELDS whose field names are the
/// JSON member names of an override.
template <typename Row> class SpecTable : public SpecData_Base {
public:
    using RowType = Row;
    using RowList = std::vector<Row>;

    SpecRows<Row> datas;

    bool HasRowList() const override { return true; }
    const Engine::TypeInfo* RowListType() const override { return &Engine::TypeOf<RowList>(); }
    std::shared_ptr<const void> ParseRows(std::string_view json) const override
    {
        // A null element is no row: read each as optional and drop the empty ones.
        auto read = Engine::Json::Read<std::vector<std::optional<Row>>>(json);
        auto rows = std::make_shared<RowList>();
        rows->reserve(read.size());
        for (auto& row : read)
            if (row)
                rows->push_back(std::move(*row));
        return rows;
    }
    void ReplaceRows(std::shared_ptr<const void> rows) override
    {
        datas.Replace(std::static_pointer_cast<const RowList>(rows));
    }
    void PopulateObject(std::string_view json) override
    {
        const Engine::JsonValue object = Engine::JsonValue::Parse(json);
        if (!object.IsObject())
            throw Engine::JsonValueError("", "a table override that is not an array must be an object");
        if (object.Contains("datas"))
            ReplaceRows(ParseRows(object.Member("datas").ToText()));
    }
};

/// The pattern of the four settings tables: their members are declared with FIELDS and an override is an object.
template <typename Self> class SpecSettingsTable : public SpecData_Base {
public:
    /// Writes onto a copy first, so that an override that breaks off halfway leaves every member as it was.
    void PopulateObject(std::string_view json) override
    {
        Self values = static_cast<const Self&>(*this);
        Engine::Json::Populate(json, values);
        static_cast<Self&>(*this) = std::move(values);
    }
    const Engine::TypeInfo* MemberType() const override { return &Engine::TypeOf<Self>(); }
};

} // namespace Morvane::Template

/// The class name of a table, in its body.
#define SPEC_DATA(Class)                                                                                               \
public:                                                                                                                \
    static constexpr std::string_view TableClassName = #Class;                                                         \
    std::string_view ClassName() const override                                                                        \
    {                                                                                                                  \
        return TableClassName;                                                                                         \
    }
