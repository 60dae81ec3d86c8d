#include "game/ui/lobby/ranking/ElementalSpellIconResolver.h"

#include "game/backend/account/ElementalSeasonSpell.h"
#include "game/tables/spell/SpecData_Spell.h"

namespace Morvane::Template {

ElementalSpellIconResolver::ElementalSpellIconResolver(std::shared_ptr<SpecData_Spell> specSpell)
    : _specSpell(std::move(specSpell))
{
}

std::optional<std::string> ElementalSpellIconResolver::Resolve(ESpellElement element) const
{
    if (element == ESpellElement::None || !_specSpell)
        return std::nullopt;
    const SpecRow<SpellData> spell = ElementalSeasonSpell::GetTargetSpell(*_specSpell, element);
    if (!spell || spell->IconKey.empty())
        return std::nullopt;
    return spell->IconKey;
}

} // namespace Morvane::Template
