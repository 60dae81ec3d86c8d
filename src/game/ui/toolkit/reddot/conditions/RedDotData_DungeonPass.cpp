/*
 * Lights a dot when a dungeon's retake pass has a reward to claim. Subscribing resolves the
 * authored dungeon type and product id to indices, which both the event filters and IsHit rely on.
 * IsHit works out progress and premium state relative to baselines kept in the pass model, then
 * leaves the walk over the table to HasClaimablePassStep.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_DungeonPass.h"

#include "game/player/UserDataManager.h"
#include "game/player/lobby/UserDungeonRecordModel.h"
#include "game/player/pass/UserDungeonRetakePassModel.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/dungeon/SpecData_DungeonRetakePass.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"
#include "game/ui/toolkit/reddot/conditions/PassRedDotScan.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_DungeonPass);

void RedDotData_DungeonPass::SubscribeEvents()
{
    UnsubscribeEvents();
    if (const auto data = UserData()) {
        _passModel = data->UserDungeonRetakePassModel();
        _recordModel = data->UserDungeonRecordModel();
        _iapModel = data->UserIapPurchaseModel();
    }
    const auto specs = specManager();
    const auto dungeons = specs ? specs->GetSpecData<SpecData_Dungeon>() : nullptr;
    const auto dungeon = dungeons ? dungeons->GetDungeonByType(_dungeonType) : nullptr;
    // -1 marks a dungeon type without a table row; IsHit then stays false.
    _dungeonIdx = dungeon ? dungeon->Idx : -1;
    _productIdx = ProductIndexOf(_retakePassProductId);
    if (_passModel)
        _passModel->OnChanged.Subscribe(this, &RedDotData_DungeonPass::HandlePassChanged);
    if (_recordModel)
        _recordModel->OnDungeonRecordChanged.Subscribe(this, &RedDotData_DungeonPass::HandleDungeonRecordChanged);
    if (_iapModel)
        _iapModel->OnPurchaseCountChanged.Subscribe(this, &RedDotData_DungeonPass::HandlePurchaseCountChanged);
}

void RedDotData_DungeonPass::UnsubscribeEvents()
{
    if (_passModel)
        _passModel->OnChanged.Unsubscribe(this, &RedDotData_DungeonPass::HandlePassChanged);
    if (_recordModel)
        _recordModel->OnDungeonRecordChanged.Unsubscribe(this, &RedDotData_DungeonPass::HandleDungeonRecordChanged);
    if (_iapModel)
        _iapModel->OnPurchaseCountChanged.Unsubscribe(this, &RedDotData_DungeonPass::HandlePurchaseCountChanged);
    _passModel = {};
    _recordModel = {};
    _iapModel = {};
}

bool RedDotData_DungeonPass::IsHit()
{
    const auto specs = specManager();
    const auto pass = specs ? specs->GetSpecData<SpecData_DungeonRetakePass>() : nullptr;
    if (!_passModel || !_recordModel || !_iapModel || _dungeonIdx < 0 || !pass || pass->datas.empty())
        return false;
    // Only stages beyond the baseline count: cleared stage 45 with a baseline of 30 gives 15, so
    // rows with a Score up to 15 are reached. Widening first keeps the subtraction in 64 bits.
    const int64_t progress = int64_t { _recordModel->GetClearedStage(_dungeonIdx) } - _passModel->ScoreBaseline();
    // Earlier purchases do not count: with a baseline of 1, a purchase count of 2 means premium
    // and a count of 1 does not. An unresolved product only rules out the premium track; free
    // rewards can still light the dot.
    const bool premium
        = _productIdx >= 0 && _iapModel->GetPurchaseCount(_productIdx) > _passModel->PremiumCountBaseline();
    return HasClaimablePassStep(pass->datas, progress, premium, *_passModel);
}

void RedDotData_DungeonPass::HandleDungeonRecordChanged(const int& dungeonIdx, const int&)
{
    // Records of other dungeons cannot change this result, so they cause no new check.
    if (dungeonIdx == _dungeonIdx)
        SetDirtyAndNotify();
}

void RedDotData_DungeonPass::HandlePurchaseCountChanged(const int& productIdx)
{
    if (productIdx == _productIdx)
        SetDirtyAndNotify();
}

} // namespace Morvane::Template
