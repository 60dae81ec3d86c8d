#pragma once

#include "game/tables/SpecTable.h"
#include "game/tables/enums/EDebuffType.h"
#include "game/tables/enums/ESpellElement.h"
#include "memory"

namespace Morvane::Template {

/// One row of SpecData_ElementalSynergy.
struct ElementalSynergyData {
    FIELDS(ElementalSynergyData, Idx, Element, Debuff, Multiplier)

    int Idx = 0;
    ESpellElement Element = ESpellElement::None;
    EDebuffType Debuff = EDebuffType::None;
    float Multiplier = 0.0f; // the part above 1 is added to the hit's damage bonus
};

/// Extra damage of a spell element against an enemy carrying a debuff. Read on every spell hit through Active().
class SpecData_ElementalSynergy final : public SpecTable<ElementalSynergyData> {
    SPEC_DATA(SpecData_ElementalSynergy)

    /// The synergy table in use: the last one loaded that is still alive, or nothing.
    static std::shared_ptr<SpecData_ElementalSynergy> Active() { return ActiveSlot().lock(); }
    /// Whether there is one, without taking a share of it.
    static bool HasActive() noexcept { return !ActiveSlot().expired(); }

    /// Multiplier of the first row with both; 1 without one. Scans the short list without allocating.
    float GetMultiplier(ESpellElement element, EDebuffType debuff) const
    {
        for (const ElementalSynergyData& row : datas)
            if (row.Element == element && row.Debuff == debuff)
                return row.Multiplier;
        return 1.0f;
    }

    void OnEnable() override { ActiveSlot() = std::static_pointer_cast<SpecData_ElementalSynergy>(shared_from_this()); }

private:
    static std::weak_ptr<SpecData_ElementalSynergy>& ActiveSlot()
    {
        static std::weak_ptr<SpecData_ElementalSynergy> active;
        return active;
    }
};

} // namespace Morvane::Template
