#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <memory>
#include <set>

namespace Morvane::Template {

class AchievementScoreRecorder;
class ServerProfile;
class SpecDataManager;
class UserDataManager;
class UserHeroModel;
class UserIapPurchaseModel;
class UserRelicModel;

/// Marks the first places of the elemental rankings: per element, and the smallest of the three for all.
class ElementRankAchievementChecker final : public Engine::Object {
public:
    explicit ElementRankAchievementChecker(std::shared_ptr<AchievementScoreRecorder> recorder);
    void Subscribe();
    void Unsubscribe();
    void HandleUserDataLoaded();

private:
    void HandleChanged();
    void Apply();

    std::shared_ptr<AchievementScoreRecorder> _recorder;
    Engine::Ref<ServerProfile> _profile;
    bool _isUserDataLoaded = false;
};

/// Marks the purchase of the magic pass and of any hero skin pass.
class PassPurchaseAchievementChecker final : public Engine::Object {
public:
    static constexpr const char* MAGIC_PASS_PRODUCT_ID = "mrv_pass_magic";

    PassPurchaseAchievementChecker(std::shared_ptr<AchievementScoreRecorder> recorder,
        Engine::Ref<UserDataManager> userDataManager, const std::shared_ptr<SpecDataManager>& specs);
    void Subscribe();
    void Unsubscribe();
    void HandleUserDataLoaded();

private:
    void HandlePurchaseCountChanged(const int& productIdx);

    std::shared_ptr<AchievementScoreRecorder> _recorder;
    Engine::Ref<UserIapPurchaseModel> _iapModel;
    int _magicPassProductIdx = -1;
    std::set<int> _heroSkinPassProductIdxSet;
};

/// Marks the best sums of the bought heroes' levels and of the owned relics' levels.
class GrowthLevelAchievementChecker final : public Engine::Object {
public:
    GrowthLevelAchievementChecker(
        std::shared_ptr<AchievementScoreRecorder> recorder, Engine::Ref<UserDataManager> userDataManager);
    void Subscribe();
    void Unsubscribe();
    void HandleUserDataLoaded();

private:
    void HandleHeroChanged(const int& heroIdx);
    void HandleRelicChanged(const int& relicIdx);
    void ApplyHeroes();
    void ApplyRelics();

    std::shared_ptr<AchievementScoreRecorder> _recorder;
    Engine::Ref<UserHeroModel> _heroModel;
    Engine::Ref<UserRelicModel> _relicModel;
    bool _isUserDataLoaded = false;
    int _recordedHeroSum = -1;
    int _recordedRelicSum = -1;
};

} // namespace Morvane::Template
