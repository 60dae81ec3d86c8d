/*
 * Registers the hero skin form table and holds the test for "no key" that its asset getters share.
 */
#include "game/tables/skin/SpecData_HeroSkinForm.h"

#include "engine/base/AsciiCase.h"

namespace Morvane::Template {

std::optional<std::string> SpecData_HeroSkinForm::NormalizeOptional(const std::string& value)
{
    if (value.empty())
        return std::nullopt;
    if (Engine::EqualsIgnoringCase(value, NoneValue))
        return std::nullopt;
    // Any other text comes back as stored, without trimming or case change.
    return value;
}

REGISTER_SPEC_DATA(SpecData_HeroSkinForm);

} // namespace Morvane::Template
