#pragma once

#include "engine/base/Ref.h"
#include "game/tables/enums/ESpellElement.h"
#include "game/tables/enums/ESpellGrade.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Morvane::Template {

class SpecData_Spell;
class SpecData_SpellInfo;
class UI_InGamePartnerSpellPopupView;

/// What the co-op partner, or in a duel a rival, holds: every spell of the board, Fire, Water and Lightning by grade,
/// with the copies he has, read from the running simulation when the popup opens.
class UI_InGamePartnerSpellPopupController final : public PopupBase {
public:
    FIELDS(UI_InGamePartnerSpellPopupController, _view)

    static constexpr std::array<ESpellElement, 3> Elements { ESpellElement::Fire, ESpellElement::Water,
        ESpellElement::Lightning };
    static constexpr std::array<ESpellGrade, 6> Grades { ESpellGrade::Common, ESpellGrade::UnCommon, ESpellGrade::Rare,
        ESpellGrade::Epic, ESpellGrade::Legendary, ESpellGrade::Mythic };

    void Setup() override { }
    /// The partner's or rival's zero-based slot; the title follows the mode.
    void SetPartnerPlayerIndex(int32_t partnerPlayerIndex);
    /// Copies of the spell a one-based player holds in the predicted frame; 0 without a frame or a row.
    static int32_t QuerySpellCount(int32_t playerIndex, int32_t spellIndex);

protected:
    void OnCreate() override;

private:
    void RefreshGrid(int32_t slotPlayerIndex);
    void LoadGradeBackgrounds();
    void ApplyBackgrounds();

    Engine::Ref<UI_InGamePartnerSpellPopupView> _view;
    std::shared_ptr<SpecData_Spell> _specSpell;
    std::shared_ptr<SpecData_SpellInfo> _specSpellInfo;
    std::array<std::string, 6> _gradeBackgrounds;
    bool _backgroundsLoaded = false;
};

} // namespace Morvane::Template
