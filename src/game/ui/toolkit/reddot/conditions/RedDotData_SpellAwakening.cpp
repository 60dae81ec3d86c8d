/*
 * Decides whether the player can pay for another spell awakening. The total awakening count
 * selects the cost row, and both awakening points and gold must cover it, provided some kind is
 * still below its maximum level. Level changes always mark the node dirty, while currency changes
 * do so only for those two currencies.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_SpellAwakening.h"

#include "game/player/UserDataManager.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/spell/UserSpellAwakeningModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/spell/SpecData_SpellAwakeningCost.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_SpellAwakening);

namespace {

/// The kind's level without leaving a record behind (the model's own reader creates one).
int PeekLevel(const UserSpellAwakeningModel& model, EAwakeningType type)
{
    for (const auto& record : model.GetDataList())
        if (record._awakeningType == static_cast<int>(type))
            return record._level;
    // A kind without a record counts as level 0.
    return 0;
}

} // namespace

void RedDotData_SpellAwakening::SubscribeEvents()
{
    const auto data = UserData();
    if (!data)
        return;
    _awakeningModel = data->UserSpellAwakeningModel();
    _currencyModel = data->UserCurrencyModel();
    // Both indices are stored before the currency event is subscribed, because its handler filters
    // by them.
    _awakeningPointIndex = CurrencyIndexOf(ECurrencyType::AwakeningPoint);
    _goldIndex = CurrencyIndexOf(ECurrencyType::Gold);
    if (_awakeningModel)
        _awakeningModel->OnAwakeningLevelChanged.Subscribe(this, &RedDotData_SpellAwakening::HandleAwakeningChanged);
    if (_currencyModel)
        _currencyModel->OnCurrencyChanged.Subscribe(this, &RedDotData_SpellAwakening::HandleCurrencyChanged);
}

void RedDotData_SpellAwakening::UnsubscribeEvents()
{
    if (_awakeningModel)
        _awakeningModel->OnAwakeningLevelChanged.Unsubscribe(this, &RedDotData_SpellAwakening::HandleAwakeningChanged);
    if (_currencyModel)
        _currencyModel->OnCurrencyChanged.Unsubscribe(this, &RedDotData_SpellAwakening::HandleCurrencyChanged);
}

// Reads models, tables and currency indices afresh, so it does not rely on what subscribing
// stored. If any model or table is missing, the node is unlit.
bool RedDotData_SpellAwakening::IsHit()
{
    const auto data = UserData();
    const auto manager = specManager();
    const auto model = data ? data->UserSpellAwakeningModel() : Engine::Ref<UserSpellAwakeningModel>();
    const auto currency = data ? data->UserCurrencyModel() : Engine::Ref<UserCurrencyModel>();
    const auto specAwakening = manager ? manager->GetSpecData<SpecData_SpellAwakening>() : nullptr;
    const auto specCost = manager ? manager->GetSpecData<SpecData_SpellAwakeningCost>() : nullptr;
    if (!model || !currency || !specAwakening || !specCost)
        return false;
    const int total = model->GetTotalCount();
    // A total equal to the maximum count still goes on to the price check: with a maximum of 50, a
    // total of 50 passes and 51 does not.
    if (total > specCost->GetMaxCount())
        return false;
    // One kind with room is enough, so the search stops there. Without this check the node could
    // light when every kind is at its top level and there is nothing left to buy.
    bool anyBelowMax = false;
    for (const EAwakeningType type : Types)
        if (PeekLevel(*model, type) < specAwakening->GetMaxLevel(type)) {
            anyBelowMax = true;
            break;
        }
    if (!anyBelowMax)
        return false;
    // Totals below 2 share the row for count 1: totals 0 and 1 both use row 1, and a total of 2
    // uses row 2. A count with no row leaves the node unlit.
    const auto cost = specCost->GetByCount(total < 2 ? 1 : total);
    if (!cost)
        return false;
    const int pointIndex = CurrencyIndexOf(ECurrencyType::AwakeningPoint);
    const int goldIndex = CurrencyIndexOf(ECurrencyType::Gold);
    // Both balances must suffice: enough gold with too few awakening points does not light the
    // node.
    return currency->EnoughCurrency(pointIndex, cost->CostAP) && currency->EnoughCurrency(goldIndex, cost->CostGold);
}

void RedDotData_SpellAwakening::HandleAwakeningChanged(const EAwakeningType&)
{
    SetDirtyAndNotify();
}

// Ignores other currencies, which cannot change the answer, and so spares a re-evaluation on each
// of their changes.
void RedDotData_SpellAwakening::HandleCurrencyChanged(const int& currencyIndex, const int64_t&)
{
    if (currencyIndex == _awakeningPointIndex || currencyIndex == _goldIndex)
        SetDirtyAndNotify();
}

} // namespace Morvane::Template
