/*
 * Gives an entity the first skill from a candidate list that has a config row, and returns its
 * index, or 0 when none was attached. The vector overload forwards to the pointer one.
 */
#include "simulation/rules/EnemySkillAttachUtility.h"

#include "simulation/state/EnemySkillComponent.h"
#include "simulation/state/RuntimeConfig.h"

#include <algorithm>

int32_t EnemySkillAttachUtility::TryAttach(
    Frame& frame, EntityHandle entity, const std::vector<int32_t>& skillIndices, int32_t count)
{
    return TryAttach(frame, entity, skillIndices.data(), skillIndices.size(), count);
}

int32_t EnemySkillAttachUtility::TryAttach(
    Frame& frame, EntityHandle entity, const int32_t* skillIndices, size_t length, int32_t count)
{
    const auto& configs = frame.Config<RuntimeConfig>().EnemySkillConfigs;
    if (skillIndices == nullptr || configs.empty() || !frame.Exists(entity))
        return 0;
    // A negative count means the whole list, tested before the cast would make it huge. Count 5
    // with 3 entries considers 3.
    const size_t considered = count < 0 ? length : std::min(size_t(count), length);
    for (size_t i = 0; i < considered; ++i) {
        const int32_t id = skillIndices[i];
        // Zero marks an empty entry, as it also means failure in the result.
        if (id == 0)
            continue;
        const auto row
            = std::find_if(configs.begin(), configs.end(), [&](const auto& c) { return c.SkillIndex == id; });
        if (row == configs.end())
            continue;
        EnemySkillComponent skill;
        skill.SkillIndex = id;
        skill.HoldDistanceSqr = Fixed::One();
        // Stops at the shorter side; remaining values keep their defaults.
        for (size_t v = 0; v < std::min<size_t>(row->Values.size(), skill.Values.size()); ++v)
            skill.Values[v] = row->Values[v];
        frame.Add(entity, skill);
        return id;
    }
    return 0;
}
