/*
 * Throws on behalf of SpecRow::Get; the type name in the message is implementation-defined and may
 * be mangled.
 */
#include "game/tables/SpecRow.h"

namespace Morvane::Template {

void ThrowMissingRow(const std::type_info& row)
{
    throw MissingRowError(std::string("no row: a table lookup found nothing and the result was read (") + row.name()
        + "); test the handle first");
}

} // namespace Morvane::Template
