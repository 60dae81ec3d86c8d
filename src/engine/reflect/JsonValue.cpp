/*
 * A JSON value of any kind, held as a library node behind `_impl` so that users of the class need
 * not include the library. Every constructor allocates the node, and the other methods use it
 * without a null check. Queries do not fail on the wrong kind: they return a fallback, zero, false
 * or JSON null. Values taken out are copies, so changing one does not change the tree it came
 * from.
 */
#include "engine/reflect/JsonNode.h"

namespace Engine {

using Node = nlohmann::ordered_json;

JsonValue::JsonValue()
    : _impl(std::make_unique<Impl>())
{
}
JsonValue::JsonValue(std::nullptr_t)
    : JsonValue()
{
}
JsonValue::JsonValue(bool value)
    : _impl(std::make_unique<Impl>(Impl { value }))
{
}
JsonValue JsonValue::FromSigned(int64_t value)
{
    JsonValue result;
    result._impl->node = value;
    return result;
}
// Stored as unsigned, so that numbers above the `int64_t` maximum do not turn negative.
JsonValue JsonValue::FromUnsigned(uint64_t value)
{
    JsonValue result;
    result._impl->node = value;
    return result;
}
JsonValue::JsonValue(float value)
    : JsonValue()
{
    // Goes through the writer so that 0.1f is held as 0.1 and not with the digits of the widened
    // float.
    _impl->node = Detail::WriteJsonNode(TypeOf<float>(), &value, {});
}
JsonValue::JsonValue(double value)
    : _impl(std::make_unique<Impl>(Impl { value }))
{
}
JsonValue::JsonValue(std::string value)
    : _impl(std::make_unique<Impl>(Impl { std::move(value) }))
{
}
// `value` must point to a terminated string; null is not allowed.
JsonValue::JsonValue(const char* value)
    : JsonValue(std::string(value))
{
}
// Copies the whole tree, so the two values share nothing.
JsonValue::JsonValue(const JsonValue& other)
    : _impl(std::make_unique<Impl>(*other._impl))
{
}
JsonValue::JsonValue(JsonValue&& other) noexcept
    : _impl(std::make_unique<Impl>())
{
    // The swap leaves `other` with the new null node, so a moved-from value is JSON null and stays
    // usable.
    _impl->node.swap(other._impl->node);
}
JsonValue& JsonValue::operator=(const JsonValue& other)
{
    if (this != &other)
        _impl->node = other._impl->node;
    return *this;
}
// `other` receives this value's old node rather than null. Moving a value onto itself changes
// nothing.
JsonValue& JsonValue::operator=(JsonValue&& other) noexcept
{
    _impl->node.swap(other._impl->node);
    return *this;
}
// Defined here because destroying the `unique_ptr` needs the complete `Impl`.
JsonValue::~JsonValue() = default;

JsonValue JsonValue::Parse(std::string_view text)
{
    JsonValue value;
    value._impl->node = Detail::ParseJsonText(text);
    return value;
}

JsonValue JsonValue::Object()
{
    JsonValue value;
    value._impl->node = Node::object();
    return value;
}

JsonValue JsonValue::Array()
{
    JsonValue value;
    value._impl->node = Node::array();
    return value;
}

JsonValue JsonValue::FromTyped(const TypeInfo& type, const void* value, const JsonOptions& options)
{
    JsonValue result;
    result._impl->node = Detail::WriteJsonNode(type, value, options);
    return result;
}

// Populates `value`, so members absent from the tree are kept. Throws `JsonValueError` if
// something does not fit, unless the options are lenient and the top value fits.
void JsonValue::ToTyped(const TypeInfo& type, void* value, const JsonOptions& options) const
{
    Detail::ReadJsonNode(_impl->node, type, value, options);
}

std::string JsonValue::ToText() const
{
    return Detail::DumpJson(_impl->node);
}

JsonValue::Type JsonValue::GetType() const
{
    switch (_impl->node.type()) {
    case Node::value_t::boolean:
        return Type::Bool;
    case Node::value_t::number_integer:
    case Node::value_t::number_unsigned:
        return Type::Integer;
    case Node::value_t::number_float:
        return Type::Float;
    case Node::value_t::string:
        return Type::String;
    case Node::value_t::array:
        return Type::Array;
    case Node::value_t::object:
        return Type::Object;
    default:
        return Type::Null;
    }
}

bool JsonValue::AsBool(bool fallback) const
{
    return _impl->node.is_boolean() ? _impl->node.get<bool>() : fallback;
}

// A float node gives the fallback even when whole, such as 3.0; `AsFloat` takes both kinds of
// number.
int64_t JsonValue::AsInteger(int64_t fallback) const
{
    return _impl->node.is_number_integer() ? _impl->node.get<int64_t>() : fallback;
}

double JsonValue::AsFloat(double fallback) const
{
    return _impl->node.is_number() ? _impl->node.get<double>() : fallback;
}

std::string JsonValue::AsString(std::string fallback) const
{
    return _impl->node.is_string() ? _impl->node.get<std::string>() : fallback;
}

size_t JsonValue::Size() const
{
    // The test is needed because the library reports size 1 for a string or number.
    return _impl->node.is_structured() ? _impl->node.size() : 0;
}

// Tells a member that is present but null from a missing one, which `Member` cannot: it returns
// null for both.
bool JsonValue::Contains(std::string_view name) const
{
    return _impl->node.is_object() && _impl->node.find(name) != _impl->node.end();
}

JsonValue JsonValue::Member(std::string_view name) const
{
    JsonValue member;
    if (_impl->node.is_object())
        if (auto found = _impl->node.find(name); found != _impl->node.end())
            member._impl->node = *found;
    return member;
}

JsonValue JsonValue::At(size_t index) const
{
    JsonValue element;
    if (_impl->node.is_array() && index < _impl->node.size())
        element._impl->node = _impl->node[index];
    return element;
}

std::vector<std::string> JsonValue::MemberNames() const
{
    std::vector<std::string> names;
    if (_impl->node.is_object())
        for (const auto& [name, _] : _impl->node.items())
            names.push_back(name);
    return names;
}

// Replaces a member of the same name in place, or adds it at the end. Null becomes an object
// first; on any other kind the library throws its own exception.
void JsonValue::Set(std::string_view name, JsonValue value)
{
    if (_impl->node.is_null())
        _impl->node = Node::object();
    _impl->node[std::string(name)] = std::move(value._impl->node);
}

// Null becomes an array first; on a value of another kind the library throws.
void JsonValue::Append(JsonValue value)
{
    if (_impl->node.is_null())
        _impl->node = Node::array();
    _impl->node.push_back(std::move(value._impl->node));
}

// Numbers compare by value, so 1 equals 1.0. Objects are equal only if their members also come in
// the same order, since the ordered node keeps them as a sequence.
bool JsonValue::operator==(const JsonValue& other) const
{
    return _impl->node == other._impl->node;
}

} // namespace Engine
