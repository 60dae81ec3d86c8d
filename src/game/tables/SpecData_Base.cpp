/*
 * Default row operations for tables without a row list: parsing yields null, replacing does
 * nothing.
 */
#include "game/tables/SpecData_Base.h"

namespace Morvane::Template {

std::shared_ptr<const void> SpecData_Base::ParseRows(std::string_view) const
{
    return nullptr;
}

void SpecData_Base::ReplaceRows(std::shared_ptr<const void>)
{
}

} // namespace Morvane::Template
