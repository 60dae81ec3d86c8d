#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"
#include "game/battle/units/common/DebuffInfo.h"
#include "game/battle/units/common/RefIdentityLess.h"

#include <cstdint>

namespace Morvane::Template {

class IUnit;
struct DamageInfo;

/// The debuffs laid on one unit, one record per (type, owner), both kept in the order they first arrived.
class IDebuffHandler {
public:
    using OwnerMap = Engine::OrderedMap<Engine::Ref<IUnit>, DebuffInfo, RefIdentityLess>;
    using DebuffMap = Engine::OrderedMap<EDebuffType, OwnerMap>;

    /// `owner` is the unit whose debuffs this handler holds.
    virtual void Initialize(const Engine::Ref<IUnit>& owner) = 0;
    /// `owner` is the unit that applies the debuff.
    virtual void ApplyDebuff(const Engine::Ref<IUnit>& owner, const DebuffInfo& info) = 0;
    virtual bool HasDebuff(EDebuffType type) const = 0;
    virtual int32_t GetDebuffStack(EDebuffType type, const Engine::Ref<IUnit>& owner) const = 0;
    virtual float GetDebuffValue(EDebuffType type, const Engine::Ref<IUnit>& owner) const = 0;
    virtual const DebuffMap& GetAllDebuffs() const = 0;
    /// The damage-bonus fraction that the present debuffs grant against this hit.
    virtual float ProcessHitDamage(const DamageInfo& damageInfo) = 0;

protected:
    ~IDebuffHandler() = default;
};

} // namespace Morvane::Template
