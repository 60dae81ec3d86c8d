/*
 * Implements the non-template side of reflection: finding fields, translating enumeration names,
 * moving integers through untyped pointers, and describing DateTime and Color as text. The
 * templates in Reflect.h turn declarations into strings, and the Detail helpers here cut those
 * into names and pair them with values for later lookups. Names are handed out as string views, so
 * the viewed text has to outlive them: literals do, and composed names are stored by KeepName.
 */
#include "engine/reflect/TypeInfo.h"

#include "engine/base/AsciiCase.h"
#include "engine/base/AsciiTrim.h"
#include "engine/reflect/Reflect.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <deque>
#include <limits>
#include <mutex>
#include <stdexcept>

namespace Engine {

const FieldInfo* RecordInfo::FindField(std::string_view fieldName, void** object) const
{
    // Own fields are searched before the base's, so a field hides a base field of the same name.
    for (const auto& field : fields)
        if (field.name == fieldName)
            return &field;
    if (!base)
        return nullptr;
    // The base's fields expect a pointer to the base subobject, which may lie at another address,
    // so the caller's pointer moves along with the search. It stays moved even when nothing is
    // found.
    if (object && *object)
        *object = toBase(*object);
    return base->FindField(fieldName, object);
}

std::optional<std::string_view> EnumInfo::NameOf(int64_t value) const
{
    for (const auto& entry : entries)
        if (entry.value == value)
            return entry.name;
    return std::nullopt;
}

std::string EnumInfo::TextOf(int64_t value) const
{
    if (auto found = NameOf(value))
        return std::string(*found);
    return std::to_string(value);
}

std::optional<int64_t> EnumInfo::ValueOf(std::string_view text, bool ignoreCase) const
{
    for (const auto& entry : entries)
        if (entry.name == text)
            return entry.value;
    // A separate second pass lets an exact match win over an earlier loose one: with entries "on"
    // = 1 and "ON" = 2, the text "ON" gives 2.
    if (ignoreCase)
        for (const auto& entry : entries)
            if (EqualsIgnoringCase(entry.name, text))
                return entry.value;
    return std::nullopt;
}

int64_t ReadInteger(const TypeInfo& type, const void* value)
{
    switch (type.size) {
    case 1:
        return type.isSigned ? int64_t { *static_cast<const int8_t*>(value) }
                             : int64_t { *static_cast<const uint8_t*>(value) };
    case 2:
        return type.isSigned ? int64_t { *static_cast<const int16_t*>(value) }
                             : int64_t { *static_cast<const uint16_t*>(value) };
    case 4:
        return type.isSigned ? int64_t { *static_cast<const int32_t*>(value) }
                             : int64_t { *static_cast<const uint32_t*>(value) };
    case 8: {
        int64_t number;
        // The bits are taken as they are, so an unsigned value above the int64_t maximum comes out
        // negative; ReadUnsigned avoids that for 8-byte types.
        std::memcpy(&number, value, 8);
        return number;
    }
    }
    throw std::logic_error("integer of unsupported size");
}

uint64_t ReadUnsigned(const TypeInfo& type, const void* value)
{
    if (type.size == 8) {
        uint64_t number;
        std::memcpy(&number, value, 8);
        return number;
    }
    return static_cast<uint64_t>(ReadInteger(type, value));
}

namespace {

template <typename Int> bool Store(void* value, int64_t number)
{
    // The upper bound is compared as unsigned because the maximum of uint64_t does not fit
    // int64_t. For uint8_t, -1 fails the first test and 300 fails the second (300 > 255); either
    // way the target is left unchanged.
    if (number < static_cast<int64_t>(std::numeric_limits<Int>::min())
        || (number > 0 && static_cast<uint64_t>(number) > static_cast<uint64_t>(std::numeric_limits<Int>::max())))
        return false;
    *static_cast<Int*>(value) = static_cast<Int>(number);
    return true;
}

} // namespace

bool WriteInteger(const TypeInfo& type, void* value, int64_t number)
{
    switch (type.size) {
    case 1:
        return type.isSigned ? Store<int8_t>(value, number) : Store<uint8_t>(value, number);
    case 2:
        return type.isSigned ? Store<int16_t>(value, number) : Store<uint16_t>(value, number);
    case 4:
        return type.isSigned ? Store<int32_t>(value, number) : Store<uint32_t>(value, number);
    case 8:
        return type.isSigned ? Store<int64_t>(value, number) : Store<uint64_t>(value, number);
    }
    return false;
}

bool WriteUnsigned(const TypeInfo& type, void* value, uint64_t number)
{
    if (type.size == 8 && !type.isSigned) {
        std::memcpy(value, &number, 8);
        return true;
    }
    // Checked before the cast below, which would turn 2^63 into a negative number that an int64_t
    // field would accept.
    if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return false;
    return WriteInteger(type, value, static_cast<int64_t>(number));
}

TypeInfo TypeDescriber<DateTime>::Describe()
{
    // Static because the returned TypeInfo keeps a pointer to it.
    static const TextOps ops {
        [](const void* value) { return static_cast<const DateTime*>(value)->ToShortIsoText(); },
        [](std::string_view text, void* value) {
            // Parsed into a temporary first, so text that fails to parse leaves the target
            // unchanged.
            auto parsed = DateTime::ParseIso(text);
            if (parsed)
                *static_cast<DateTime*>(value) = *parsed;
            return parsed.has_value();
        },
    };
    TypeInfo info { TypeKind::Text, "DateTime" };
    info.text = &ops;
    return info;
}

TypeInfo TypeDescriber<Color>::Describe()
{
    static const TextOps ops {
        [](const void* value) { return "#" + static_cast<const Color*>(value)->ToHtmlRgba(); },
        [](std::string_view text, void* value) {
            auto parsed = Color::ParseHtml(text);
            if (parsed)
                *static_cast<Color*>(value) = *parsed;
            return parsed.has_value();
        },
    };
    TypeInfo info { TypeKind::Text, "Color" };
    info.text = &ops;
    return info;
}

namespace Detail {

std::vector<std::string_view> SplitNames(std::string_view names)
{
    std::vector<std::string_view> result;
    // Empty pieces are dropped, so "A, B," gives "A" and "B". The results point into the given
    // text.
    while (!TrimAscii(names).empty()) {
        const size_t comma = names.find(',');
        const auto name = TrimAscii(names.substr(0, comma));
        if (!name.empty())
            result.push_back(name);
        if (comma == std::string_view::npos)
            break;
        names.remove_prefix(comma + 1);
    }
    return result;
}

std::string_view LastName(std::string_view qualified)
{
    const size_t colon = qualified.rfind("::");
    return colon == std::string_view::npos ? TrimAscii(qualified) : TrimAscii(qualified.substr(colon + 2));
}

EnumInfo BuildEnumInfo(std::string_view name, std::string_view names, std::vector<int64_t> values)
{
    EnumInfo info;
    info.name = LastName(name);
    const auto split = SplitNames(names);
    // Names and values are paired by position, so the counts must agree before split is indexed.
    if (split.size() != values.size())
        throw std::logic_error("ENUM_NAMES of " + std::string(name) + ": a member is given a value; list names only");
    for (size_t i = 0; i < values.size(); ++i)
        info.entries.push_back({ split[i], values[i] });
    return info;
}

std::string_view KeepName(std::string name)
{
    // A deque does not move its elements when it grows at the end, so views returned earlier stay
    // valid. The lock covers types first described on different threads.
    static std::mutex mutex;
    static std::deque<std::string> names;
    const std::scoped_lock lock(mutex);
    return names.emplace_back(std::move(name));
}

std::string_view TypeNameOf(const std::type_info& type)
{
    int status = 0;
    // The demangled buffer comes from malloc, hence std::free. KeepName copies the text before the
    // buffer is released, and LastName then views that lasting copy; if demangling fails, the raw
    // name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return LastName(KeepName(status == 0 && demangled ? demangled.get() : type.name()));
}

std::string_view IntegerName(size_t size, bool isSigned)
{
    switch (size) {
    case 1:
        return isSigned ? "int8" : "uint8";
    case 2:
        return isSigned ? "int16" : "uint16";
    case 4:
        return isSigned ? "int32" : "uint32";
    default:
        return isSigned ? "int64" : "uint64";
    }
}

} // namespace Detail

} // namespace Engine
