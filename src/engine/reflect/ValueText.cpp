/*
 * Converts single values to and from text by switching on the type's kind, with the value passed
 * as an untyped pointer whose real type the TypeInfo must match. Parsing goes into a local first,
 * or through a writer that refuses without writing, so a failed parse leaves the target as it was.
 * Formatting takes the same kinds and spells special floats and unnamed enum values in ways the
 * parser accepts again.
 */
#include "engine/reflect/ValueText.h"

#include "engine/base/AsciiCase.h"
#include "engine/base/AsciiTrim.h"
#include "engine/base/NumberParse.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace Engine {

namespace {

// Returns false whatever it is given, so that a caller can report and fail in one statement; a
// null `problem` drops the message.
bool Fail(std::string* problem, std::string message)
{
    if (problem)
        *problem = std::move(message);
    return false;
}

bool ParseFloating(std::string_view text, double& number)
{
    text = TrimAscii(text, AsciiBlanks);
    // These spellings are matched with exact case and are the ones ShortestText writes.
    if (text == "NaN") {
        number = std::nan("");
        return true;
    }
    if (text == "Infinity" || text == "-Infinity") {
        number = text.front() == '-' ? -HUGE_VAL : HUGE_VAL;
        return true;
    }
    const auto parsed = ParseNumberLeniently<double>(text);
    // A failed parse still sets `number` to 0, so callers have to check the result before storing
    // it.
    number = parsed.value_or(0);
    return parsed.has_value();
}

bool ParseInteger(const TypeInfo& type, std::string_view text, void* value, std::string* problem)
{
    if (const auto number = ParseNumberLeniently<int64_t>(text)) {
        if (WriteInteger(type, value, *number))
            return true;
        return Fail(problem, fmt::format("{} is out of range for {}", *number, type.name));
    }
    // Reached only when the text is no int64_t, which lets the upper half of uint64_t through:
    // 18446744073709551615 fits an unsigned 8-byte field but is out of range for a signed one. A
    // negative number such as -1 is settled above.
    if (const auto large = ParseNumberLeniently<uint64_t>(text)) {
        if (WriteUnsigned(type, value, *large))
            return true;
        return Fail(problem, fmt::format("{} is out of range for {}", *large, type.name));
    }
    return Fail(problem, fmt::format("\"{}\" is not an integer", text));
}

// Works in the value's own precision: 0.1f gives "0.1", while widening it to double first would
// give "0.10000000149011612".
template <typename Float> std::string ShortestText(Float number)
{
    if (std::isnan(number))
        return "NaN";
    if (std::isinf(number))
        return number > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

} // namespace

// The kinds listed here have to stay the same as those handled by ParseValueText and
// FormatValueText.
bool HasTextForm(const TypeInfo& type)
{
    switch (type.kind) {
    case TypeKind::Bool:
    case TypeKind::Int:
    case TypeKind::Float:
    case TypeKind::Double:
    case TypeKind::String:
    case TypeKind::Enum:
    case TypeKind::Text:
        return true;
    default:
        return false;
    }
}

bool ParseValueText(const TypeInfo& type, std::string_view text, void* value, std::string* problem)
{
    switch (type.kind) {
    case TypeKind::Bool: {
        const auto trimmed = TrimAscii(text, AsciiBlanks);
        if (EqualsIgnoringCase(trimmed, "true") || EqualsIgnoringCase(trimmed, "false")) {
            *static_cast<bool*>(value) = EqualsIgnoringCase(trimmed, "true");
            return true;
        }
        return Fail(problem, fmt::format("\"{}\" is not true or false", text));
    }
    case TypeKind::Int:
        return ParseInteger(type, text, value, problem);
    case TypeKind::Float:
    case TypeKind::Double: {
        double number;
        if (!ParseFloating(text, number))
            return Fail(problem, fmt::format("\"{}\" is not a number", text));
        if (type.kind == TypeKind::Float)
            *static_cast<float*>(value) = static_cast<float>(number);
        else
            *static_cast<double*>(value) = number;
        return true;
    }
    // Text is stored as it stands; blanks around it belong to the string and are not trimmed.
    case TypeKind::String:
        *static_cast<std::string*>(value) = std::string(text);
        return true;
    case TypeKind::Enum: {
        if (auto number = type.enumInfo->ValueOf(TrimAscii(text, AsciiBlanks))) {
            WriteInteger(type, value, *number);
            return true;
        }
        // A number is accepted even when no member has it, as long as it fits the underlying type,
        // because TextOf writes such values in decimal.
        if (const auto number = ParseNumberLeniently<int64_t>(text); number && WriteInteger(type, value, *number))
            return true;
        return Fail(problem, fmt::format("\"{}\" is not a member of {}", text, type.name));
    }
    case TypeKind::Text:
        if (type.text->read(text, value))
            return true;
        return Fail(problem, fmt::format("\"{}\" is not a valid {}", text, type.name));
    default:
        return Fail(problem, fmt::format("{} cannot be read from text", type.name));
    }
}

std::optional<std::string> FormatValueText(const TypeInfo& type, const void* value)
{
    switch (type.kind) {
    case TypeKind::Bool:
        return *static_cast<const bool*>(value) ? "true" : "false";
    case TypeKind::Int:
        // Unsigned values take their own path since those above the int64_t maximum have no
        // int64_t equivalent.
        if (!type.isSigned)
            return std::to_string(ReadUnsigned(type, value));
        return std::to_string(ReadInteger(type, value));
    case TypeKind::Float:
        return ShortestText(*static_cast<const float*>(value));
    case TypeKind::Double:
        return ShortestText(*static_cast<const double*>(value));
    case TypeKind::String:
        return *static_cast<const std::string*>(value);
    case TypeKind::Enum:
        return type.enumInfo->TextOf(ReadInteger(type, value));
    case TypeKind::Text:
        return type.text->write(value);
    default:
        return std::nullopt;
    }
}

} // namespace Engine
