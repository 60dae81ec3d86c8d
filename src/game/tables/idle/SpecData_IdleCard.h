#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/enums/EStatType.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// What an idle card does.
enum class EIdleCardEffectType : int32_t {
    Stat = 0,
    SkillUpgrade = 1,
};
ENUM_NAMES(EIdleCardEffectType, Stat, SkillUpgrade)

/// One card offered during an idle run.
struct IdleCardData {
    FIELDS(IdleCardData, Idx, CardIndex, EffectType, StatType, Value, DescLocalKey, IconKey, Weight)

    int Idx = 0;
    int CardIndex = 0;
    EIdleCardEffectType EffectType = EIdleCardEffectType::Stat;
    EStatType StatType = EStatType::None; // the stat a Stat card raises
    std::vector<float> Value;
    std::string DescLocalKey;
    std::string IconKey;
    float Weight = 0.0f; // 0 or less is never offered
};

/// The idle run's cards.
class SpecData_IdleCard final : public SpecTable<IdleCardData> {
    SPEC_DATA(SpecData_IdleCard)

    SpecRow<IdleCardData> GetCardData(int cardIndex) const { return _byCardIndex.Get(datas, cardIndex); }
    /// The live rows, table order.
    const SpecRows<IdleCardData>& GetAllDatas() const noexcept { return datas; }

private:
    mutable SpecDataIntIndex<IdleCardData> _byCardIndex { [](const IdleCardData& row) { return row.CardIndex; } };
};

} // namespace Morvane::Template
