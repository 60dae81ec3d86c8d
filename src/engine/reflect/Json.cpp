/*
 * Converts between JSON text and values described by a `TypeInfo`, with an ordered node tree in
 * between. `Reader` walks the tree and the type together and fills the value in place; `Writer`
 * builds a tree from a value, which `DumpJson` turns into text. A value that does not fit is
 * thrown as a `Mismatch`, caught by the closest `ReadPart`, and there either becomes a
 * `JsonValueError` with its path or, in a lenient read, is noted and skipped.
 */
#include "engine/reflect/Json.h"

#include "engine/reflect/JsonNode.h"
#include "engine/reflect/ValueText.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace Engine {

// An empty path stands for the top value, whose message is then the problem alone, without a
// leading ": ".
JsonValueError::JsonValueError(const std::string& path, const std::string& problem)
    : JsonError(path.empty() ? problem : path + ": " + problem)
    , _path(path)
{
}

namespace {

using Node = nlohmann::ordered_json;

std::string_view NodeKind(const Node& node)
{
    switch (node.type()) {
    case Node::value_t::null:
        return "null";
    case Node::value_t::boolean:
        return "a bool";
    case Node::value_t::number_integer:
    case Node::value_t::number_unsigned:
        return "an integer";
    case Node::value_t::number_float:
        return "a number";
    case Node::value_t::string:
        return "a string";
    case Node::value_t::array:
        return "an array";
    case Node::value_t::object:
        return "an object";
    default:
        return "a value";
    }
}

/// A value that does not fit; carries no path, which the reader adds where it catches it.
struct Mismatch {
    std::string problem;
};

// Ends the read of the current value. Arrays and objects are shown by kind only, so that a large
// tree is not dumped into a message.
[[noreturn]] void Refuse(const Node& node, const TypeInfo& type)
{
    std::string shown = node.is_structured() ? std::string(NodeKind(node)) : node.dump();
    // A text of 61 bytes or more is cut to 57 plus the dots, 60 in all.
    if (shown.size() > 60)
        shown = shown.substr(0, 57) + "...";
    throw Mismatch { fmt::format("expected {}, found {}", type.name, shown) };
}

// Serves a single read, since `_path` follows the position in the tree. The options are held by
// reference and must outlive the reader.
class Reader {
public:
    explicit Reader(const JsonOptions& options)
        : _options(options)
    {
    }

    // Throws `Mismatch` when `node` itself does not fit `type`; failures further down have passed
    // through `ReadPart` first.
    void Read(const Node& node, const TypeInfo& type, void* value)
    {
        switch (type.kind) {
        case TypeKind::Bool:
            return ReadBool(node, type, value);
        case TypeKind::Int:
            return ReadInt(node, type, value);
        case TypeKind::Float:
        case TypeKind::Double:
            return ReadFloating(node, type, value);
        case TypeKind::String:
            return ReadString(node, type, value);
        case TypeKind::Enum:
            return ReadEnum(node, type, value);
        case TypeKind::Record:
            return ReadRecord(node, type, value);
        case TypeKind::List:
            return ReadList(node, type, value);
        case TypeKind::Optional:
            return ReadOptional(node, type, value);
        case TypeKind::Map:
            return ReadMap(node, type, value);
        case TypeKind::Text:
            // The string test has to come first, because `get_ref` throws the library's own
            // exception on a node of another kind.
            if (!node.is_string() || !type.text->read(node.get_ref<const std::string&>(), value))
                Refuse(node, type);
            return;
        case TypeKind::Json:
            // Any node fits here; the whole subtree is copied.
            JsonValueAccess::Node(*static_cast<JsonValue*>(value)) = node;
            return;
        case TypeKind::Reference:
            return; // bound by id in templates, never by JSON
        }
    }

    /// Reads one part; a mismatch fails the whole read unless lenient, where it reports false and the caller
    /// leaves that part out.
    bool ReadPart(const Node& node, const TypeInfo& type, void* value, const std::string& segment)
    {
        _path.push_back(segment);
        // Only `Mismatch` is caught. A `JsonValueError` from a deeper part passes through
        // unchanged, so its path names the innermost value that failed.
        try {
            Read(node, type, value);
        } catch (const Mismatch& mismatch) {
            // Built before the pop, while the failing segment is still on the stack.
            const std::string path = Path();
            _path.pop_back();
            if (!_options.lenient)
                throw JsonValueError(path, mismatch.problem);
            if (_options.skipped)
                _options.skipped->push_back(path + ": " + mismatch.problem);
            return false;
        }
        _path.pop_back();
        return true;
    }

