#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

/// The one number formatter: the patterns of the platform's numeric format strings, invariant culture ('.' and ',').
/// Standard: "" or "G" (shortest exact text), "Gn" (n significant digits; "G7" for the 7-digit float text), "R",
/// "Dn" (integers, at least n digits), "Fn" (n decimals, default 2), "Nn" (as F, with thousands separators).
/// Custom: '0' (a digit always shown), '#' (a digit shown when significant), '.', ',' between digits (thousands),
/// '%' (times 100), quoted or backslashed literals and any other literal text: "00", "0.##", "#,##0", "0.#%".
/// Rounding is half away from zero on the exact binary value, and a result that rounds to zero has no minus sign.
namespace Engine {

/// A pattern or a composite text that does not fit its arguments.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string FormatNumber(double value, std::string_view pattern = {});
/// Single precision: the general form is the shortest text that reads back as the same float ("0.1").
std::string FormatNumber(float value, std::string_view pattern = {});
std::string FormatNumber(int64_t value, std::string_view pattern = {});
std::string FormatNumber(uint64_t value, std::string_view pattern = {});
inline std::string FormatNumber(int32_t value, std::string_view pattern = {})
{
    return FormatNumber(int64_t { value }, pattern);
}
inline std::string FormatNumber(uint32_t value, std::string_view pattern = {})
{
    return FormatNumber(uint64_t { value }, pattern);
}

/// "True" or "False".
inline std::string_view FormatBool(bool value)
{
    return value ? "True" : "False";
}

/// One argument of a composite format: a number, a bool or a text. Unsafe: a text argument is a view and must
/// outlive the call.
class FormatArg {
public:
    template <typename T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_signed_v<T>)
    FormatArg(T value)
        : _value(int64_t { value })
    {
    }
    template <typename T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_unsigned_v<T>)
    FormatArg(T value)
        : _value(uint64_t { value })
    {
    }
    FormatArg(bool value)
        : _value(value)
    {
    }
    FormatArg(float value)
        : _value(value)
    {
    }
    FormatArg(double value)
        : _value(value)
    {
    }
    FormatArg(std::string_view value)
        : _value(value)
    {
    }
    FormatArg(const std::string& value)
        : _value(std::string_view(value))
    {
    }
    FormatArg(const char* value)
        : _value(std::string_view(value))
    {
    }

    /// The argument written with the pattern of its placeholder; texts and bools ignore the pattern.
    std::string Write(std::string_view pattern) const;

private:
    std::variant<int64_t, uint64_t, double, float, bool, std::string_view> _value;
};

/// Fills "{0}", "{1:00}", "{2,-5:F1}" with the arguments; "{{" and "}}" are braces. Throws FormatError when a
/// placeholder names an argument that is not there or the text is not a valid composite format.
std::string FormatComposite(std::string_view format, std::span<const FormatArg> args);

template <typename... Args> std::string Format(std::string_view format, const Args&... args)
{
    const FormatArg list[] = { FormatArg(args)..., FormatArg(0) };
    return FormatComposite(format, std::span<const FormatArg>(list, sizeof...(Args)));
}

} // namespace Engine
