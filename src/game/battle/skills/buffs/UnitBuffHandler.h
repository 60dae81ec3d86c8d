#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/battle/skills/buffs/BuffInfo.h"
#include "game/battle/units/common/RefIdentityLess.h"

#include <array>
#include <cstddef>

namespace Morvane::Template {

class IUnit;
class UnitInfo;

/// The buffs on one hero or captain, one per caster and type, combined into the unit's stat modifier. Casters are
/// kept in the order they first buffed, so that sums come out the same everywhere.
class UnitBuffHandler final : public Engine::Component {
public:
    FIELDS(UnitBuffHandler)

    struct BuffValues {
        float StackSum = 0.0f;
        float NonStackMax = 0.0f;
    };

    void Initialize(const Engine::Ref<UnitInfo>& unitInfo);
    void ApplyBuff(const Engine::Ref<IUnit>& caster, const BuffInfo& info);
    void RemoveBuff(EBuffType type, const Engine::Ref<IUnit>& caster);
    void RemoveAllBuffsFrom(const Engine::Ref<IUnit>& caster);
    /// The largest non-stacking value (from 0) plus the sum of the stacking ones. Skill gauges ask for it every frame,
    /// so the totals of the named types are kept, worked out again whenever a buff of the type is laid or taken off.
    float GetTotalBuffValue(EBuffType type) const;
    /// The two parts apart, counting only casters this client decides for.
    BuffValues GetLocalAuthorityBuffValues(EBuffType type) const;
    bool HasBuff(EBuffType type) const;
    bool HasBuff(EBuffType type, const Engine::Ref<IUnit>& caster) const;
    void Clear();

private:
    using CasterBuffs = Engine::OrderedMap<Engine::Ref<IUnit>, BuffInfo, RefIdentityLess>;

    static constexpr size_t KeptTotalCount = static_cast<size_t>(EBuffType::UltimateCooldown) + 1;

    BuffValues Combine(EBuffType type, bool localOnly) const;
    float CombinedTotal(EBuffType type) const;
    /// Works the kept total of `type` out again; the buffs of the type changed.
    void RefreshTotal(EBuffType type);
    void RefreshAllTotals();
    void Synchronise();

    Engine::OrderedMap<EBuffType, CasterBuffs> _buffDatabase;
    Engine::Ref<UnitInfo> _unitInfo;
    std::array<float, KeptTotalCount> _totals {};
};

} // namespace Morvane::Template
