/*
 * Works out the red dots from the player's skin records and the skin tables, storing no result, so
 * an answer follows the current state. `HasAnyNotice` runs `IsNotice` over the player's records,
 * and `IsNotice` falls back on `CanUpgrade`. The skin table may be null, which means no notice;
 * the skin model is used without a check and must be set.
 */
#include "game/player/hero/CommanderSkinNoticeEvaluator.h"

#include "game/player/hero/UserCommanderSkinModel.h"
#include "game/tables/skin/SpecData_CommanderSkin.h"
#include "game/tables/skin/SpecData_CommanderSkinUpgrade.h"

#include <algorithm>

namespace Morvane::Template {

CommanderSkinNoticeEvaluator::CommanderSkinNoticeEvaluator(Engine::Ref<UserCommanderSkinModel> skinModel,
    std::shared_ptr<SpecData_CommanderSkin> specSkin, std::shared_ptr<SpecData_CommanderSkinUpgrade> specUpgrade)
    : _skinModel(std::move(skinModel))
    , _specSkin(std::move(specSkin))
    , _specUpgrade(std::move(specUpgrade))
{
}

bool CommanderSkinNoticeEvaluator::IsNotice(int skinIdx) const
{
    if (!_specSkin || !_specSkin->IsShown(skinIdx))
        return false;
    // A new skin gets its dot whatever its level or cards; the cards matter only once it is no
    // longer new.
    if (_skinModel->IsOwned(skinIdx) && _skinModel->IsNewAcquired(skinIdx))
        return true;
    return CanUpgrade(skinIdx);
}

bool CommanderSkinNoticeEvaluator::CanUpgrade(int skinIdx) const
{
    if (!_specSkin)
        return false;
    const auto row = _specSkin->Get(skinIdx);
    if (!row || !row->IsShow || !_skinModel->IsOwned(skinIdx))
        return false;
    const int level = _skinModel->GetLevel(skinIdx);
    // With a maximum of 5, levels 1 to 4 go on to the card check; level 5 has no next level to pay
    // for.
    if (level <= 0 || level >= row->MaxLevel)
        return false;
    const int needCount = _specUpgrade ? _specUpgrade->GetNeedCount(level) : 0;
    return _skinModel->GetCardCount(skinIdx) >= needCount;
}

bool CommanderSkinNoticeEvaluator::HasAnyNotice() const
{
    // Stops at the first record with a notice.
    return std::ranges::any_of(
        _skinModel->GetSkinDataList(), [this](const auto& record) { return IsNotice(record._skinIdx); });
}

} // namespace Morvane::Template
