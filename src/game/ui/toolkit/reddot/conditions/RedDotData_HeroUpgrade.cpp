/*
 * Lights the node when a linked notice is lit, when an owned base hero's next upgrade is
 * affordable, or when an unowned one can be paid for. Hero and currency events mark the node
 * dirty, and IsHit then reads models and tables anew and scans the hero table up to the first
 * match.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_HeroUpgrade.h"

#include "game/player/UserDataManager.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/hero/SpecData_HeroPurchase.h"
#include "game/tables/hero/SpecData_HeroUpgrade.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_HeroUpgrade);

void RedDotData_HeroUpgrade::SubscribeEvents()
{
    const auto data = UserData();
    if (!data)
        return;
    _userHeroModel = data->UserHeroModel();
    _userCurrencyModel = data->UserCurrencyModel();
    if (_userHeroModel) {
        _userHeroModel->OnHeroLevelChanged.Subscribe(this, &RedDotData_HeroUpgrade::HandleHeroChanged);
        _userHeroModel->OnHeroPurchased.Subscribe(this, &RedDotData_HeroUpgrade::HandleHeroChanged);
    }
    if (_userCurrencyModel)
        _userCurrencyModel->OnCurrencyChanged.Subscribe(this, &RedDotData_HeroUpgrade::HandleCurrencyChanged);
}

void RedDotData_HeroUpgrade::UnsubscribeEvents()
{
    if (_userHeroModel) {
        _userHeroModel->OnHeroLevelChanged.Unsubscribe(this, &RedDotData_HeroUpgrade::HandleHeroChanged);
        _userHeroModel->OnHeroPurchased.Unsubscribe(this, &RedDotData_HeroUpgrade::HandleHeroChanged);
    }
    if (_userCurrencyModel)
        _userCurrencyModel->OnCurrencyChanged.Unsubscribe(this, &RedDotData_HeroUpgrade::HandleCurrencyChanged);
}

bool RedDotData_HeroUpgrade::IsHit()
{
    // A lit child settles the answer before any lookup, so it counts even while user data or
    // tables are missing.
    if (CheckLinkedNotice())
        return true;
    const auto data = UserData();
    const auto manager = specManager();
    if (!data || !manager)
        return false;
    const auto heroes = data->UserHeroModel();
    const auto currency = data->UserCurrencyModel();
    const auto heroDef = manager->GetSpecData<SpecData_HeroDef>();
    const auto purchase = manager->GetSpecData<SpecData_HeroPurchase>();
    const auto upgrade = manager->GetSpecData<SpecData_HeroUpgrade>();
    // One missing model or table leaves the node dark. The currency table is checked for presence
    // alone, before currency types are turned into indices below.
    if (!heroes || !currency || !heroDef || !purchase || !upgrade || heroDef->datas.empty()
        || !manager->GetSpecData<SpecData_CurrencyDef>())
        return false;
    // Both balances are read once, since they stay the same for the whole scan. Heroes are judged
    // one by one against the full balance, not against what an earlier upgrade would leave.
    const int64_t gold = currency->GetCurrencyAmount(CurrencyIndexOf(ECurrencyType::Gold));
    const int64_t stones = currency->GetCurrencyAmount(CurrencyIndexOf(ECurrencyType::HeroStone));
    for (const HeroDefData& hero : heroDef->datas) {
        // Rows with a parent are skipped, so they can neither light the node by price nor by
        // level.
        if (hero.ParentIdx != 0)
            continue;
        if (heroes->IsPurchasedHero(hero.HeroIdx)) {
            // The upgrade row is looked up by the current level; when there is none, the hero is
            // passed over. The comparisons are inclusive: 500 gold and 10 stones meet a cost of
            // 500 and 10, but not one of 500 and 11.
            const auto next = upgrade->GetUpgradeData(heroes->GetHeroLevel(hero.HeroIdx));
            if (next && gold >= next->CostGold && stones >= next->HeroStone)
                return true;
        } else if (const auto price = purchase->GetPurchaseData(hero.HeroIdx);
            price && currency->GetCurrencyAmount(price->CurrencyIndex) >= price->Cost)
            return true;
    }
    return false;
}

void RedDotData_HeroUpgrade::HandleHeroChanged(const int&)
{
    SetDirtyAndNotify();
}

void RedDotData_HeroUpgrade::HandleCurrencyChanged(const int&, const int64_t&)
{
    // No filter by currency here: a hero's price names its own currency, so a change in one other
    // than gold or stones may matter too.
    SetDirtyAndNotify();
}

} // namespace Morvane::Template
