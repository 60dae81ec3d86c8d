#pragma once

#include "game/tables/enums/ESpellElement.h"

#include <memory>
#include <optional>
#include <string>

namespace Morvane::Template {

class SpecData_Spell;

/// The icon of an element season's target spell, for the elemental ranking and its season result.
class ElementalSpellIconResolver final {
public:
    explicit ElementalSpellIconResolver(std::shared_ptr<SpecData_Spell> specSpell);
    /// The sprite key of the element's Mythic spell icon; none for no element or when the table has no such spell.
    std::optional<std::string> Resolve(ESpellElement element) const;

private:
    std::shared_ptr<SpecData_Spell> _specSpell;
};

} // namespace Morvane::Template
