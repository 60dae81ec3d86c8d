#pragma once

#include "engine/base/Ref.h"

#include <vector>

namespace Morvane::Template {

class HeroController;
class NineTailMergeSkill;

/// Which heroes of the owner's area a nine-tail merge consumes: for every required sibling form, the hero of that form
/// with the most wave-growth stacks, the earlier cell winning a tie.
class NineTailMergeMaterialFinder final {
public:
    /// Fills `materials` (one hero per required form, in order) and `laneSkills` (the merge skills of the area's other
    /// heroes); false, with `materials` empty, when a form is missing.
    bool Collect(int ownerPlayerIndex, const Engine::Ref<HeroController>& hero,
        const std::vector<int>& materialHeroIndexes, std::vector<Engine::Ref<HeroController>>& materials,
        std::vector<Engine::Ref<NineTailMergeSkill>>& laneSkills);

private:
    std::vector<int> _requiredIdx;
    std::vector<Engine::Ref<HeroController>> _bestCandidates;
    std::vector<int> _bestStacks;
};

} // namespace Morvane::Template
