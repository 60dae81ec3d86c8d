#pragma once

#include "engine/base/Ref.h"
#include "game/battle/skills/buffs/BuffInfo.h"

namespace Morvane::Template {

class IUnit;

/// The battle scene's ally-wide buffs and the allied units they reach, also those registered later.
class IBuffService {
public:
    virtual void RegisterAllyUnit(const Engine::Ref<IUnit>& unit) = 0;
    virtual void UnregisterAllyUnit(const Engine::Ref<IUnit>& unit) = 0;
    virtual void RegisterAllyBuff(const Engine::Ref<IUnit>& caster, const BuffInfo& info) = 0;
    virtual void UnregisterAllyBuff(const Engine::Ref<IUnit>& caster, EBuffType type) = 0;
    /// The plain sum over every caster's ally-wide buff of the type.
    virtual float GetGlobalBuffTotal(EBuffType type) const = 0;
    virtual void Clear() = 0;

protected:
    ~IBuffService() = default;
};

} // namespace Morvane::Template