    // Joins the segments with dots, except before an index: "datas", "[3]", "_heroIndex" give
    // "datas[3]._heroIndex".
    std::string Path() const
    {
        std::string path;
        for (const auto& segment : _path) {
            if (!path.empty() && segment.front() != '[')
                path += '.';
            path += segment;
        }
        return path;
    }

private:
    // Besides true and false, takes integers (zero is false, others true) and strings that
    // `ParseValueText` accepts. A number with a fraction, even 1.0, is refused.
    void ReadBool(const Node& node, const TypeInfo& type, void* value)
    {
        if (node.is_boolean())
            *static_cast<bool*>(value) = node.get<bool>();
        else if (node.is_number_integer())
            *static_cast<bool*>(value) = node.get<int64_t>() != 0;
        else if (!node.is_string() || !ParseValueText(type, node.get_ref<const std::string&>(), value))
            Refuse(node, type);
    }

    void ReadInt(const Node& node, const TypeInfo& type, void* value)
    {
        bool stored = false;
        // Unsigned has to be tested first, since `is_number_integer` holds for unsigned nodes too
        // and reading them as `int64_t` would turn values above its maximum negative.
        if (node.is_number_unsigned())
            stored = WriteUnsigned(type, value, node.get<uint64_t>());
        else if (node.is_number_integer())
            stored = WriteInteger(type, value, node.get<int64_t>());
        else if (node.is_number_float()) {
            const double number = node.get<double>();
            // Takes a float only when it is whole: 3.0 is stored as 3, 3.5 is refused. The bound
            // lies just below 2^63, so the cast cannot overflow; NaN fails the first comparison.
            stored = std::trunc(number) == number && std::fabs(number) < 9.2e18
                && WriteInteger(type, value, static_cast<int64_t>(number));
        } else if (node.is_string())
            stored = ParseValueText(type, node.get_ref<const std::string&>(), value);
        if (!stored)
            Refuse(node, type);
    }

    void ReadFloating(const Node& node, const TypeInfo& type, void* value)
    {
        if (node.is_number()) {
            const double number = node.get<double>();
            if (type.kind == TypeKind::Float)
                *static_cast<float*>(value) = static_cast<float>(number);
            else
                *static_cast<double*>(value) = number;
        } else if (!node.is_string() || !ParseValueText(type, node.get_ref<const std::string&>(), value))
            Refuse(node, type);
    }

    // Takes every scalar: null empties the text, true becomes "True", and the number 7 becomes
    // "7". Only arrays and objects are refused.
    void ReadString(const Node& node, const TypeInfo& type, void* value)
    {
        auto& text = *static_cast<std::string*>(value);
        if (node.is_string())
            text = node.get<std::string>();
        else if (node.is_null())
            text.clear();
        else if (node.is_boolean())
            text = node.get<bool>() ? "True" : "False";
        else if (node.is_number())
            text = node.dump();
        else
            Refuse(node, type);
    }

    // Takes integers and names. Unlike `ReadInt`, it refuses a whole number written as a float,
    // such as 2.0.
    void ReadEnum(const Node& node, const TypeInfo& type, void* value)
    {
        bool stored = false;
        if (node.is_number_integer())
            stored = WriteInteger(type, value, node.get<int64_t>());
        else if (node.is_string())
            stored = ParseValueText(type, node.get_ref<const std::string&>(), value);
        if (!stored)
            Refuse(node, type);
    }

    void ReadRecord(const Node& node, const TypeInfo& type, void* value)
    {
        // Null leaves the record as it is, whereas a list or map is emptied by null.
        if (node.is_null())
            return;
        if (!node.is_object())
            Refuse(node, type);
        for (const auto& [name, member] : node.items()) {
            // Passed by address, so `FindField` can redirect it. The field's address must
            // therefore be taken from `object`, not from `value`.
            void* object = value;
            const FieldInfo* field = type.record->FindField(name, &object);
            if (!field || field->IsWriteOnly())
                continue;
            // The result is not needed: a member skipped in a lenient read does not make the
            // record fail. A list element with one bad member thus stays in the list, and only
            // that member is left out.
            ReadPart(member, field->Type(), field->Address(object), name);
        }
    }

    void ReadList(const Node& node, const TypeInfo& type, void* value)
    {
        const ListOps& ops = *type.list;
        if (node.is_null()) {
            ops.clear(value);
            return;
        }
        if (!node.is_array())
            Refuse(node, type);
        // Cleared only after the kind check, so a node that is no array leaves the old elements in
        // place.
        ops.clear(value);
        const TypeInfo& element = type.Element();
        size_t index = 0;
        for (const auto& item : node) {
            void* slot = ops.append(value);
            // The element is read straight into its appended slot, so a failed one has to be taken
            // off again.
            if (!ReadPart(item, element, slot, fmt::format("[{}]", index)))
                ops.removeLast(value);
            // Counts the JSON items, skipped ones included, so that paths match the text. If item
            // 1 of three is skipped, the last is still reported as [2], though it lands at
            // position 1 of the list.
            ++index;
        }
    }

