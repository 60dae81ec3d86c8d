/*
 * Chooses how the result of a finished trait draw is shown: one slot may climb through lower-grade
 * traits before its real one appears. TryPlan picks the best slot, rolls the chance set for its
 * grade, rolls a start grade and has TryBuildLadder fill the steps. Grades and filler traits come
 * through ITraitRevealSource, which HeroTraitRevealSource answers from the trait table and the
 * trait service. An empty plan means no ladder for this draw.
 */
#include "game/services/traits/TraitDrawRevealPlanner.h"

#include "engine/base/Random.h"
#include "engine/device/FileText.h"
#include "game/services/traits/ITraitService.h"

#include <algorithm>
#include <stdexcept>

namespace Morvane::Template {

Engine::Owned<TraitDrawRevealSetting> TraitDrawRevealSetting::LoadFromFile(const std::filesystem::path& file)
{
    const std::optional<std::string> text = Engine::ReadFileText(file);
    if (!text)
        throw std::runtime_error("cannot read the trait reveal setting " + file.string());
    auto setting = Engine::New<TraitDrawRevealSetting>();
    Engine::Json::Populate(*text, *setting.Get());
    return setting;
}

const TraitDrawRevealSetting::LadderGradeSetting* TraitDrawRevealSetting::GetSetting(ETraitGrade grade) const
{
    const auto found = std::ranges::find(_gradeSettings, grade, &LadderGradeSetting::Grade);
    return found == _gradeSettings.end() ? nullptr : &*found;
}

HeroTraitRevealSource::HeroTraitRevealSource(
    Engine::Ref<ITraitService> traitService, std::shared_ptr<SpecData_Trait> specTrait)
    : _traitService(std::move(traitService))
    , _specTrait(std::move(specTrait))
{
}

// A missing table or an unknown trait gives None, a grade FindTargetSlot never chooses.
ETraitGrade HeroTraitRevealSource::GetGrade(int traitIdx) const
{
    const SpecRow<TraitData> trait = _specTrait ? _specTrait->GetData(traitIdx) : SpecRow<TraitData> {};
    return trait ? trait->Grade : ETraitGrade::None;
}

// Asks for the hero last given to SetHero; before that call the index is 0.
std::optional<int> HeroTraitRevealSource::TryPickTraitAtGrade(int slotIndex, ETraitGrade grade)
{
    return _traitService ? _traitService->TryPickTraitAtGrade(_heroIdx, slotIndex, grade) : std::nullopt;
}

TraitDrawRevealPlanner::TraitDrawRevealPlanner(Engine::Ref<ITraitRevealSource> source)
    : _source(std::move(source))
{
}

std::optional<TraitDrawRevealPlan> TraitDrawRevealPlanner::TryPlan(
    const TraitDrawRevealSetting* setting, const std::vector<TraitRevealTarget>& targets)
{
    if (!setting)
        return std::nullopt;
    const std::optional<TraitRevealTarget> target = FindTargetSlot(*setting, targets);
    if (!target)
        return std::nullopt;
    const ETraitGrade targetGrade = _source->GetGrade(target->TraitIdx);
    // GetSetting cannot return null here, because FindTargetSlot accepts only grades that have an
    // entry.
    if (!RollChance(setting->GetSetting(targetGrade)->Chance))
        return std::nullopt;
    // The start is held at Common or above, whatever the setting says. A result at or below that
    // floor has no lower grade to climb from, so it gets no ladder.
    const int lowest = std::max(static_cast<int>(setting->MinStartGrade()), static_cast<int>(ETraitGrade::Common));
    if (lowest >= static_cast<int>(targetGrade))
        return std::nullopt;
    // The upper bound is exclusive, so the start lies below the target: with a floor of 2 and a
    // target of 4 it is 2 or 3.
    const auto startGrade
        = static_cast<ETraitGrade>(Engine::Random::View().Range(lowest, static_cast<int>(targetGrade)));
    return TryBuildLadder(*target, startGrade, targetGrade);
}

std::optional<TraitRevealTarget> TraitDrawRevealPlanner::FindTargetSlot(
    const TraitDrawRevealSetting& setting, const std::vector<TraitRevealTarget>& targets) const
{
    std::optional<TraitRevealTarget> best;
    ETraitGrade bestGrade = ETraitGrade::None;
    for (const TraitRevealTarget& target : targets) {
        const ETraitGrade grade = _source->GetGrade(target.TraitIdx);
        // The strict comparison keeps the earlier slot when two share the best grade. A higher
        // grade without a setting is passed over in favour of a lower one that has it.
        if (grade > bestGrade && setting.GetSetting(grade)) {
            best = target;
            bestGrade = grade;
        }
    }
    return best;
}

// The draw has already been made: how its reveal is staged is only seen, and draws from the view's generator.
bool TraitDrawRevealPlanner::RollChance(float chance)
{
    // 100 or more succeeds without using up a random number; a chance of 0 always fails.
    return chance >= 100.0f || Engine::Random::View().Range(0.0f, 100.0f) < chance;
}

std::optional<TraitDrawRevealPlan> TraitDrawRevealPlanner::TryBuildLadder(
    const TraitRevealTarget& target, ETraitGrade startGrade, ETraitGrade targetGrade)
{
    std::optional<TraitDrawRevealPlan> plan;
    // A grade with no trait for the slot is left out, and the first grade that has one becomes the
    // start. From 2 to a target of 5 with nothing at 2, the plan starts at 3 and steps through 4
    // and 5.
    for (int grade = static_cast<int>(startGrade); grade < static_cast<int>(targetGrade); ++grade) {
        const std::optional<int> trait
            = _source->TryPickTraitAtGrade(target.SlotIndex, static_cast<ETraitGrade>(grade));
        if (!trait)
            continue;
        if (!plan) {
            plan = TraitDrawRevealPlan {
                .SlotIndex = target.SlotIndex, .StartGrade = static_cast<ETraitGrade>(grade), .StartTraitIdx = *trait
            };
            continue;
        }
        plan->StepTraitIdxs.push_back(*trait);
        plan->StepGrades.push_back(static_cast<ETraitGrade>(grade));
    }
    // With no filler trait below the target there is nothing to climb from, so the real trait is
    // not made into a plan of its own.
    if (!plan)
        return std::nullopt;
    plan->StepTraitIdxs.push_back(target.TraitIdx);
    plan->StepGrades.push_back(targetGrade);
    return plan;
}

} // namespace Morvane::Template
