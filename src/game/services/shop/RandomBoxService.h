#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/services/shop/IRandomBoxService.h"

#include <memory>
#include <vector>

namespace Morvane::Template {

class IRewardService;
class SpecDataManager;
class SpecData_CommanderSkin;
class SpecData_CommanderSkinUpgrade;
class SpecData_ItemDef;
class UserDataManager;

/// Whether a reward can still come out of a box: a profile item or a hero skin only while not owned, a captain skin
/// only while its cards do not already pay for every level left; anything else always. A reward can be judged beside
/// what a grant in progress gives as well, as if that were granted first.
class RandomBoxCandidateResolver final : public Engine::Object {
public:
    using Granted = std::span<const std::pair<int32_t, int64_t>>;

    RandomBoxCandidateResolver(Engine::Ref<IRewardService> rewardService, Engine::Ref<UserDataManager> userDataManager,
        std::shared_ptr<SpecData_CommanderSkin> specCommanderSkin,
        std::shared_ptr<SpecData_CommanderSkinUpgrade> specCommanderSkinUpgrade);

    bool IsCandidate(int rewardIndex, Granted granted = {}) const;

private:
    bool IsCommanderSkinCandidate(int skinIndex, int64_t granted) const;

    Engine::Ref<IRewardService> _rewardService;
    Engine::Ref<UserDataManager> _userDataManager;
    std::shared_ptr<SpecData_CommanderSkin> _specCommanderSkin;
    std::shared_ptr<SpecData_CommanderSkinUpgrade> _specCommanderSkinUpgrade;
};

/// Draws one entry of a candidate list, uniformly, from the engine's random numbers.
class RandomBoxDrawExecutor final : public Engine::Object {
public:
    std::optional<int> Roll(const std::vector<int>& candidates) const;
};

class RandomBoxService final : public Engine::Object, public IRandomBoxService {
public:
    RandomBoxService(Engine::Ref<IRewardService> rewardService, Engine::Ref<UserDataManager> userDataManager,
        std::shared_ptr<SpecDataManager> specDataManager);

    bool IsRandomBox(int itemIndex) override;
    void GetValues(int itemIndex, std::vector<int>& buffer) override;
    bool IsCandidate(int rewardIndex) override { return _candidateResolver->IsCandidate(rewardIndex); }
    int GetCandidateCount(int itemIndex) override { return CollectCandidates(itemIndex); }
    float GetChanceRate(int itemIndex, int rewardIndex) override;
    std::optional<int> TryDraw(int itemIndex) override { return TryDrawBeside(itemIndex, {}); }
    std::optional<int> TryDrawBeside(int itemIndex, RandomBoxCandidateResolver::Granted granted) override;

private:
    const std::vector<int>* GetValueIndices(int itemIndex) const;
    int CollectCandidates(int itemIndex, RandomBoxCandidateResolver::Granted granted = {});

    Engine::Ref<IRewardService> _rewardService;
    std::shared_ptr<SpecData_ItemDef> _specItem;
    Engine::Owned<RandomBoxCandidateResolver> _candidateResolver;
    Engine::Owned<RandomBoxDrawExecutor> _drawExecutor;
    /// Reused by every call: a caller reads a count or a draw before it asks again.
    std::vector<int> _candidateBuffer;
};

} // namespace Morvane::Template