    // Calls `Read` rather than `ReadPart`: the optional adds no path segment, and a mismatch
    // belongs to the member or element that holds it.
    void ReadOptional(const Node& node, const TypeInfo& type, void* value)
    {
        const OptionalOps& ops = *type.optional;
        if (node.is_null()) {
            ops.reset(value);
            return;
        }
        const bool had = ops.hasValue(value);
        // A value already present is populated in place, so record members absent from the JSON
        // keep what they had.
        void* inner = had ? const_cast<void*>(ops.value(value)) : ops.emplace(value);
        try {
            Read(node, type.Element(), inner);
        } catch (const Mismatch&) {
            // Undoes the `emplace` above, so an optional that was absent does not end up holding a
            // default value after a mismatch.
            if (!had)
                ops.reset(value);
            throw;
        }
    }

    void ReadMap(const Node& node, const TypeInfo& type, void* value)
    {
        const MapOps& ops = *type.map;
        if (node.is_null()) {
            ops.clear(value);
            return;
        }
        if (!node.is_object())
            Refuse(node, type);
        ops.clear(value);
        const TypeInfo& keyType = type.Key();
        const TypeInfo& element = type.Element();
        for (const auto& [name, member] : node.items()) {
            auto key = ops.makeKey();
            std::string problem;
            // Keys are converted from the member name before any slot is made. This happens
            // outside `ReadPart`, so the path is built here by hand and the same strict or lenient
            // choice is made again.
            if (!ParseValueText(keyType, name, key.get(), &problem)) {
                _path.push_back(name);
                const std::string path = Path();
                _path.pop_back();
                if (!_options.lenient)
                    throw JsonValueError(path, "key " + problem);
                if (_options.skipped)
                    _options.skipped->push_back(path + ": key " + problem);
                continue;
            }
            // An entry whose value does not convert is left out, as a list element is.
            if (!ReadPart(member, element, ops.slot(value, key.get()), name))
                ops.erase(value, key.get());
        }
    }

    const JsonOptions& _options;
    // Segments from the top value down to the current one; empty at the top. `ReadPart` and
    // `ReadMap` push and pop in pairs, except when `ReadPart` lets a `JsonValueError` through,
    // which ends the read.
    std::vector<std::string> _path;
};

// Direct widening of 0.1f would give about 0.10000000149, and the digits of that error would show
// up in the JSON.
double FloatAsDouble(float number)
{
    // The shortest text that reads back as the same float, so that 0.1f is written as 0.1.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    // Holds the direct widening as the result should `from_chars` not match the text.
    double widened = number;
    std::from_chars(buffer, end, widened);
    return widened;
}

// JSON has no numbers for NaN and the infinities, and the library would dump them as null, so they
// are written as strings.
Node FloatingNode(double number)
{
    if (std::isnan(number))
        return "NaN";
    if (std::isinf(number))
        return number > 0 ? "Infinity" : "-Infinity";
    return number;
}

// Builds the tree by recursion and keeps no state besides the options, held by reference.
class Writer {
public:
    explicit Writer(const JsonOptions& options)
        : _options(options)
    {
    }

