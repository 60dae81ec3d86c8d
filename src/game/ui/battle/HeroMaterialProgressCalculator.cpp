/*
 * Folds a recipe into a count per distinct spell, then compares those counts with what the match
 * model holds. Both public methods start by rebuilding the same two cache members, so a result
 * depends on the recipe passed in and not on an earlier call, but two calls on one object must not
 * overlap.
 */
#include "game/ui/battle/HeroMaterialProgressCalculator.h"

#include "game/battle/rules/economy/InGameSpellWeightSetting.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/spell/SpecData_Spell.h"

#include <algorithm>

namespace Morvane::Template {

HeroMaterialProgressCalculator::HeroMaterialProgressCalculator(std::shared_ptr<SpecData_Spell> specSpell,
    Engine::Ref<InGameSpellWeightSetting> weightSetting, Engine::Ref<UserInGameModel> userInGameModel)
    : _specSpell(std::move(specSpell))
    , _weightSetting(std::move(weightSetting))
    , _userInGameModel(std::move(userInGameModel))
{
}

// The map counts the copies while the vector keeps the order of first entry, which the key-sorted
// map would lose. The recipe 9, 7, 9 gives the counts 7:1 and 9:2 with the order 9, 7.
void HeroMaterialProgressCalculator::BuildRequired(const std::vector<int>& spellIndices)
{
    _requiredCache.clear();
    _orderedKeys.clear();
    for (const int spell : spellIndices) {
        const auto [entry, added] = _requiredCache.try_emplace(spell, 0);
        if (added)
            _orderedKeys.push_back(spell);
        ++entry->second;
    }
}

// A spell without a table row weighs 0 and so drops out of both sums of the progress.
int HeroMaterialProgressCalculator::GetWeight(int spellIndex) const
{
    if (!_specSpell || !_weightSetting)
        return 0;
    const SpecRow<SpellData> row = _specSpell->GetSpellData(spellIndex);
    return row ? _weightSetting->GetWeight(row->SpellGrade) : 0;
}

int HeroMaterialProgressCalculator::GetOwnedCount(int spellIndex) const
{
    if (!_userInGameModel)
        return 0;
    const std::optional<UserInGameSpellData> held = _userInGameModel->GetSpellByIndex(spellIndex);
    return held ? held->_drawCount : 0;
}

int HeroMaterialProgressCalculator::CalculateProgress(const std::vector<int>& spellIndices)
{
    BuildRequired(spellIndices);
    int64_t total = 0;
    int64_t collected = 0;
    for (const int spell : _orderedKeys) {
        const int required = _requiredCache[spell];
        const int weight = GetWeight(spell);
        total += static_cast<int64_t>(required) * weight;
        // Surplus copies are cut to the need, so they can't make up for another missing spell.
        // With two copies of weight 1 and one of weight 5 needed, holding three of the first and
        // none of the second gives 2 of 7, which truncates to 28.
        collected += static_cast<int64_t>(std::min(GetOwnedCount(spell), required)) * weight;
    }
    // Also keeps an empty recipe, or one whose weights are all 0, from dividing by zero.
    if (total < 1)
        return 0;
    return static_cast<int>(std::min<int64_t>(collected * 100 / total, 100));
}

void HeroMaterialProgressCalculator::CollectMaterials(
    const std::vector<int>& spellIndices, std::vector<SpellMaterialInfo>& result)
{
    BuildRequired(spellIndices);
    result.clear();
    for (const int spell : _orderedKeys) {
        const int required = _requiredCache[spell];
        // An unknown spell stays in the list with grade None, although it adds nothing to the
        // progress.
        const SpecRow<SpellData> row = _specSpell ? _specSpell->GetSpellData(spell) : SpecRow<SpellData>();
        result.push_back(
            { spell, row ? row->SpellGrade : ESpellGrade::None, std::min(GetOwnedCount(spell), required), required });
    }
}

} // namespace Morvane::Template
