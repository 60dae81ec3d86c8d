#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/DataAsset.h"
#include "game/tables/stat/SpecData_Trait.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace Morvane::Template {

class ITraitService;

/// How the trait screen stages the reveal of a draw's best slot: from which grade its ladder of lower traits may
/// start, and how likely a ladder is for each grade of result.
class TraitDrawRevealSetting final : public Engine::DataAsset {
public:
    struct LadderGradeSetting {
        ETraitGrade Grade = ETraitGrade::None;
        float Chance = 100.0f; // percent
        FIELDS(LadderGradeSetting, Grade, Chance)
    };

    FIELDS(TraitDrawRevealSetting, _minStartGrade, _gradeSettings)

    /// The setting as a JSON file states it; throws `std::runtime_error` when the file cannot be read.
    static Engine::Owned<TraitDrawRevealSetting> LoadFromFile(const std::filesystem::path& file);

    ETraitGrade MinStartGrade() const noexcept { return _minStartGrade; }
    /// The first entry of the grade; nullptr without one.
    const LadderGradeSetting* GetSetting(ETraitGrade grade) const;

    ETraitGrade _minStartGrade = ETraitGrade::Epic;
    std::vector<LadderGradeSetting> _gradeSettings;
};

/// One drawn slot handed to the planner.
struct TraitRevealTarget {
    int SlotIndex = 0;
    int TraitIdx = 0;
};

/// The reveal of one slot: the trait shown first, then one step per higher grade, the last the slot's real trait.
struct TraitDrawRevealPlan {
    int SlotIndex = 0;
    ETraitGrade StartGrade = ETraitGrade::None;
    int StartTraitIdx = 0;
    std::vector<int> StepTraitIdxs;
    std::vector<ETraitGrade> StepGrades; // parallel to StepTraitIdxs
};

/// What the planner asks of the traits: a trait's grade and a trait of a grade that a slot could hold.
class ITraitRevealSource {
public:
    virtual ETraitGrade GetGrade(int traitIdx) const = 0;
    virtual std::optional<int> TryPickTraitAtGrade(int slotIndex, ETraitGrade grade) = 0;

protected:
    ~ITraitRevealSource() = default;
};

/// The reveal source of one hero's trait slots; `SetHero` before planning.
class HeroTraitRevealSource final : public Engine::Object, public ITraitRevealSource {
public:
    HeroTraitRevealSource(Engine::Ref<ITraitService> traitService, std::shared_ptr<SpecData_Trait> specTrait);

    void SetHero(int heroIdx) { _heroIdx = heroIdx; }
    ETraitGrade GetGrade(int traitIdx) const override;
    std::optional<int> TryPickTraitAtGrade(int slotIndex, ETraitGrade grade) override;

private:
    Engine::Ref<ITraitService> _traitService;
    std::shared_ptr<SpecData_Trait> _specTrait;
    int _heroIdx = 0;
};

/// Plans the staged reveal of a finished draw; changes no data.
class TraitDrawRevealPlanner final : public Engine::Object {
public:
    explicit TraitDrawRevealPlanner(Engine::Ref<ITraitRevealSource> source);

    std::optional<TraitDrawRevealPlan> TryPlan(
        const TraitDrawRevealSetting* setting, const std::vector<TraitRevealTarget>& targets);

private:
    std::optional<TraitRevealTarget> FindTargetSlot(
        const TraitDrawRevealSetting& setting, const std::vector<TraitRevealTarget>& targets) const;
    static bool RollChance(float chance);
    std::optional<TraitDrawRevealPlan> TryBuildLadder(
        const TraitRevealTarget& target, ETraitGrade startGrade, ETraitGrade targetGrade);

    Engine::Ref<ITraitRevealSource> _source;
};

} // namespace Morvane::Template
