/*
 * Scans the relic table for one relic that is newly acquired or can be raised with the gold at
 * hand. Group leaders and other relics follow different rules, and the first match ends the scan.
 * IsHit fetches models and tables itself on each call; the fields filled by SubscribeEvents serve
 * the event handlers, where any relic event or a gold change marks the node dirty.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_RelicUpgrade.h"

#include "game/player/UserDataManager.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/spell/UserRelicModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/stat/SpecData_Relic.h"
#include "game/tables/stat/SpecData_RelicGroup.h"
#include "game/tables/stat/SpecData_RelicLevel.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

#include <algorithm>
#include <climits>

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_RelicUpgrade);

namespace {

/// The relic's record without making one (the model's readers create a record for a relic they do not know).
UserRelicData Peek(const UserRelicModel& model, int relicIdx)
{
    // A relic with no record falls through to a temporary one that carries its index and otherwise
    // the defaults of UserRelicData, so asking about it leaves the player's data unchanged.
    for (const UserRelicData& record : model.GetRelicDataList())
        if (record._relicIdx == relicIdx)
            return record;
    UserRelicData none;
    none._relicIdx = relicIdx;
    return none;
}

} // namespace

void RedDotData_RelicUpgrade::SubscribeEvents()
{
    const auto data = UserData();
    if (!data)
        return;
    _relicModel = data->UserRelicModel();
    _currencyModel = data->UserCurrencyModel();
    _goldIndex = CurrencyIndexOf(ECurrencyType::Gold);
    if (_relicModel) {
        _relicModel->OnRelicLevelChanged.Subscribe(this, &RedDotData_RelicUpgrade::HandleRelicChanged);
        _relicModel->OnRelicCountChanged.Subscribe(this, &RedDotData_RelicUpgrade::HandleRelicChanged);
        _relicModel->OnRelicNewMarkChanged.Subscribe(this, &RedDotData_RelicUpgrade::HandleRelicChanged);
    }
    if (_currencyModel)
        _currencyModel->OnCurrencyChanged.Subscribe(this, &RedDotData_RelicUpgrade::HandleCurrencyChanged);
}

void RedDotData_RelicUpgrade::UnsubscribeEvents()
{
    if (_relicModel) {
        _relicModel->OnRelicLevelChanged.Unsubscribe(this, &RedDotData_RelicUpgrade::HandleRelicChanged);
        _relicModel->OnRelicCountChanged.Unsubscribe(this, &RedDotData_RelicUpgrade::HandleRelicChanged);
        _relicModel->OnRelicNewMarkChanged.Unsubscribe(this, &RedDotData_RelicUpgrade::HandleRelicChanged);
    }
    if (_currencyModel)
        _currencyModel->OnCurrencyChanged.Unsubscribe(this, &RedDotData_RelicUpgrade::HandleCurrencyChanged);
}

bool RedDotData_RelicUpgrade::IsHit()
{
    const auto data = UserData();
    const auto manager = specManager();
    const auto model = data ? data->UserRelicModel() : Engine::Ref<UserRelicModel>();
    const auto currency = data ? data->UserCurrencyModel() : Engine::Ref<UserCurrencyModel>();
    const auto relics = manager ? manager->GetSpecData<SpecData_Relic>() : nullptr;
    const auto levels = manager ? manager->GetSpecData<SpecData_RelicLevel>() : nullptr;
    const auto groups = manager ? manager->GetSpecData<SpecData_RelicGroup>() : nullptr;
    if (!model || !currency || !relics || !levels || !groups)
        return false;
    const int64_t gold = currency->GetCurrencyAmount(CurrencyIndexOf(ECurrencyType::Gold));
    for (const RelicData& relic : relics->datas) {
        const UserRelicData record = Peek(*model, relic.RelicIdx);
        // The new mark wins over every cost check, even for a relic that cannot be raised.
        if (record._isNewAcquired)
            return true;
        const int level = record._level;
        const auto levelRow = levels->GetDataByLevel(level);
        // A relic that leads a group is judged by this branch alone: if it fails here, the card
        // rule below is not tried. The other branch needs a level row and a level above 0, so a
        // relic at level 0 cannot hit through its cards.
        if (const auto group = groups->GetByLeaderIdx(relic.RelicIdx)) {
            // A group without members starts at 0, because INT_MAX would survive the loop and put
            // any leader below it.
            int lowest = group->MembersIdx.empty() ? 0 : INT_MAX;
            for (const int member : group->MembersIdx)
                lowest = std::min(lowest, Peek(*model, member)._level);
            // Members at levels 3, 5 and 4 give a lowest of 3: a leader at 2 may rise, one at 3
            // must wait for them. Where its level has no row the cost counts as 0.
            if (level < lowest && gold >= (levelRow ? levelRow->LeaderNeedGold : 0))
                return true;
        } else if (levelRow && level > 0 && record._cardCount >= levelRow->NeedExp && gold >= levelRow->NeedGold)
            return true;
    }
    return false;
}

void RedDotData_RelicUpgrade::HandleRelicChanged(const int&)
{
    SetDirtyAndNotify();
}

void RedDotData_RelicUpgrade::HandleCurrencyChanged(const int& currencyIndex, const int64_t&)
{
    // Gold is the only currency IsHit reads, so other balances are ignored.
    if (currencyIndex == _goldIndex)
        SetDirtyAndNotify();
}

} // namespace Morvane::Template
