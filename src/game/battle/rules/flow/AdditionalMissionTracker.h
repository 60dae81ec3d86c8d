#pragma once

#include "engine/base/Object.h"
#include "engine/base/OrderedMap.h"
#include "game/battle/rules/flow/IAdditionalMissionTracker.h"

#include <memory>

namespace Morvane::Template {

class SpecData_HeroDef;

/// Counts hero use by root hero: an evolved or transformed form counts for the hero it grew from. Without a hero
/// table every index counts for itself.
class AdditionalMissionTracker final : public Engine::Object, public IAdditionalMissionTracker {
public:
    explicit AdditionalMissionTracker(std::shared_ptr<SpecData_HeroDef> specHeroDef);

    void Increment(int heroIdx, int64_t amount) override;
    std::optional<std::vector<CX::StageClearAdditionalMissionItem>> BuildPayload() const override;

private:
    std::shared_ptr<SpecData_HeroDef> _specHeroDef;
    Engine::OrderedMap<int, int64_t> _counts;
};

} // namespace Morvane::Template
