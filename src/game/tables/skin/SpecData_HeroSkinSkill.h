/*
 * Finds the prefab and projectile keys a hero skin gives a skill. Skin and skill are packed into
 * one 64-bit key by MakeKey, which both the index and Get use, so the two sides must keep the same
 * packing and argument order.
 */
#pragma once

#include "game/tables/SpecDataIndex.h"
#include "game/tables/SpecTable.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Morvane::Template {

/// One row of SpecData_HeroSkinSkill.
struct HeroSkinSkillData {
    FIELDS(HeroSkinSkillData, Idx, HeroSkinIdx, SkillIdx, PrefabKey, ProjectileKey)

    int Idx = 0;
    int HeroSkinIdx = 0;
    int SkillIdx = 0;
    std::string PrefabKey;
    std::string ProjectileKey;
};

/// The assets a hero skin gives each skill.
class SpecData_HeroSkinSkill final : public SpecTable<HeroSkinSkillData> {
    SPEC_DATA(SpecData_HeroSkinSkill)

    static int64_t MakeKey(int heroSkinIdx, int skillIdx)
    {
        // Skin 2 with skill 5 gives 2 × 4294967296 + 5 = 8589934597. The uint32_t cast on the
        // skill matters for negative numbers: sign extension would otherwise fill the upper half
        // and overwrite the skin.
        return static_cast<int64_t>(
            (static_cast<uint64_t>(static_cast<uint32_t>(heroSkinIdx)) << 32) | static_cast<uint32_t>(skillIdx));
    }
    SpecRow<HeroSkinSkillData> Get(int heroSkinIdx, int skillIdx) const
    {
        return _bySkinAndSkill.Get(datas, MakeKey(heroSkinIdx, skillIdx));
    }
    /// As stored; "None" is not filtered here.
    std::optional<std::string> GetPrefabKey(int skin, int skill) const
    {
        const SpecRow<HeroSkinSkillData> row = Get(skin, skill);
        // Nothing means there is no row for the pair; a row with an empty key gives an empty
        // string, so callers must test for both.
        return row ? std::optional<std::string>(row->PrefabKey) : std::nullopt;
    }
    std::optional<std::string> GetProjectileKey(int skin, int skill) const
    {
        const SpecRow<HeroSkinSkillData> row = Get(skin, skill);
        return row ? std::optional<std::string>(row->ProjectileKey) : std::nullopt;
    }

private:
    mutable SpecDataIndex<int64_t, HeroSkinSkillData> _bySkinAndSkill { [](const HeroSkinSkillData& row) {
        return MakeKey(row.HeroSkinIdx, row.SkillIdx);
    } };
};

} // namespace Morvane::Template
