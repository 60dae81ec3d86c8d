/*
 * Turns a reward index into a sprite or text key in two steps. The reward table first tells the
 * index's kind, then Lookup reads the row with the same index from the table of that kind. The
 * icon, name and description getters differ only in the Key they hand to Lookup, so a new kind
 * needs one new case there. Every table pointer may be null, and that gives the same empty result
 * as a missing row. Relics alone draw on several tables.
 */
#include "game/services/RewardResourceKeyResolver.h"

#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/idle/SpecData_IdleRelic.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"
#include "game/tables/profile/SpecData_UserProfile.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/tables/reward/SpecData_ItemDef.h"
#include "game/tables/reward/SpecData_RewardDef.h"
#include "game/tables/skin/SpecData_CommanderSkin.h"
#include "game/tables/skin/SpecData_HeroSkin.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/stat/SpecData_Relic.h"
#include "game/tables/stat/SpecData_StatType.h"

namespace Morvane::Template {

namespace {

/// The icon, name or description key of a row whose members carry the usual names.
template <typename Row> std::string Pick(const Row& row, int key)
{
    // The numbers follow the order of the Key enumerators: 0 is Icon, 1 is Name, and any other
    // value gives the description. Reordering Key would silently swap the results here and in
    // Choose.
    return key == 0 ? row.IconSpriteKey : key == 1 ? row.NameLocalKey : row.DescLocalKey;
}

// Serves the rows whose members have other names, which are spells, heroes and hero skins; the
// caller passes the three members in icon, name, description order.
std::string Choose(int key, const std::string& icon, const std::string& name, const std::string& desc)
{
    return key == 0 ? icon : key == 1 ? name : desc;
}

} // namespace

RewardResourceKeyResolver::RewardResourceKeyResolver(Tables tables)
    : _tables(std::move(tables))
{
}

ERewardType RewardResourceKeyResolver::GetRewardType(int index) const
{
    // Without a reward table each index is None, which sends Lookup to its default case.
    return _tables.reward ? _tables.reward->GetRewardTypeByIndex(index) : ERewardType::None;
}

std::string RewardResourceKeyResolver::GetIconKey(int index) const
{
    return Lookup(index, Key::Icon);
}
std::string RewardResourceKeyResolver::GetFrameKey(int) const
{
    return "ui_frame_item";
}
std::string RewardResourceKeyResolver::GetNameKey(int index) const
{
    return Lookup(index, Key::Name);
}
std::string RewardResourceKeyResolver::GetDescKey(int index) const
{
    return Lookup(index, Key::Desc);
}

EProfileType RewardResourceKeyResolver::GetProfileType(int index) const
{
    // The kind is checked first, so an index of another kind that happens to match a profile row
    // still gives None.
    if (GetRewardType(index) != ERewardType::Profile || !_tables.profile)
        return EProfileType::None;
    const auto row = _tables.profile->GetByProfileIndex(index);
    return row ? row->ProfileType : EProfileType::None;
}

std::string RewardResourceKeyResolver::Lookup(int index, Key key) const
{
    const int k = static_cast<int>(key);
    switch (GetRewardType(index)) {
    case ERewardType::Currency:
        if (_tables.currency)
            if (const auto row = _tables.currency->GetCurrencyData(index))
                return Pick(*row, k);
        return "";
    case ERewardType::InGameCurrency:
        if (_tables.inGameCurrency)
            if (const auto row = _tables.inGameCurrency->GetByCurrencyIdx(index))
                return Pick(*row, k);
        return "";
    case ERewardType::Item:
        if (_tables.item)
            if (const auto row = _tables.item->GetItemData(index))
                return Pick(*row, k);
        return "";
    case ERewardType::Spell:
        if (_tables.spell)
            if (const auto row = _tables.spell->GetSpellData(index))
                return Choose(k, row->IconKey, row->NameKey, row->DescKey);
        return "";
    case ERewardType::Hero:
        if (_tables.hero)
            if (const auto row = _tables.hero->GetHeroData(index))
                return Choose(k, row->ProfileInfoSpriteKey, row->NameLocalKey, row->DescLocalKey);
        return "";
    // A relic index may have a row in the relic table, the idle relic table, both or neither, so
    // both are read before choosing.
    case ERewardType::Relic: {
        const auto relic = _tables.relic ? _tables.relic->GetByRelicIdx(index) : SpecRow<RelicData>();
        const auto idle = _tables.idleRelic ? _tables.idleRelic->GetByRelicIdx(index) : SpecRow<IdleRelicData>();
        if (key == Key::Desc) {
            // A relic is described by the text of its stat, not by a text of its own. The relic
            // row's stat wins over the idle row's.
            const EStatType stat = relic ? relic->StatType : idle ? idle->StatType : EStatType::None;
            const auto statRow = _tables.statType ? _tables.statType->Get(stat) : SpecRow<StatTypeData>();
            return statRow ? statRow->DescLocalKey : "";
        }
        const auto relicKey = [&](const auto& row) { return key == Key::Icon ? row.IconSpriteKey : row.NameLocalKey; };
        // An empty key counts as absent. If the relic row has a name but no icon, the name comes
        // from it and the icon from the idle row.
        if (relic && !relicKey(*relic).empty())
            return relicKey(*relic);
        return idle ? relicKey(*idle) : "";
    }
    case ERewardType::Profile:
        if (_tables.profile)
            if (const auto row = _tables.profile->GetByProfileIndex(index))
                return Pick(*row, k);
        return "";
    case ERewardType::CommanderSkin:
        if (_tables.commanderSkin)
            if (const auto row = _tables.commanderSkin->Get(index))
                return Pick(*row, k);
        return "";
    case ERewardType::HeroSkin:
        if (_tables.heroSkin)
            if (const auto row = _tables.heroSkin->Get(index))
                return Choose(k, row->SkinIconSpriteKey, row->NameLocalKey, row->DescLocalKey);
        return "";
    default:
        return "";
    }
}

} // namespace Morvane::Template
