/*
 * Builds encoded copies of text byte by byte: bytes in the kept set are copied, the others go
 * through AppendEscape.
 */
#include "engine/device/Url.h"

namespace Engine {
namespace {

constexpr std::string_view Digits = "0123456789ABCDEF";

// Compares ranges instead of calling isalnum, whose answer can change with the locale.
bool IsAlphanumeric(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The high four bits come first: 0xE9 gives '%', Digits[14] and Digits[9], so "%E9".
void AppendEscape(std::string& text, unsigned char c)
{
    text.push_back('%');
    text.push_back(Digits[c >> 4]);
    text.push_back(Digits[c & 0x0F]);
}

} // namespace

std::string Url::Escape(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char raw : text) {
        const auto c = static_cast<unsigned char>(raw);
        if (IsAlphanumeric(c) || c == '-' || c == '.' || c == '_' || c == '~')
            escaped.push_back(raw);
        else
            AppendEscape(escaped, c);
    }
    return escaped;
}

std::string Url::EscapeForm(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char raw : text) {
        const auto c = static_cast<unsigned char>(raw);
        // Here '*' is kept and '~' escaped, the reverse of Escape: "~*" becomes "%7E*" here and
        // "~%2A" there.
        if (IsAlphanumeric(c) || c == '-' || c == '.' || c == '_' || c == '*')
            escaped.push_back(raw);
        else if (c == ' ')
            escaped.push_back('+');
        else
            AppendEscape(escaped, c);
    }
    return escaped;
}

} // namespace Engine
