/*
 * Walks the player's owned skins and compares each one's level and card count with the skin and
 * upgrade tables, stopping at the first that can go up a level. Three model events, for a skin
 * obtained, a level changed and a card count changed, share one handler that marks the node dirty
 * whichever skin they name.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_SkinUpgrade.h"

#include "game/player/UserDataManager.h"
#include "game/player/hero/UserCommanderSkinModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/skin/SpecData_CommanderSkin.h"
#include "game/tables/skin/SpecData_CommanderSkinUpgrade.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

#include <vector>

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_SkinUpgrade);

void RedDotData_SkinUpgrade::SubscribeEvents()
{
    if (const auto data = UserData())
        _skinModel = data->UserCommanderSkinModel();
    if (!_skinModel)
        return;
    _skinModel->OnSkinObtained.Subscribe(this, &RedDotData_SkinUpgrade::HandleSkinChanged);
    _skinModel->OnSkinLevelChanged.Subscribe(this, &RedDotData_SkinUpgrade::HandleSkinChanged);
    _skinModel->OnSkinCardCountChanged.Subscribe(this, &RedDotData_SkinUpgrade::HandleSkinChanged);
}

void RedDotData_SkinUpgrade::UnsubscribeEvents()
{
    if (_skinModel) {
        _skinModel->OnSkinObtained.Unsubscribe(this, &RedDotData_SkinUpgrade::HandleSkinChanged);
        _skinModel->OnSkinLevelChanged.Unsubscribe(this, &RedDotData_SkinUpgrade::HandleSkinChanged);
        _skinModel->OnSkinCardCountChanged.Unsubscribe(this, &RedDotData_SkinUpgrade::HandleSkinChanged);
    }
}

// Takes the model from the user data afresh instead of using `_skinModel`, so the answer does not
// depend on a subscription having been made. A missing model or table means unlit.
bool RedDotData_SkinUpgrade::IsHit()
{
    const auto data = UserData();
    const auto manager = specManager();
    const auto model = data ? data->UserCommanderSkinModel() : Engine::Ref<UserCommanderSkinModel>();
    const auto skins = manager ? manager->GetSpecData<SpecData_CommanderSkin>() : nullptr;
    const auto upgrades = manager ? manager->GetSpecData<SpecData_CommanderSkinUpgrade>() : nullptr;
    if (!model || !skins || !upgrades)
        return false;
    // Parallel lists: `levels[i]` is the level of the skin `owned[i]`.
    std::vector<int> owned, levels;
    model->CollectSkinLevels(owned, levels);
    for (size_t i = 0; i < owned.size(); ++i) {
        const auto row = skins->Get(owned[i]);
        // The level check comes before the cost lookup, so no card count is asked for a skin at
        // its top level. For a skin at level 3 of 5 whose need count for level 3 is 10, holding 10
        // cards lights the node and 9 does not.
        if (row && row->IsShow && levels[i] < row->MaxLevel
            && model->GetCardCount(owned[i]) >= upgrades->GetNeedCount(levels[i]))
            return true;
    }
    return false;
}

void RedDotData_SkinUpgrade::HandleSkinChanged(const int&)
{
    SetDirtyAndNotify();
}

} // namespace Morvane::Template
