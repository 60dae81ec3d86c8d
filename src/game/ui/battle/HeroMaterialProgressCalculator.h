#pragma once

#include "engine/base/Ref.h"
#include "game/tables/enums/ESpellGrade.h"

#include <map>
#include <memory>
#include <vector>

namespace Morvane::Template {

class InGameSpellWeightSetting;
class SpecData_Spell;
class UserInGameModel;

/// One material spell of a hero's recipe: how many copies the board holds (never more than needed) of how many.
struct SpellMaterialInfo {
    int SpellIndex = 0;
    ESpellGrade Grade = ESpellGrade::None;
    int OwnedCount = 0;
    int RequiredCount = 0;
};

/// How far the board's spells go towards a hero's recipe. A spell listed n times needs n copies; each copy counts
/// with the weight of its grade, so rare materials weigh more than common ones.
class HeroMaterialProgressCalculator final {
public:
    HeroMaterialProgressCalculator(std::shared_ptr<SpecData_Spell> specSpell,
        Engine::Ref<InGameSpellWeightSetting> weightSetting, Engine::Ref<UserInGameModel> userInGameModel);

    /// 0 to 100, truncated: the weight collected over the weight the recipe needs; 0 when that is below 1.
    int CalculateProgress(const std::vector<int>& spellIndices);
    /// Clears `result` and lists each distinct spell of the recipe in the order of its first entry.
    void CollectMaterials(const std::vector<int>& spellIndices, std::vector<SpellMaterialInfo>& result);

private:
    void BuildRequired(const std::vector<int>& spellIndices);
    int GetWeight(int spellIndex) const;
    int GetOwnedCount(int spellIndex) const;

    std::shared_ptr<SpecData_Spell> _specSpell;
    Engine::Ref<InGameSpellWeightSetting> _weightSetting;
    Engine::Ref<UserInGameModel> _userInGameModel;
    std::map<int, int> _requiredCache;
    std::vector<int> _orderedKeys;
};

} // namespace Morvane::Template
