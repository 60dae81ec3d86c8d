/*
 * Lowers ASCII by arithmetic and other units through GLib's character tables.
 */
#include "engine/text/CaseMapping.h"

#include <glib.h>

namespace Engine {

char16_t ToLowerInvariant(char16_t unit) noexcept
{
    if (unit < 0x80)
        return unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A')) : unit;
    // Half of a surrogate pair has no case of its own.
    if (unit >= 0xD800 && unit <= 0xDFFF)
        return unit;
    const gunichar lower = g_unichar_tolower(gunichar(unit));
    return lower <= 0xFFFF ? char16_t(lower) : unit;
}

} // namespace Engine
