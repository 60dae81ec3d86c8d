/*
 * Searches the owner's area once and picks the best hero for each required form. _requiredIdx,
 * _bestCandidates and _bestStacks are parallel arrays, so one position means the same form in all
 * three. They are members reused between calls and are refilled from scratch each time.
 */
#include "game/battle/skills/impl/NineTailMergeMaterialFinder.h"

#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/skills/HeroSkillHandler.h"
#include "game/battle/skills/impl/NineTailMergeSkill.h"
#include "game/battle/skills/impl/NineTailWaveStackReader.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/core/patterns/SceneServiceLocator.h"

#include <algorithm>

namespace Morvane::Template {

bool NineTailMergeMaterialFinder::Collect(int ownerPlayerIndex, const Engine::Ref<HeroController>& hero,
    const std::vector<int>& materialHeroIndexes, std::vector<Engine::Ref<HeroController>>& materials,
    std::vector<Engine::Ref<NineTailMergeSkill>>& laneSkills)
{
    // Both outputs are cleared before the first early return, so a call without a hero also
    // empties the caller's lane list.
    materials.clear();
    laneSkills.clear();
    _requiredIdx.clear();
    _bestCandidates.clear();
    _bestStacks.clear();
    if (!hero || hero->GetHeroData().HeroIdx == 0)
        return false;
    const int ownIdx = hero->GetHeroData().HeroIdx;
    for (const int index : materialHeroIndexes) {
        // The merging hero stands for its own form, so no second hero of that form is required.
        if (index == ownIdx)
            continue;
        _requiredIdx.push_back(index);
        _bestCandidates.emplace_back();
        // Starting below zero lets a hero with 0 stacks still be chosen.
        _bestStacks.push_back(-1);
    }

    const auto* locator = SceneServiceLocator::Instance();
    const auto map = locator ? locator->Get<IMapService>() : Engine::Ref<IMapService>();
    if (!map)
        return false;
    for (const auto& cell : map->GetCellsForArea(ownerPlayerIndex)) {
        const auto occupant = cell ? Engine::RefCast<HeroController>(cell->Occupant()) : Engine::Ref<HeroController>();
        if (!occupant || occupant == hero)
            continue;
        // Gathered before the form is checked, so merge skills on heroes that are not materials
        // are listed as well.
        if (const auto handler = occupant->SkillHandler())
            if (const auto merge = handler->GetSkill<NineTailMergeSkill>())
                laneSkills.push_back(merge);
        const int heroIdx = occupant->GetHeroData().HeroIdx;
        if (heroIdx == 0)
            continue;
        const auto found = std::ranges::find(_requiredIdx, heroIdx);
        if (found == _requiredIdx.end())
            continue;
        const size_t position = static_cast<size_t>(found - _requiredIdx.begin());
        const int stack = NineTailWaveStackReader::Read(occupant);
        // The strict comparison keeps the earlier cell on a tie: stacks of 2, 5 and 5 select the
        // second hero.
        if (_bestStacks[position] < stack) {
            _bestStacks[position] = stack;
            _bestCandidates[position] = occupant;
        }
    }

    for (const auto& candidate : _bestCandidates) {
        // One form without a hero fails the whole search. `laneSkills` stays filled, so the caller
        // can still refresh those heroes.
        if (!candidate) {
            materials.clear();
            return false;
        }
        materials.push_back(candidate);
    }
    return true;
}

} // namespace Morvane::Template
