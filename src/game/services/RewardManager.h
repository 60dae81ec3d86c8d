#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/services/IRewardService.h"
#include "game/services/RewardResourceKeyResolver.h"
#include "game/ui/toolkit/RewardSlotInfo.h"

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace Morvane::Template {

class CurrencyAbsorptionEventChannel;
class SceneEventChannel;
class SpecData_CurrencyDef;
class SpecData_HeroDef;
class SpecData_HeroPurchase;
class SpecData_HeroSkin;
class ToastBase;
class ToastEventChannel;

/// The reward service on the boot object. Duplicate heroes turn into hero stones, each reward goes into the model
/// that owns its kind with its reason label, and the result shows as the reward toast or as icons flying to their
/// counters. Whatever is still collected when a scene finishes loading is shown then, not granted. Main thread only;
/// a listener may call back into the service during a grant.
class RewardManager final : public Engine::Component, public IRewardService {
public:
    FIELDS(RewardManager)

    Engine::Event<int32_t, int64_t, int64_t, std::string, std::string>& OnRewardGrantedWithSource() override
    {
        return _onRewardGrantedWithSource;
    }
    void AddReward(int32_t index, int64_t amount) override;
    void Clear() override;
    const RewardList& GetRewardList() const override { return _rewardCache; }
    RewardList& GetRewardList() override { return _rewardCache; }
    void SaveRewardData(std::optional<std::string> reasonLabel, std::string_view callerFile) override;
    void ShowRewardToast(bool showToast) override;
    void SaveAndShow(std::optional<std::string> reasonLabel, bool showToast, std::string_view callerFile) override;
    Engine::Task<> Initialize(Engine::Ref<UserDataManager> userDataManager) override;
    std::string GetRewardIconKey(int32_t index) const override { return _resourceResolver.GetIconKey(index); }
    std::string GetRewardFrameKey(int32_t index) const override { return _resourceResolver.GetFrameKey(index); }
    std::string GetRewardNameKey(int32_t index) const override { return _resourceResolver.GetNameKey(index); }
    std::string GetRewardDescKey(int32_t index) const override { return _resourceResolver.GetDescKey(index); }
    ERewardType GetRewardType(int32_t index) const override { return _resourceResolver.GetRewardType(index); }
    bool IsProfilePrefabReward(int32_t index) const override { return GetRewardType(index) == ERewardType::Profile; }
    EProfileType GetRewardProfileType(int32_t index) const override { return _resourceResolver.GetProfileType(index); }

    /// The display records of the last display.
    const std::vector<RewardSlotInfo>& RewardInfoList() const { return _rewardInfoList; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using Pending = std::vector<std::pair<int32_t, int64_t>>;

    /// Each random box in the list opens into one of its contents, drawn as its box screen would: a box handed out
    /// whole (a shop's deal, a level's reward) would otherwise be granted to no model and lost.
    void OpenRandomBoxes();
    void ApplyHeroConversion();
    const RewardList& SnapshotRewardCache(RewardList& fresh);
    void Grant(int32_t index, int64_t amount, const std::string& label);
    void Absorption(const Pending& pending, glm::vec3 startPosition);
    void HandleCompleteLoadScene();
    // The collected rewards live in slots: a removed entry leaves a hole that the next new index fills (the most
    // recent hole first), so it is listed where the removed one stood. `_rewardCache` is their list in slot order.
    struct Slot {
        int32_t index = 0;
        int64_t amount = 0;
        bool used = false;
    };
    Slot* FindSlot(int32_t index);
    void Put(int32_t index, int64_t amount);
    void Remove(int32_t index);
    void Relist();

    Engine::Event<int32_t, int64_t, int64_t, std::string, std::string> _onRewardGrantedWithSource;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    Engine::Ref<CurrencyAbsorptionEventChannel> _absorptionEventChannel;
    Engine::Ref<SceneEventChannel> _sceneEventChannel;
    Engine::Ref<UserDataManager> _userDataManager;
    RewardResourceKeyResolver _resourceResolver;
    std::shared_ptr<SpecData_CurrencyDef> _specCurrency;
    std::shared_ptr<SpecData_HeroDef> _specHero;
    std::shared_ptr<SpecData_HeroPurchase> _specHeroPurchase;
    std::shared_ptr<SpecData_HeroSkin> _specHeroSkin;
    int32_t _playerExpIndex = 0;
    std::vector<Slot> _slots;
    std::vector<size_t> _freeSlots;
    RewardList _rewardCache;
    RewardList _iterBuffer;
    bool _isIterating = false;
    std::vector<RewardSlotInfo> _rewardInfoList;
};

} // namespace Morvane::Template
