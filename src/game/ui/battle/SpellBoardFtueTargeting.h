#pragma once

#include "engine/base/Ref.h"
#include "game/tables/enums/ESpellElement.h"
#include "game/tables/enums/ESpellGrade.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace Morvane::Template {

class SpecData_Spell;
class SpellMergeService;
class UserInGameModel;

/// Which spell of the board the first-play guide points at: the lowest grade first, and within a grade water, then
/// fire, then lightning.
class SpellBoardFtueTargeting final {
public:
    struct Target {
        ESpellElement Element = ESpellElement::None;
        int32_t GradeIndex = -1;
        friend bool operator==(const Target&, const Target&) = default;
    };

    static constexpr std::array<ESpellElement, 3> Elements { ESpellElement::Water, ESpellElement::Fire,
        ESpellElement::Lightning };
    static constexpr std::array<ESpellGrade, 6> Grades { ESpellGrade::Common, ESpellGrade::UnCommon, ESpellGrade::Rare,
        ESpellGrade::Epic, ESpellGrade::Legendary, ESpellGrade::Mythic };

    SpellBoardFtueTargeting(std::shared_ptr<SpecData_Spell> specSpell, Engine::Ref<UserInGameModel> model,
        std::shared_ptr<const SpellMergeService> mergeService);

    /// A held spell that can (or, for a sale, cannot) be merged; a sale never picks a Mythic spell.
    std::optional<Target> TryPick(bool wantMergeable) const;
    std::optional<Target> TryPickMergeTarget() const { return TryPick(true); }
    std::optional<Target> TryPickSellTarget() const { return TryPick(false); }

private:
    std::shared_ptr<SpecData_Spell> _specSpell;
    Engine::Ref<UserInGameModel> _model;
    std::shared_ptr<const SpellMergeService> _mergeService;
};

} // namespace Morvane::Template
