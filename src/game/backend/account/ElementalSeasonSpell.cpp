/*
 * Maps the season elements to and from their backend keys, to the keys of their names, and to
 * their target spell. The functions keep no state, so they can be called in any order.
 */
#include "game/backend/account/ElementalSeasonSpell.h"

#include <stdexcept>

namespace Morvane::Template {

std::string ElementalSeasonSpell::ToServerKey(ESpellElement element)
{
    switch (element) {
    case ESpellElement::Fire:
        return "fire";
    case ESpellElement::Water:
        return "water";
    case ESpellElement::Lightning:
        return "electric";
    default:
        // Throwing keeps a request from going out with a made-up key.
        throw std::out_of_range("element: 서버 속성 키가 정의되지 않은 속성");
    }
}

ESpellElement ElementalSeasonSpell::FromServerKey(std::string_view key)
{
    // These keys must stay the inverse of ToServerKey. The comparison is exact, so "Fire" gives
    // None.
    if (key == "fire")
        return ESpellElement::Fire;
    if (key == "water")
        return ESpellElement::Water;
    if (key == "electric")
        return ESpellElement::Lightning;
    // Backend text may hold an unknown key, so this direction answers None instead of throwing.
    return ESpellElement::None;
}

std::string ElementalSeasonSpell::ToLocalizeKey(ESpellElement element)
{
    switch (element) {
    case ESpellElement::Fire:
        return "spell_element_fire";
    case ESpellElement::Water:
        return "spell_element_water";
    case ESpellElement::Lightning:
        return "spell_element_rock";
    default:
        return {};
    }
}

SpecRow<SpellData> ElementalSeasonSpell::GetTargetSpell(const SpecData_Spell& specSpell, ESpellElement element)
{
    return specSpell.GetSpellByElementAndGrade(element, TARGET_GRADE);
}

} // namespace Morvane::Template
