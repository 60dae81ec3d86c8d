#pragma once

#include "engine/reflect/Json.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

/// An untyped JSON value kept as it is, members in their order: a backend answer's "data", a document read before
/// its type is known. Copies are deep; members and elements are handed out as copies. Not for hot paths.
class JsonValue {
public:
    enum class Type { Null, Bool, Integer, Float, String, Array, Object };

    JsonValue();
    JsonValue(std::nullptr_t);
    JsonValue(bool value);
    template <typename Integer>
        requires(std::is_integral_v<Integer> && !std::is_same_v<Integer, bool>)
    JsonValue(Integer value)
        : JsonValue(std::is_signed_v<Integer> ? FromSigned(static_cast<int64_t>(value))
                                              : FromUnsigned(static_cast<uint64_t>(value)))
    {
    }
    JsonValue(double value);
    /// Written as the shortest text that reads back as the same float (0.1f as 0.1).
    JsonValue(float value);
    JsonValue(std::string value);
    JsonValue(const char* value);
    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept;
    ~JsonValue();

    /// Throws JsonFormatError for text that is not JSON. A leading byte-order mark is skipped.
    static JsonValue Parse(std::string_view text);
    static JsonValue Object();
    static JsonValue Array();

    /// The value of any described type, as Json::Write would write it.
    template <typename T> static JsonValue From(const T& value, const JsonOptions& options = {})
    {
        return FromTyped(TypeOf<T>(), &value, options);
    }
    /// Populates a value of a described type, as Json::Populate does from text.
    template <typename T> void To(T& value, const JsonOptions& options = {}) const
    {
        ToTyped(TypeOf<T>(), &value, options);
    }
    static JsonValue FromTyped(const TypeInfo& type, const void* value, const JsonOptions& options = {});
    void ToTyped(const TypeInfo& type, void* value, const JsonOptions& options = {}) const;

    /// Compact text.
    std::string ToText() const;

    Type GetType() const;
    bool IsNull() const { return GetType() == Type::Null; }
    bool IsBool() const { return GetType() == Type::Bool; }
    bool IsInteger() const { return GetType() == Type::Integer; }
    bool IsFloat() const { return GetType() == Type::Float; }
    bool IsNumber() const { return IsInteger() || IsFloat(); }
    bool IsString() const { return GetType() == Type::String; }
    bool IsArray() const { return GetType() == Type::Array; }
    bool IsObject() const { return GetType() == Type::Object; }

    /// The value when it has that JSON type, otherwise the fallback; no conversion between types, except that
    /// AsFloat reads integers and AsInteger reads nothing but integers.
    bool AsBool(bool fallback = false) const;
    int64_t AsInteger(int64_t fallback = 0) const;
    double AsFloat(double fallback = 0) const;
    std::string AsString(std::string fallback = {}) const;

    /// Elements of an array, members of an object; 0 for anything else.
    size_t Size() const;
    bool Contains(std::string_view name) const;
    /// A copy of the member, or null when absent or when this is not an object.
    JsonValue Member(std::string_view name) const;
    /// A copy of the element, or null when out of range or when this is not an array.
    JsonValue At(size_t index) const;
    std::vector<std::string> MemberNames() const;

    /// Sets a member (a null value becomes an object first; the member keeps its place when present).
    void Set(std::string_view name, JsonValue value);
    /// Appends to an array (a null value becomes an array first).
    void Append(JsonValue value);

    bool operator==(const JsonValue& other) const;

private:
    static JsonValue FromSigned(int64_t value);
    static JsonValue FromUnsigned(uint64_t value);

    friend struct JsonValueAccess;
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

template <> struct TypeDescriber<JsonValue> {
    static TypeInfo Describe() { return { TypeKind::Json, "json" }; }
};

} // namespace Engine
