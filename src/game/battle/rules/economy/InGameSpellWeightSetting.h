#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/DataAsset.h"
#include "game/tables/enums/ESpellGrade.h"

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
