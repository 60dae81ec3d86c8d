/*
 * Works out which skin a hero wears for a given owner and turns it into prefab, projectile and
 * sprite keys. The owner decides the source: the local player's skins come from the user's skin
 * model, another player's from the player data in the simulation frame. Lookups then go through
 * the skin tables, and the sprite keys can come from the hero's own row. EnsureResolved has to run
 * before a table is read; methods that do not call it themselves reach it through
 * EquippedSkinOrNone.
 */
#include "game/battle/units/heroes/HeroSkinAppearanceResolver.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/skin/SpecData_HeroSkin.h"
#include "game/tables/skin/SpecData_HeroSkinForm.h"
#include "game/tables/skin/SpecData_HeroSkinSkill.h"
#include "lockstep/Frame.h"
#include "simulation/state/RuntimePlayer.h"

namespace Morvane::Template {

// Fetches just what is still missing, so a table that was not available on one call is tried again
// on the next, and one already held is kept. Callers must still check each pointer, as any of them
// can be null afterwards.
void HeroSkinAppearanceResolver::EnsureResolved()
{
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    if (!_specHero || !_specSkin || !_specForm || !_specSkinSkill)
        if (const auto tables = services.Get<ISpecDataService>()) {
            if (!_specHero)
                _specHero = tables->GetSpecData<SpecData_HeroDef>();
            if (!_specSkin)
                _specSkin = tables->GetSpecData<SpecData_HeroSkin>();
            if (!_specForm)
                _specForm = tables->GetSpecData<SpecData_HeroSkinForm>();
            if (!_specSkinSkill)
                _specSkinSkill = tables->GetSpecData<SpecData_HeroSkinSkill>();
        }
    if (!_userSkinModel)
        if (const auto data = services.Get<UserDataManager>())
            _userSkinModel = data->UserHeroSkinModel();
}

// Owners count from zero and the resolver's player number from one: owner 0 is local when the
// number is 1. Until the slot is resolved, a non-negative owner counts as remote, even if it turns
// out to be the local player.
bool HeroSkinAppearanceResolver::IsLocalOwner(int ownerPlayerIndex) const
{
    if (ownerPlayerIndex < 0)
        return true;
    return LocalPlayerSlotResolver::IsResolved()
        && LocalPlayerSlotResolver::UserPlayerIndex().Value == ownerPlayerIndex + 1;
}

// Keeps two answers apart: 0 says that no skin is worn, none says that the owner's skins could not
// be read. The local branch never returns none; without a skin model it answers 0.
std::optional<int> HeroSkinAppearanceResolver::TryGetEquippedSkinIdx(int heroIndex, int ownerPlayerIndex)
{
    EnsureResolved();
    if (IsLocalOwner(ownerPlayerIndex))
        return _userSkinModel ? _userSkinModel->GetEquippedSkinIdx(heroIndex) : 0;
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    if (!QuantumViewFrame::RunningGame() || !frame)
        return std::nullopt;
    // Player data is looked up with the zero-based owner index as it stands, without the shift
    // that IsLocalOwner makes.
    const RuntimePlayer* player = frame->GetPlayerData<RuntimePlayer>(ownerPlayerIndex);
    if (!player)
        return std::nullopt;
    return FindEquippedSkinIdx(player->EquippedHeroSkinIdx, heroIndex);
}

int HeroSkinAppearanceResolver::FindEquippedSkinIdx(const std::vector<int32_t>& skins, int heroIndex)
{
    EnsureResolved();
    if (skins.empty() || !_specSkin || !_specHero)
        return 0;
    // Skins are listed under the base hero, so a transformed hero is mapped back first and finds
    // the same skin as its base form. Skin ids without a row are passed over.
    const int baseHero = _specHero->GetBaseHeroIdx(heroIndex);
    for (const int32_t skin : skins) {
        const SpecRow<HeroSkinData> row = _specSkin->Get(skin);
        if (row && row->HeroIdx == baseHero)
            return skin;
    }
    return 0;
}

// For callers that treat unreadable skins like no skin: both become 0, which leads them to the
// hero's default look.
int HeroSkinAppearanceResolver::EquippedSkinOrNone(int heroIndex, int ownerPlayerIndex)
{
    return TryGetEquippedSkinIdx(heroIndex, ownerPlayerIndex).value_or(0);
}

// Skin 0 and negative ids are turned away before any table is touched. None tells the caller to
// keep the skill's own object.
std::optional<std::string> HeroSkinAppearanceResolver::GetSkillPrefabKey(int skinIdx, int skillIdx)
{
    if (skinIdx <= 0)
        return std::nullopt;
    EnsureResolved();
    return _specSkinSkill ? _specSkinSkill->GetPrefabKey(skinIdx, skillIdx) : std::nullopt;
}

std::optional<std::string> HeroSkinAppearanceResolver::GetSkillProjectileKey(int skinIdx, int skillIdx)
{
    if (skinIdx <= 0)
        return std::nullopt;
    EnsureResolved();
    return _specSkinSkill ? _specSkinSkill->GetProjectileKey(skinIdx, skillIdx) : std::nullopt;
}

// Needs no hero index: it gathers all skins the owner wears, for whichever heroes, and asks each
// for this skill. An empty key counts as no answer, so the search goes on to the next skin.
std::optional<std::string> HeroSkinAppearanceResolver::GetSkillProjectileKeyBySlot(int skillIdx, int ownerPlayerIndex)
{
    EnsureResolved();
    if (!_specSkinSkill)
        return std::nullopt;
    std::vector<int32_t> worn;
    // A local player without a skin model leaves `worn` empty, which ends in none just as an
    // unreadable remote player does.
    if (IsLocalOwner(ownerPlayerIndex)) {
        if (_userSkinModel)
            for (const UserHeroSkinData& entry : _userSkinModel->GetSkinDataList())
                if (entry._isEquipped)
                    worn.push_back(entry._skinIdx);
    } else {
        const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
        const RuntimePlayer* player = QuantumViewFrame::RunningGame() && frame
            ? frame->GetPlayerData<RuntimePlayer>(ownerPlayerIndex)
            : nullptr;
        if (!player)
            return std::nullopt;
        worn = player->EquippedHeroSkinIdx;
    }
    for (const int32_t skin : worn)
        if (auto key = GetSkillProjectileKey(skin, skillIdx); key && !key->empty())
            return key;
    return std::nullopt;
}

std::optional<std::string> HeroSkinAppearanceResolver::GetPrefabKey(int skinIdx, int heroIndex)
{
    if (skinIdx <= 0)
        return std::nullopt;
    EnsureResolved();
    return _specForm ? _specForm->GetAnimPrefabKey(skinIdx, heroIndex) : std::nullopt;
}

std::optional<std::string> HeroSkinAppearanceResolver::GetEffectPrefabKey(int skinIdx, int heroIndex)
{
    if (skinIdx <= 0)
        return std::nullopt;
    EnsureResolved();
    return _specForm ? _specForm->GetEffectPrefabKey(skinIdx, heroIndex) : std::nullopt;
}

// Goes from the most specific picture to the most general: the skin's preview for this form, then
// the skin's icon if its key is not empty, then the hero row's icon. With skin 0 it goes straight
// to the hero row.
std::optional<std::string> HeroSkinAppearanceResolver::GetIconKey(int heroIndex, int ownerPlayerIndex)
{
    // This call also loads the tables through TryGetEquippedSkinIdx, so it has to come before
    // `_specForm`, `_specSkin` and `_specHero` are read.
    const int skin = EquippedSkinOrNone(heroIndex, ownerPlayerIndex);
    if (skin > 0) {
        if (_specForm)
            if (auto key = _specForm->GetPreviewDetailSpriteKey(skin, heroIndex))
                return key;
        if (_specSkin)
            if (const SpecRow<HeroSkinData> row = _specSkin->Get(skin); row && !row->SkinIconSpriteKey.empty())
                return row->SkinIconSpriteKey;
    }
    const SpecRow<HeroDefData> hero = _specHero ? _specHero->GetHeroData(heroIndex) : SpecRow<HeroDefData>();
    return hero ? std::optional<std::string>(hero->IconSpriteKey) : std::nullopt;
}

// Shared by the two profile getters, which differ just in the table method and the row field they
// pass as member pointers. A worn skin decides alone: if it has no form key the result is none,
// and the hero row is read for skin 0 only. This differs from GetIconKey, which falls through to
// the hero.
std::optional<std::string> HeroSkinAppearanceResolver::FormOrHeroKey(int heroIndex, int ownerPlayerIndex,
    std::optional<std::string> (SpecData_HeroSkinForm::*formKey)(int, int) const, std::string HeroDefData::* heroKey)
{
    const int skin = EquippedSkinOrNone(heroIndex, ownerPlayerIndex);
    if (skin > 0)
        return _specForm ? (_specForm.get()->*formKey)(skin, heroIndex) : std::nullopt;
    const SpecRow<HeroDefData> hero = _specHero ? _specHero->GetHeroData(heroIndex) : SpecRow<HeroDefData>();
    return hero ? std::optional<std::string>((*hero).*heroKey) : std::nullopt;
}

std::optional<std::string> HeroSkinAppearanceResolver::GetProfileInfoKey(int heroIndex, int ownerPlayerIndex)
{
    return FormOrHeroKey(heroIndex, ownerPlayerIndex, &SpecData_HeroSkinForm::GetProfileInfoSpriteKey,
        &HeroDefData::ProfileInfoSpriteKey);
}

std::optional<std::string> HeroSkinAppearanceResolver::GetProfileListKey(int heroIndex, int ownerPlayerIndex)
{
    return FormOrHeroKey(heroIndex, ownerPlayerIndex, &SpecData_HeroSkinForm::GetProfileListSpriteKey,
        &HeroDefData::ProfileListSpriteKey);
}

} // namespace Morvane::Template
