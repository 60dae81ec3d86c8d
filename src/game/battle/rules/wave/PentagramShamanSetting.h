#pragma once

#include "engine/reflect/Reflect.h"

#include <optional>
#include <vector>

namespace Morvane::Template {

/// One shaman of the pentagram: its order, its enemy template and its defence.
struct ShamanSpec {
    FIELDS(ShamanSpec, Index, PrefabIndex, Defense)

    int Index = 0;
    int PrefabIndex = 0;
    int Defense = 0;
};

/// The shamans that guard the pentagram boss, and their HP as a share of the boss's.
struct PentagramShamanSetting {
    FIELDS(PentagramShamanSetting, _hpPercentOfBossMaxHp, _shamanSpecs)

    int HpPercentOfBossMaxHp() const noexcept { return _hpPercentOfBossMaxHp; }
    const std::vector<ShamanSpec>& ShamanSpecs() const noexcept { return _shamanSpecs; }
    /// The first spec of that enemy template, if any.
    std::optional<ShamanSpec> GetSpecByPrefabIndex(int prefabIndex) const
    {
        for (const ShamanSpec& spec : _shamanSpecs)
            if (spec.PrefabIndex == prefabIndex)
                return spec;
        return std::nullopt;
    }

    int _hpPercentOfBossMaxHp = 10;
    std::vector<ShamanSpec> _shamanSpecs { { 0, 302014, 0 }, { 1, 302015, 0 }, { 2, 302016, 0 } };
};

} // namespace Morvane::Template
