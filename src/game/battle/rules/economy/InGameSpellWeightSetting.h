#pragma once

#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/DataAsset.h"
#include "game/tables/enums/ESpellGrade.h"

#include <filesystem>
#include <vector>

namespace Morvane::Template {

/// One grade's weight in the hero-material progress of the HUD; never negative.
struct SpellGradeWeight {
    ESpellGrade _grade = ESpellGrade::None;
    int _weight = 0;
    FIELDS(SpellGradeWeight, _grade, _weight)

    SpellGradeWeight() = default;
    SpellGradeWeight(ESpellGrade grade, int weight)
        : _grade(grade)
        , _weight(weight < 0 ? 0 : weight)
    {
    }
};

/// The grade weights the HUD's hero-material progress counts spells with.
class InGameSpellWeightSetting final : public Engine::DataAsset {
public:
    FIELDS(InGameSpellWeightSetting, _gradeWeights)

    /// The setting as a JSON file states it; throws `std::runtime_error` when the file cannot be read.
    static Engine::Owned<InGameSpellWeightSetting> LoadFromFile(const std::filesystem::path& file);

    const std::vector<SpellGradeWeight>& GradeWeights() const noexcept { return _gradeWeights; }
    /// The first entry of the grade, 0 without one.
    int GetWeight(ESpellGrade grade) const;
    int GetTotalWeight() const;
    /// A negative weight is stored as 0; a grade without an entry gets one.
    void SetWeight(ESpellGrade grade, int weight);

    Engine::Event<> OnWeightChanged;

    std::vector<SpellGradeWeight> _gradeWeights;
};

} // namespace Morvane::Template