    Node Write(const TypeInfo& type, const void* value)
    {
        switch (type.kind) {
        case TypeKind::Bool:
            return *static_cast<const bool*>(value);
        case TypeKind::Int:
            // Unsigned values keep their own path so that those above the `int64_t` maximum stay
            // positive.
            if (!type.isSigned)
                return ReadUnsigned(type, value);
            return ReadInteger(type, value);
        case TypeKind::Float:
            return FloatingNode(FloatAsDouble(*static_cast<const float*>(value)));
        case TypeKind::Double:
            return FloatingNode(*static_cast<const double*>(value));
        case TypeKind::String:
            return *static_cast<const std::string*>(value);
        case TypeKind::Enum: {
            const int64_t number = ReadInteger(type, value);
            // A number without a name, such as a combination the enumeration does not list, falls
            // through and is written as a number even when names are asked for.
            if (_options.enumsAsNames)
                if (auto name = type.enumInfo->NameOf(number))
                    return std::string(*name);
            return number;
        }
        case TypeKind::Record:
            return WriteRecord(type, value);
        case TypeKind::List: {
            Node array = Node::array();
            const ListOps& ops = *type.list;
            const TypeInfo& element = type.Element();
            for (size_t i = 0, count = ops.size(value); i < count; ++i)
                array.push_back(Write(element, ops.atConst(value, i)));
            return array;
        }
        case TypeKind::Optional:
            // `WriteRecord` handles its absent optional members itself. In a list or map the null
            // keeps the element's position or key.
            if (!type.optional->hasValue(value))
                return nullptr;
            return Write(type.Element(), type.optional->value(value));
        case TypeKind::Map:
            return WriteMap(type, value);
        case TypeKind::Text:
            return type.text->write(value);
        case TypeKind::Json:
            return JsonValueAccess::Node(*static_cast<const JsonValue*>(value));
        case TypeKind::Reference:
            return nullptr;
        }
        return nullptr;
    }

private:
    Node WriteRecord(const TypeInfo& type, const void* value)
    {
        Node object = Node::object();
        type.record->ForEachField(const_cast<void*>(value), [&](const FieldInfo& field, void* owner) {
            const TypeInfo& fieldType = field.Type();
            // References are left out altogether, matching `Reader`, which ignores them.
            if (fieldType.kind == TypeKind::Reference)
                return;
            if (field.IsWriteOnly()) {
                // The getter's result is a temporary that `copy` owns, so it has to live until
                // `Write` has turned it into a node.
                const auto copy = field.getter(owner);
                object[std::string(field.name)] = Write(fieldType, copy.get());
                return;
            }
            const void* address = field.Address(owner);
            // An absent optional is left out (or written as null when asked), so that absent and empty stay apart.
            if (fieldType.kind == TypeKind::Optional && !fieldType.optional->hasValue(address)) {
                if (_options.absentAsNull)
                    object[std::string(field.name)] = nullptr;
                return;
            }
            object[std::string(field.name)] = Write(fieldType, address);
        });
        return object;
    }

    Node WriteMap(const TypeInfo& type, const void* value)
    {
        // `forEach` hands its callback a raw pointer, and the lambda captures nothing, so all it
        // needs travels in this struct.
        struct Context {
            Writer* writer;
            const TypeInfo* keyType;
            const TypeInfo* element;
            Node object = Node::object();
        } context { this, &type.Key(), &type.Element() };
        type.map->forEach(value, &context, [](void* raw, const void* key, const void* item) {
            auto& c = *static_cast<Context*>(raw);
            c.object[*FormatValueText(*c.keyType, key)] = c.writer->Write(*c.element, item);
        });
        // The explicit move matters: a member of a local is not moved on return by itself, and the
        // whole tree would be copied.
        return std::move(context.object);
    }

    const JsonOptions& _options;
};

} // namespace

namespace Detail {

nlohmann::ordered_json ParseJsonText(std::string_view text)
{
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (text.starts_with(bom))
        text.remove_prefix(bom.size());
    try {
        return Node::parse(text.begin(), text.end());
    } catch (const Node::parse_error& error) {
        // Translated so that callers can catch the failure without knowing the JSON library. Empty
        // text ends up here as well.
        throw JsonFormatError(error.what());
    }
}

void ReadJsonNode(const nlohmann::ordered_json& node, const TypeInfo& type, void* value, const JsonOptions& options)
{
    // A fresh reader for each call, so no path is carried over from an earlier read that threw.
    Reader reader(options);
    try {
        reader.Read(node, type, value);
    } catch (const Mismatch& mismatch) {
        // The top value itself does not fit: nothing to skip, even when lenient.
        throw JsonValueError("", mismatch.problem);
    }
}

nlohmann::ordered_json WriteJsonNode(const TypeInfo& type, const void* value, const JsonOptions& options)
{
    return Writer(options).Write(type, value);
}

// Indent -1 gives compact text on one line, and `false` leaves non-ASCII characters as UTF-8
// instead of escaping them.
std::string DumpJson(const nlohmann::ordered_json& node)
{
    // Invalid UTF-8 in a string becomes U+FFFD rather than failing the whole document.
    return node.dump(-1, ' ', false, Node::error_handler_t::replace);
}

} // namespace Detail

namespace Json {

// The text is parsed completely before `value` is touched, so malformed JSON changes nothing. When
// a value does not fit, parts read before it keep their new contents.
void Populate(std::string_view text, const TypeInfo& type, void* value, const JsonOptions& options)
{
    Detail::ReadJsonNode(Detail::ParseJsonText(text), type, value, options);
}

std::string Write(const TypeInfo& type, const void* value, const JsonOptions& options)
{
    return Detail::DumpJson(Detail::WriteJsonNode(type, value, options));
}

} // namespace Json

} // namespace Engine
