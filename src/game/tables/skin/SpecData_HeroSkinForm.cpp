#include "game/tables/skin/SpecData_HeroSkinForm.h"

namespace Morvane::Template {

std::optional<std::string> SpecData_HeroSkinForm::NormalizeOptional(const std::string& value)
{
    if (value.empty())
        return std::nullopt;
    if (value.size() == NoneValue.size()
        && std::equal(value.begin(), value.end(), NoneValue.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           }))
        return std::nullopt;
    return value;
}

REGISTER_SPEC_DATA(SpecData_HeroSkinForm);

} // namespace Morvane::Template
