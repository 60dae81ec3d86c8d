#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Text is UTF-8; these helpers count, hash and cut it in UTF-16 units, as stored lengths, peers and hashes that
/// other clients compute expect. Invalid UTF-8 reads as U+FFFD, one per bad byte.
namespace Engine {

/// Decodes the code point at `position` and moves past it; false at the end.
bool NextCodePoint(std::string_view text, size_t& position, char32_t& codePoint);
std::vector<char32_t> CodePoints(std::string_view text);
void AppendUtf8(std::string& out, char32_t codePoint);

/// The length in UTF-16 units: characters beyond U+FFFF count twice.
size_t Utf16Length(std::string_view text);
std::u16string ToUtf16(std::string_view text);
/// Unpaired surrogates become U+FFFD.
std::string FromUtf16(std::u16string_view text);

/// FNV-1a, 32 bits, over the UTF-16 units of the text: offset 2166136261, prime 16777619, wrapping.
uint32_t Utf16Fnv1a(std::string_view text);

/// At most `maxUnits` UTF-16 units from the start, never splitting a character.
std::string_view CutToUtf16Units(std::string_view text, size_t maxUnits);

/// Whether the code point is Unicode white space (spaces, tabs, line breaks, no-break and ideographic spaces).
bool IsUnicodeWhiteSpace(char32_t codePoint);
/// Whether the code point is a decimal digit of any script (Unicode category Nd), such as '٣' or '３'.
bool IsUnicodeDigit(char32_t codePoint);
/// The text without leading and trailing Unicode white space.
std::string_view TrimUnicode(std::string_view text);

} // namespace Engine
