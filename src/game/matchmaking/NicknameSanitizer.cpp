/*
 * Filters a nickname code point by code point, then trims and shortens it, with a fixed name when
 * nothing is left.
 */
#include "game/matchmaking/NicknameSanitizer.h"

#include "engine/base/Utf16.h"

namespace Morvane::Template {

std::string NicknameSanitizer::Sanitize(const std::optional<std::string>& raw)
{
    if (!raw || raw->empty())
        return FALLBACK;
    std::string kept;
    size_t position = 0;
    char32_t codePoint = 0;
    while (Engine::NextCodePoint(*raw, position, codePoint)) {
        const bool control = codePoint <= 0x1F || (codePoint >= 0x7F && codePoint <= 0x9F);
        if (!control && codePoint != U'\\')
            Engine::AppendUtf8(kept, codePoint);
    }
    // Trimming first keeps leading blanks from using up the 16 units.
    std::string result(Engine::CutToUtf16Units(Engine::TrimUnicode(kept), MAX_LENGTH));
    // A name of two backslashes passes the first check but is empty here.
    return result.empty() ? FALLBACK : result;
}

} // namespace Morvane::Template
