#pragma once

#include "game/tables/enums/ESpellElement.h"
#include "game/tables/enums/ESpellGrade.h"
#include "game/tables/spell/SpecData_Spell.h"

#include <array>
#include <string>
#include <string_view>

namespace Morvane::Template {

/// The element seasons of the elemental ranking: which elements have one, their keys on the backend, the keys of
/// their names, and the spell each season is about (the element's Mythic spell).
class ElementalSeasonSpell final {
public:
    /// The "rankType" of the stage ranking calls for element seasons, sent with mission type 0.
    static constexpr std::string_view RANK_TYPE = "element";
    static constexpr int RANK_MISSION_TYPE_UNUSED = 0;
    static constexpr ESpellGrade TARGET_GRADE = ESpellGrade::Mythic;
    static constexpr std::array<ESpellElement, 3> SeasonElements { ESpellElement::Fire, ESpellElement::Water,
        ESpellElement::Lightning };

    /// "fire", "water" or "electric"; throws `std::out_of_range` for any other element.
    static std::string ToServerKey(ESpellElement element);
    /// The element of exactly that key; `None` for any other text.
    static ESpellElement FromServerKey(std::string_view key);
    /// The key of the element's name; empty for an element without a season.
    static std::string ToLocalizeKey(ESpellElement element);
    /// The element's Mythic spell; an empty handle when the table has none.
    static SpecRow<SpellData> GetTargetSpell(const SpecData_Spell& specSpell, ESpellElement element);
};

} // namespace Morvane::Template
