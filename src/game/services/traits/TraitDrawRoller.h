#pragma once

#include "engine/base/Object.h"
#include "game/services/traits/ITraitService.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace Morvane::Template {

class SpecData_TraitDraw;

/// The weighted draw of one trait draw: `BeginDraw` collects the grades that can come out and their traits, then
/// each `TryRollTraitIdx` picks a grade by weight and a trait of it. Exclusive traits come at most once a draw.
class TraitDrawRoller final : public Engine::Object {
public:
    TraitDrawRoller(std::shared_ptr<SpecData_Trait> specTrait, std::shared_ptr<SpecData_TraitDraw> specDraw);

    /// False when no grade of this kind of draw has a trait to give.
    bool BeginDraw(int baseHeroIdx, ETraitDrawType drawType, const std::set<int>& exclusions);
    std::optional<int> TryRollTraitIdx();
    /// The traits of the grade that may come to the hero: any of a shared grade; for Exclusive only the hero's own,
    /// less the excluded ones. Table order.
    std::vector<SpecRow<TraitData>> BuildGradePool(
        ETraitGrade grade, int baseHeroIdx, const std::set<int>& exclusions) const;

private:
    std::shared_ptr<SpecData_Trait> _specTrait;
    std::shared_ptr<SpecData_TraitDraw> _specDraw;
    std::vector<ETraitGrade> _gradeCandidates;
    std::vector<int> _gradeWeights; // parallel to _gradeCandidates
    std::map<ETraitGrade, std::vector<SpecRow<TraitData>>> _poolByGrade;
    int _totalWeight = 0;
};

} // namespace Morvane::Template
