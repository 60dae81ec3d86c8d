/*
 * Lights the spell badge when an owned spell's next upgrade is affordable, and otherwise falls
 * back to the linked children. SubscribeEvents takes the spell and currency models from the user
 * data and listens to them; the handlers ignore their arguments and just mark the badge dirty, so
 * IsHit decides everything from current values. IsHit fetches the models again from the user data,
 * so the two fields serve only the subscriptions.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_LobbySpell.h"

#include "game/player/UserDataManager.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/spell/UserSpellModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/spell/SpecData_SpellUpgrade.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_LobbySpell);

void RedDotData_LobbySpell::SubscribeEvents()
{
    const auto data = UserData();
    if (!data)
        return;
    _userSpellModel = data->UserSpellModel();
    _userCurrencyModel = data->UserCurrencyModel();
    if (_userSpellModel) {
        _userSpellModel->OnSpellLevelChanged.Subscribe(this, &RedDotData_LobbySpell::HandleSpellChanged);
        _userSpellModel->OnSpellCardCountChanged.Subscribe(this, &RedDotData_LobbySpell::HandleSpellChanged);
    }
    if (_userCurrencyModel)
        _userCurrencyModel->OnCurrencyChanged.Subscribe(this, &RedDotData_LobbySpell::HandleCurrencyChanged);
}

void RedDotData_LobbySpell::UnsubscribeEvents()
{
    if (_userSpellModel) {
        _userSpellModel->OnSpellLevelChanged.Unsubscribe(this, &RedDotData_LobbySpell::HandleSpellChanged);
        _userSpellModel->OnSpellCardCountChanged.Unsubscribe(this, &RedDotData_LobbySpell::HandleSpellChanged);
    }
    if (_userCurrencyModel)
        _userCurrencyModel->OnCurrencyChanged.Unsubscribe(this, &RedDotData_LobbySpell::HandleCurrencyChanged);
}

bool RedDotData_LobbySpell::IsHit()
{
    const auto data = UserData();
    const auto manager = specManager();
    const auto spells = data ? data->UserSpellModel() : Engine::Ref<UserSpellModel>();
    const auto currency = data ? data->UserCurrencyModel() : Engine::Ref<UserCurrencyModel>();
    const auto specSpell = manager ? manager->GetSpecData<SpecData_Spell>() : nullptr;
    const auto specUpgrade = manager ? manager->GetSpecData<SpecData_SpellUpgrade>() : nullptr;
    // A missing model or table skips the scan but not the child check at the end, so a linked
    // child can still light the badge. The currency definitions are only tested for presence here;
    // the scan reads nothing from them.
    if (spells && currency && specSpell && specUpgrade && manager->GetSpecData<SpecData_CurrencyDef>()) {
        const int64_t gold = currency->GetCurrencyAmount(CurrencyIndexOf(ECurrencyType::Gold));
        for (const int spellIndex : spells->GetOwnedSpells()) {
            const auto spell = specSpell->GetSpellData(spellIndex);
            if (!spell)
                continue;
            const int level = spells->GetSpellLevel(spellIndex);
            // With a maximum of 10, level 10 is skipped and level 9 goes on. A maximum below 1
            // does not count as a cap, so the upgrade row alone decides then.
            const int maxLevel = specUpgrade->GetMaxLevel(spell->SpellGrade);
            if (maxLevel >= 1 && level >= maxLevel)
                continue;
            // The lookup takes the current level, not the next one. Both costs are inclusive: for
            // a row asking 500 gold and 20 cards, exactly 500 and 20 light the badge, while 499
            // gold does not.
            const auto next = specUpgrade->GetUpgradeData(spell->SpellGrade, level);
            if (next && gold >= next->CostGold && spells->GetCardCount(spellIndex) >= next->CostMastery)
                return true;
        }
    }
    return CheckLinkedNotice();
}

void RedDotData_LobbySpell::HandleSpellChanged(const int&)
{
    SetDirtyAndNotify();
}

void RedDotData_LobbySpell::HandleCurrencyChanged(const int&, const int64_t&)
{
    SetDirtyAndNotify();
}

} // namespace Morvane::Template
