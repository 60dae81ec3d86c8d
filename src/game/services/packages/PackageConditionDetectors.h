#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/services/packages/IPackageConditionDetector.h"
#include "game/services/traits/ITraitService.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Morvane::Template {

class SceneEventChannel;
class UserCurrencyModel;
class UserHeroModel;
class UserIapPurchaseModel;
class UserMissionScoreModel;
class UserPackageModel;
class UserTraitModel;
class UserTutorialModel;

/// Whether offers may be made: the tutorial is cleared, or the developer switch "Cheat_TutorialSkip" holds 1, under
/// which the whole game treats it as cleared. Without a model there is no player to offer to.
bool IsTutorialClearedForOffers(const UserTutorialModel* tutorialModel);

/// Every hero purchase offers each of its products.
class HeroAcquiredConditionDetector final : public Engine::Object, public IPackageConditionDetector {
public:
    HeroAcquiredConditionDetector(std::vector<int> productIdxs, Engine::Ref<UserHeroModel> heroModel);
    void StartDetection(Callback<void(int)> notify) override;
    void StopDetection() override;

private:
    void HandleHeroPurchased(const int& heroIdx);

    std::vector<int> _productIdxs;
    Engine::Ref<UserHeroModel> _heroModel;
    Callback<void(int)> _notify;
};

/// A hero's level passing a milestone offers its product; every milestone passed by one jump, in order.
class HeroLevelConditionDetector final : public Engine::Object, public IPackageConditionDetector {
public:
    HeroLevelConditionDetector(std::vector<std::pair<int, int>> levelMilestones, Engine::Ref<UserHeroModel> heroModel);
    void StartDetection(Callback<void(int)> notify) override;
    void StopDetection() override;

private:
    void CollectLevels();
    void HandleHeroLevelChanged(const int& heroIdx);
    void HandleSceneInitializeComplete();

    std::vector<std::pair<int, int>> _levelMilestones; // (level, product)
    Engine::Ref<UserHeroModel> _heroModel;
    std::map<int, int> _lastLevels;
    Callback<void(int)> _notify;
};

/// Gold spent in total reaching the next unbought step of the gold chain offers that step, on every later spend
/// until it is bought.
class GoldPackageConditionDetector final : public Engine::Object, public IPackageConditionDetector {
public:
    GoldPackageConditionDetector(std::vector<std::pair<int, int>> chain,
        Engine::Ref<UserMissionScoreModel> missionScoreModel, Engine::Ref<UserIapPurchaseModel> iapPurchaseModel,
        int useGoldMissionIdx);
    void StartDetection(Callback<void(int)> notify) override;
    void StopDetection() override;

private:
    void HandleMissionScoreChanged(const int& missionIdx);

    std::vector<std::pair<int, int>> _chain; // (product, gold threshold)
    Engine::Ref<UserMissionScoreModel> _missionScoreModel;
    Engine::Ref<UserIapPurchaseModel> _iapPurchaseModel;
    int _useGoldMissionIdx = 0;
    Callback<void(int)> _notify;
};

/// Buying a step of a chain offers the next; after the first scene load, steps bought but never followed up are
/// offered again.
class PackageStepChainConditionDetector final : public Engine::Object, public IPackageConditionDetector {
public:
    PackageStepChainConditionDetector(std::vector<int> chain, Engine::Ref<UserIapPurchaseModel> iapPurchaseModel,
        Engine::Ref<UserPackageModel> packageModel, Engine::Ref<SceneEventChannel> sceneEventChannel);
    void StartDetection(Callback<void(int)> notify) override;
    void StopDetection() override;

private:
    void HandlePurchaseCountChanged(const int& productIdx);
    void HandleCompleteLoadScene();
    void StopWaitingForScene();

    std::vector<int> _chain;
    Engine::Ref<UserIapPurchaseModel> _iapPurchaseModel;
    Engine::Ref<UserPackageModel> _packageModel;
    Engine::Ref<SceneEventChannel> _sceneEventChannel;
    bool _isWaitingForScene = false;
    Callback<void(int)> _notify;
};

/// After a Special trait draw, a low balance of the Special ticket may offer its product, within a daily limit.
class SpecialAbilityStepUpConditionDetector final : public Engine::Object, public IPackageConditionDetector {
public:
    SpecialAbilityStepUpConditionDetector(Engine::Ref<ITraitService> traitService,
        Engine::Ref<UserCurrencyModel> currencyModel, Engine::Ref<UserPackageModel> packageModel, int gemCurrencyIdx,
        int productIdx, int gemThreshold, int chancePercent, int dailyLimit);
    void StartDetection(Callback<void(int)> notify) override;
    void StopDetection() override;

private:
    void HandleDrawCompleted(const ETraitDrawType& drawType, const TraitDrawResult& result);

    Engine::Ref<ITraitService> _traitService;
    Engine::Ref<UserCurrencyModel> _currencyModel;
    Engine::Ref<UserPackageModel> _packageModel;
    int _gemCurrencyIdx = 0;
    int _productIdx = 0;
    int _gemThreshold = 0;
    int _chancePercent = 0;
    int _dailyLimit = 0; // 0: none
    Callback<void(int)> _notify;
};

/// A Mythic or better trait drawn, or a trait slot upgraded past a level, may offer its product; each (hero, slot)
/// gets one chance at the slot level.
class AbilityStandUpgradeStepUpConditionDetector final : public Engine::Object, public IPackageConditionDetector {
public:
    static constexpr int ONCE_CONDITION_KEY = 8;

    AbilityStandUpgradeStepUpConditionDetector(Engine::Ref<ITraitService> traitService,
        Engine::Ref<UserTraitModel> traitModel, Engine::Ref<UserPackageModel> packageModel,
        Engine::Ref<UserTutorialModel> tutorialModel, std::shared_ptr<SpecData_Trait> specTrait, int productIdx,
        int slotLevelThreshold, int mythicChance, int slotLevelChance);
    void StartDetection(Callback<void(int)> notify) override;
    void StopDetection() override;

private:
    void HandleDrawCompleted(const ETraitDrawType& drawType, const TraitDrawResult& result);
    void HandleSlotLevelChanged(const int& heroIdx, const int& slotIndex);

    Engine::Ref<ITraitService> _traitService;
    Engine::Ref<UserTraitModel> _traitModel;
    Engine::Ref<UserPackageModel> _packageModel;
    Engine::Ref<UserTutorialModel> _tutorialModel;
    std::shared_ptr<SpecData_Trait> _specTrait;
    int _productIdx = 0;
    int _slotLevelThreshold = 0;
    int _mythicChance = 0; // percent
    int _slotLevelChance = 0; // percent
    Callback<void(int)> _notify;
};

} // namespace Morvane::Template
