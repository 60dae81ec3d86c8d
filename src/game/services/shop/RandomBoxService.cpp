/*
 * Works out which entries of a box item are still of use to the player and draws one with equal
 * chance. RandomBoxService reads the entries from the item table, RandomBoxCandidateResolver holds
 * each against what the player owns plus what the running grant gives, and RandomBoxDrawExecutor
 * picks among those left. Counts, chances and draws all refill the one _candidateBuffer through
 * CollectCandidates, so calls on a service must not overlap. Granting the drawn reward is left to
 * the caller.
 */
#include "game/services/shop/RandomBoxService.h"

#include "engine/base/Random.h"
#include "game/core/RLog.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserCommanderSkinModel.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/player/profile/UserProfileModel.h"
#include "game/services/IRewardService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/reward/SpecData_ItemDef.h"
#include "game/tables/skin/SpecData_CommanderSkin.h"
#include "game/tables/skin/SpecData_CommanderSkinUpgrade.h"

#include <algorithm>
#include <fmt/format.h>

namespace Morvane::Template {

RandomBoxCandidateResolver::RandomBoxCandidateResolver(Engine::Ref<IRewardService> rewardService,
    Engine::Ref<UserDataManager> userDataManager, std::shared_ptr<SpecData_CommanderSkin> specCommanderSkin,
    std::shared_ptr<SpecData_CommanderSkinUpgrade> specCommanderSkinUpgrade)
    : _rewardService(std::move(rewardService))
    , _userDataManager(std::move(userDataManager))
    , _specCommanderSkin(std::move(specCommanderSkin))
    , _specCommanderSkinUpgrade(std::move(specCommanderSkinUpgrade))
{
}

bool RandomBoxCandidateResolver::IsCandidate(int rewardIndex, Granted granted) const
{
    if (rewardIndex < 1)
        return false;
    // The same reward may appear several times in the grant, so the amounts are added up: entries
    // of 1 and 2 copies count as 3.
    int64_t given = 0;
    for (const auto& [index, amount] : granted)
        if (index == rewardIndex && amount > 0)
            given += amount;
    switch (_rewardService->GetRewardType(rewardIndex)) {
    case ERewardType::Profile:
        return given == 0 && !_userDataManager->UserProfileModel()->IsOwned(rewardIndex);
    case ERewardType::HeroSkin:
        return given == 0 && !_userDataManager->UserHeroSkinModel()->IsOwned(rewardIndex);
    case ERewardType::CommanderSkin:
        return IsCommanderSkinCandidate(rewardIndex, given);
    default:
        return true;
    }
}

bool RandomBoxCandidateResolver::IsCommanderSkinCandidate(int skinIndex, int64_t granted) const
{
    const Engine::Ref<UserCommanderSkinModel> skins = _userDataManager->UserCommanderSkinModel();
    const bool owned = skins->IsOwned(skinIndex);
    // A first copy is always useful; the level and card arithmetic below is only for a skin that
    // is owned or already part of this grant.
    if (!owned && granted == 0)
        return true;
    const SpecRow<CommanderSkinData> row
        = _specCommanderSkin ? _specCommanderSkin->Get(skinIndex) : SpecRow<CommanderSkinData> {};
    if (!row) {
        RLog::LogError(fmt::format("CommanderSkin 스펙에 없는 상자 내용물 - rewardIndex: {}", skinIndex),
            "RandomBoxCandidateResolver");
        return false;
    }
    // A skin granted while not owned comes at level 1 and its further copies as cards, as the grant does it.
    const int level = owned ? skins->GetLevel(skinIndex) : 1;
    // At the top level further cards have nothing left to pay for.
    if (row->MaxLevel <= 0 || level >= row->MaxLevel)
        return false;
    // A candidate only while the cards held do not already pay for every level left.
    int64_t cards = owned ? skins->GetCardCount(skinIndex) + granted : granted - 1;
    // Pays for the remaining levels one by one until the cards run out. At level 1 of 4 with needs
    // of 2, 3 and 5, six cards go to 4, 1 and -4, so another copy is useful; ten cards end at
    // exactly 0, which counts as fully paid.
    for (int step = level; step < row->MaxLevel; ++step) {
        cards -= _specCommanderSkinUpgrade ? _specCommanderSkinUpgrade->GetNeedCount(step) : 0;
        if (cards < 0)
            return true;
    }
    return false;
}

std::optional<int> RandomBoxDrawExecutor::Roll(const std::vector<int>& candidates) const
{
    // An empty list has no valid index to draw, so it is answered before the random range is
    // formed.
    if (candidates.empty())
        return std::nullopt;
    return candidates[static_cast<size_t>(Engine::Random::Shared().Range(0, static_cast<int32_t>(candidates.size())))];
}

RandomBoxService::RandomBoxService(Engine::Ref<IRewardService> rewardService,
    Engine::Ref<UserDataManager> userDataManager, std::shared_ptr<SpecDataManager> specDataManager)
    : _rewardService(rewardService)
    , _specItem(specDataManager ? specDataManager->GetSpecData<SpecData_ItemDef>() : nullptr)
    , _candidateResolver(Engine::New<RandomBoxCandidateResolver>(rewardService, std::move(userDataManager),
          specDataManager ? specDataManager->GetSpecData<SpecData_CommanderSkin>() : nullptr,
          specDataManager ? specDataManager->GetSpecData<SpecData_CommanderSkinUpgrade>() : nullptr))
    , _drawExecutor(Engine::New<RandomBoxDrawExecutor>())
{
}

// Null stands for an index below 1, a missing item table, a reward that is not an item, or an item
// without a row. The callers here treat it like a box with no contents.
const std::vector<int>* RandomBoxService::GetValueIndices(int itemIndex) const
{
    if (itemIndex < 1 || !_specItem || _rewardService->GetRewardType(itemIndex) != ERewardType::Item)
        return nullptr;
    const SpecRow<ItemDefData> row = _specItem->GetItemData(itemIndex);
    return row ? &row->ValueIdx : nullptr;
}

bool RandomBoxService::IsRandomBox(int itemIndex)
{
    const std::vector<int>* values = GetValueIndices(itemIndex);
    // Entries below 1 are empty slots: a row of 0, 0 is no box, a row of 0, 501 is one.
    return values && std::ranges::any_of(*values, [](int value) { return value >= 1; });
}

void RandomBoxService::GetValues(int itemIndex, std::vector<int>& buffer)
{
    // Cleared first so that a reused buffer never keeps another item's contents. The copy is
    // unfiltered and includes rewards the player can no longer draw.
    buffer.clear();
    if (const std::vector<int>* values = GetValueIndices(itemIndex))
        buffer = *values;
}

int RandomBoxService::CollectCandidates(int itemIndex, RandomBoxCandidateResolver::Granted granted)
{
    _candidateBuffer.clear();
    // A value listed twice is kept twice and so weighs double in the draw: with 501, 501 and 502
    // left, 501 comes out two times in three.
    if (const std::vector<int>* values = GetValueIndices(itemIndex))
        for (const int value : *values)
            if (_candidateResolver->IsCandidate(value, granted))
                _candidateBuffer.push_back(value);
    return static_cast<int>(_candidateBuffer.size());
}

float RandomBoxService::GetChanceRate(int itemIndex, int rewardIndex)
{
    if (!_candidateResolver->IsCandidate(rewardIndex))
        return 0;
    const int count = CollectCandidates(itemIndex);
    // The share of a single entry, which moves with what the player owns: four candidates give
    // 0.25, and once one of them is owned and drops out, the other three give about 0.33.
    return count > 0 ? 1.0f / static_cast<float>(count) : 0.0f;
}

std::optional<int> RandomBoxService::TryDrawBeside(int itemIndex, RandomBoxCandidateResolver::Granted granted)
{
    // The count is not needed here, since Roll answers an empty buffer with no value.
    CollectCandidates(itemIndex, granted);
    return _drawExecutor->Roll(_candidateBuffer);
}

} // namespace Morvane::Template
