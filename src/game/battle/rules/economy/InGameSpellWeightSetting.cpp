/*
 * Loads grade weights from JSON, answers lookups and totals, and announces changes. Negative
 * weights count as 0 on every path: they are clamped on load, on read and on write.
 */
#include "game/battle/rules/economy/InGameSpellWeightSetting.h"

#include "engine/device/FileText.h"
#include "engine/reflect/Json.h"

#include <optional>
#include <stdexcept>

namespace Morvane::Template {

Engine::Owned<InGameSpellWeightSetting> InGameSpellWeightSetting::LoadFromFile(const std::filesystem::path& file)
{
    const std::optional<std::string> text = Engine::ReadFileText(file);
    if (!text)
        throw std::runtime_error("cannot read the spell weight setting " + file.string());
    auto setting = Engine::New<InGameSpellWeightSetting>();
    Engine::Json::Populate(*text, *setting.Get());
    // Populate fills the fields directly and so bypasses the clamping constructor; a stated -3
    // becomes 0 here.
    for (SpellGradeWeight& entry : setting->_gradeWeights)
        entry._weight = entry._weight < 0 ? 0 : entry._weight;
    return setting;
}

int InGameSpellWeightSetting::GetWeight(ESpellGrade grade) const
{
    // The first match wins, whereas GetTotalWeight adds duplicates: a grade listed with 5 and 7
    // reads as 5 but adds 12 to the total.
    for (const SpellGradeWeight& entry : _gradeWeights)
        if (entry._grade == grade)
            return entry._weight < 0 ? 0 : entry._weight;
    return 0;
}

int InGameSpellWeightSetting::GetTotalWeight() const
{
    int total = 0;
    for (const SpellGradeWeight& entry : _gradeWeights)
        total += entry._weight < 0 ? 0 : entry._weight;
    return total;
}

void InGameSpellWeightSetting::SetWeight(ESpellGrade grade, int weight)
{
    const int clamped = weight < 0 ? 0 : weight;
    bool found = false;
    for (SpellGradeWeight& entry : _gradeWeights) {
        if (entry._grade == grade) {
            entry._weight = clamped;
            found = true;
            break;
        }
    }
    if (!found)
        _gradeWeights.emplace_back(grade, clamped);
    // Raised after the list is updated, so handlers read the new weight; it also fires when the
    // value is unchanged.
    OnWeightChanged.Raise();
}

} // namespace Morvane::Template
