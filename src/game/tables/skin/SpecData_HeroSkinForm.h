#pragma once

#include "algorithm"
#include "cctype"
#include "game/tables/SpecDataIndex.h"
#include "game/tables/SpecTable.h"
#include "string_view"

#include <cstdint>
#include <optional>
#include <string>

namespace Morvane::Template {

/// One row of SpecData_HeroSkinForm.
struct HeroSkinFormData {
    FIELDS(HeroSkinFormData, Idx, HeroSkinIdx, HeroIdx, AnimPrefabKey, EffectPrefabKey, SkinProfileListSpriteKey,
        SkinProfileInfoSpriteKey, SkinPreviewDetailSpriteKey)

    int Idx = 0;
    int HeroSkinIdx = 0;
    int HeroIdx = 0; // the hero form on screen
    std::string AnimPrefabKey;
    std::string EffectPrefabKey;
    std::string SkinProfileListSpriteKey;
    std::string SkinProfileInfoSpriteKey;
    std::string SkinPreviewDetailSpriteKey; // also the skinned icon
};

/// The assets a hero skin gives each hero form.
class SpecData_HeroSkinForm final : public SpecTable<HeroSkinFormData> {
    SPEC_DATA(SpecData_HeroSkinForm)

    static constexpr std::string_view NoneValue = "None";

    /// The skin in the upper 32 bits, the hero as an unsigned 32-bit number in the lower.
    static int64_t MakeKey(int heroSkinIdx, int heroIdx)
    {
        return static_cast<int64_t>(
            (static_cast<uint64_t>(static_cast<uint32_t>(heroSkinIdx)) << 32) | static_cast<uint32_t>(heroIdx));
    }
    SpecRow<HeroSkinFormData> Get(int heroSkinIdx, int heroIdx) const
    {
        return _bySkinAndHero.Get(datas, MakeKey(heroSkinIdx, heroIdx));
    }
    /// Nothing for an empty key or "None" in any letter case: the skin keeps the hero's own key.
    static std::optional<std::string> NormalizeOptional(const std::string& value);

    std::optional<std::string> GetAnimPrefabKey(int skin, int hero) const
    {
        return Field(skin, hero, &HeroSkinFormData::AnimPrefabKey);
    }
    std::optional<std::string> GetEffectPrefabKey(int skin, int hero) const
    {
        return Field(skin, hero, &HeroSkinFormData::EffectPrefabKey);
    }
    std::optional<std::string> GetProfileListSpriteKey(int skin, int hero) const
    {
        return Field(skin, hero, &HeroSkinFormData::SkinProfileListSpriteKey);
    }
    std::optional<std::string> GetProfileInfoSpriteKey(int skin, int hero) const
    {
        return Field(skin, hero, &HeroSkinFormData::SkinProfileInfoSpriteKey);
    }
    std::optional<std::string> GetPreviewDetailSpriteKey(int skin, int hero) const
    {
        return Field(skin, hero, &HeroSkinFormData::SkinPreviewDetailSpriteKey);
    }

private:
    mutable SpecDataIndex<int64_t, HeroSkinFormData> _bySkinAndHero { [](const HeroSkinFormData& row) {
        return MakeKey(row.HeroSkinIdx, row.HeroIdx);
    } };
    std::optional<std::string> Field(int skin, int hero, std::string HeroSkinFormData::* member) const
    {
        const SpecRow<HeroSkinFormData> row = Get(skin, hero);
        return row ? NormalizeOptional(row.Get().*member) : std::nullopt;
    }
};

} // namespace Morvane::Template
