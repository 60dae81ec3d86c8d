/*
 * Rolls random traits in two stages, first a grade by weight and then a trait of that grade with
 * equal chance. BeginDraw rebuilds the candidate grades, their weights and their pools, and
 * TryRollTraitIdx consumes that state, so each new draw must begin with BeginDraw. BuildGradePool
 * touches none of it and can be called at any time.
 */
#include "game/services/traits/TraitDrawRoller.h"

#include "engine/base/Random.h"
#include "game/tables/stat/SpecData_TraitDraw.h"

#include <algorithm>

namespace Morvane::Template {

TraitDrawRoller::TraitDrawRoller(
    std::shared_ptr<SpecData_Trait> specTrait, std::shared_ptr<SpecData_TraitDraw> specDraw)
    : _specTrait(std::move(specTrait))
    , _specDraw(std::move(specDraw))
{
}

bool TraitDrawRoller::BeginDraw(int baseHeroIdx, ETraitDrawType drawType, const std::set<int>& exclusions)
{
    _gradeCandidates.clear();
    _gradeWeights.clear();
    _poolByGrade.clear();
    _totalWeight = 0;
    for (const TraitDrawData& row : _specDraw->datas) {
        const int weight = drawType == ETraitDrawType::Special ? row.SpecialDrawWeight : row.NormalDrawWeight;
        if (weight <= 0)
            continue;
        // A grade with an empty pool leaves its weight out of the total, so the others share its
        // chance: of weights 70, 25 and 5 with the last one empty, the total is 95.
        std::vector<SpecRow<TraitData>> pool = BuildGradePool(row.Grade, baseHeroIdx, exclusions);
        if (pool.empty())
            continue;
        _gradeCandidates.push_back(row.Grade);
        _gradeWeights.push_back(weight);
        _poolByGrade[row.Grade] = std::move(pool);
        _totalWeight += weight;
    }
    return _totalWeight > 0;
}

std::vector<SpecRow<TraitData>> TraitDrawRoller::BuildGradePool(
    ETraitGrade grade, int baseHeroIdx, const std::set<int>& exclusions) const
{
    std::vector<SpecRow<TraitData>> pool = _specTrait->GetDatasByGrade(grade);
    // Only Exclusive is filtered, so exclusions have no effect on a shared grade.
    if (grade == ETraitGrade::Exclusive)
        std::erase_if(pool, [&](const SpecRow<TraitData>& trait) {
            return trait->ExclusiveHeroIndex != baseHeroIdx || exclusions.contains(trait->Idx);
        });
    return pool;
}

std::optional<int> TraitDrawRoller::TryRollTraitIdx()
{
    if (_totalWeight <= 0 || _gradeCandidates.empty())
        return std::nullopt;
    // With weights 70, 25 and 5, a roll of 80 becomes 10 after the first grade and -15 after the
    // second, which is chosen.
    int roll = Engine::Random::Shared().Range(0, _totalWeight);
    size_t chosen = _gradeCandidates.size() - 1;
    for (size_t i = 0; i < _gradeCandidates.size(); ++i) {
        roll -= _gradeWeights[i];
        if (roll < 0) {
            chosen = i;
            break;
        }
    }
    const ETraitGrade grade = _gradeCandidates[chosen];
    std::vector<SpecRow<TraitData>>& pool = _poolByGrade[grade];
    const int traitIdx
        = pool[static_cast<size_t>(Engine::Random::Shared().Range(0, static_cast<int32_t>(pool.size())))]->Idx;
    // Shared grades are drawn with replacement; a hero's own trait comes at most once a draw.
    if (grade == ETraitGrade::Exclusive) {
        pool.erase(std::ranges::find_if(pool, [&](const SpecRow<TraitData>& trait) { return trait->Idx == traitIdx; }));
        // An emptied grade must leave the candidates, the weights, the map and the total together,
        // or a later roll could land on it and index an empty pool. Erasing the map entry ends the
        // `pool` reference, so traitIdx was copied out beforehand.
        if (pool.empty()) {
            _totalWeight -= _gradeWeights[chosen];
            _gradeCandidates.erase(_gradeCandidates.begin() + static_cast<std::ptrdiff_t>(chosen));
            _gradeWeights.erase(_gradeWeights.begin() + static_cast<std::ptrdiff_t>(chosen));
            _poolByGrade.erase(grade);
        }
    }
    return traitIdx;
}

} // namespace Morvane::Template
