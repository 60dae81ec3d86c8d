#pragma once

#include "engine/base/Ref.h"
#include "game/battle/skills/buffs/BuffInfo.h"

#include <vector>

namespace Morvane::Template {

class IUnit;

/// The units on the map a buff reaches by its target condition, for skills that apply buffs directly.
class BuffTargetResolver final {
public:
    /// The resolver's own list, valid until its next call.
    const std::vector<Engine::Ref<IUnit>>& Resolve(const Engine::Ref<IUnit>& caster, const BuffInfo& info);

private:
    std::vector<Engine::Ref<IUnit>> _resultBuffer;
};

} // namespace Morvane::Template
