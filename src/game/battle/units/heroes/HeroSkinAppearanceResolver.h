#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Morvane::Template {

class SpecData_HeroDef;
class SpecData_HeroSkin;
class SpecData_HeroSkinForm;
class SpecData_HeroSkinSkill;
class UserHeroSkinModel;
struct HeroDefData;

/// Which skin a hero wears for a player, and the sprites that follow from it. The local player's skins come from
/// the skin model; another player's from the skins that player brought into the match. Skin 0 is none. Tables and
/// the model are fetched on first use, so a resolver can be made before the game's data is loaded.
class HeroSkinAppearanceResolver final {
public:
    /// The skin the owner (zero-based; negative: the local player) wears on the hero; none when the owner's skins
    /// cannot be read (no running match, frame or player).
    std::optional<int> TryGetEquippedSkinIdx(int heroIndex, int ownerPlayerIndex);
    /// The first skin of `skins` made for the hero's base hero; 0 for none.
    int FindEquippedSkinIdx(const std::vector<int32_t>& skins, int heroIndex);

    /// The skin's own object and projectile of a skill; none for skin 0 or a skill the skin does not change.
    std::optional<std::string> GetSkillPrefabKey(int skinIdx, int skillIdx);
    std::optional<std::string> GetSkillProjectileKey(int skinIdx, int skillIdx);
    /// The projectile of a skill as the owner's skins change it: a skill belongs to one hero, so the first worn skin
    /// with a projectile for it is that hero's.
    std::optional<std::string> GetSkillProjectileKeyBySlot(int skillIdx, int ownerPlayerIndex);
    /// The skin's animated body and effect object templates for the hero; none for skin 0.
    std::optional<std::string> GetPrefabKey(int skinIdx, int heroIndex);
    std::optional<std::string> GetEffectPrefabKey(int skinIdx, int heroIndex);

    /// Sprite keys of the hero as the owner sees it dressed; none without a hero row.
    std::optional<std::string> GetIconKey(int heroIndex, int ownerPlayerIndex);
    std::optional<std::string> GetProfileInfoKey(int heroIndex, int ownerPlayerIndex);
    std::optional<std::string> GetProfileListKey(int heroIndex, int ownerPlayerIndex);

private:
    void EnsureResolved();
    bool IsLocalOwner(int ownerPlayerIndex) const;
    int EquippedSkinOrNone(int heroIndex, int ownerPlayerIndex);
    /// The worn skin's form key, else the hero row's own.
    std::optional<std::string> FormOrHeroKey(int heroIndex, int ownerPlayerIndex,
        std::optional<std::string> (SpecData_HeroSkinForm::*formKey)(int, int) const,
        std::string HeroDefData::* heroKey);

    std::shared_ptr<SpecData_HeroDef> _specHero;
    std::shared_ptr<SpecData_HeroSkin> _specSkin;
    std::shared_ptr<SpecData_HeroSkinForm> _specForm;
    std::shared_ptr<SpecData_HeroSkinSkill> _specSkinSkill;
    Engine::Ref<UserHeroSkinModel> _userSkinModel;
};

} // namespace Morvane::Template
