/*
 * Holds the detectors that listen to player models, trait draws and scene events, and report a
 * product through the callback given to StartDetection. Each start stores the callback before
 * subscribing, and each stop unsubscribes before clearing it, so a handler does not run without
 * one. The detectors judge only their own moment; whether the product is really offered is decided
 * behind the callback. Some moments are certain once a threshold is met, others also need a
 * percent roll, and the slot level detector records a chance that has been used.
 */
#include "game/services/packages/PackageConditionDetectors.h"

#include "engine/base/Random.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/channels/ServiceEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/devtools/BalanceTestMatchSession.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/mission/UserMissionScoreModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/models/UserTutorialModel.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/player/shop/UserPackageModel.h"
#include "game/player/spell/UserTraitModel.h"

#include <algorithm>

namespace Morvane::Template {

// A missing model counts as not cleared, so offers stay off until tutorial data exists.
bool IsTutorialClearedForOffers(const UserTutorialModel* tutorialModel)
{
    return tutorialModel && tutorialModel->IsClearOrSkipped();
}

namespace {

/// An integer in [0, 100) below the chance.
bool RollPercent(int chancePercent)
{
    // A chance of 30 wins on 0 to 29 and loses on 30 to 99; 0 or less never wins, and 100 or more
    // always does.
    return Engine::Random::Shared().Range(0, 100) < chancePercent;
}

} // namespace

HeroAcquiredConditionDetector::HeroAcquiredConditionDetector(
    std::vector<int> productIdxs, Engine::Ref<UserHeroModel> heroModel)
    : _productIdxs(std::move(productIdxs))
    , _heroModel(std::move(heroModel))
{
}

void HeroAcquiredConditionDetector::StartDetection(Callback<void(int)> notify)
{
    _notify = std::move(notify);
    _heroModel->OnHeroPurchased.Subscribe(this, &HeroAcquiredConditionDetector::HandleHeroPurchased);
}

void HeroAcquiredConditionDetector::StopDetection()
{
    if (_heroModel)
        _heroModel->OnHeroPurchased.Unsubscribe(this, &HeroAcquiredConditionDetector::HandleHeroPurchased);
    _notify = nullptr;
}

// The purchased hero is ignored: any hero purchase reports the whole product list.
void HeroAcquiredConditionDetector::HandleHeroPurchased(const int&)
{
    // Over a copy: an offer may stop the detectors while it is handled.
    for (const int product : std::vector<int>(_productIdxs))
        _notify(product);
}

HeroLevelConditionDetector::HeroLevelConditionDetector(
    std::vector<std::pair<int, int>> levelMilestones, Engine::Ref<UserHeroModel> heroModel)
    : _levelMilestones(std::move(levelMilestones))
    , _heroModel(std::move(heroModel))
{
}

void HeroLevelConditionDetector::StartDetection(Callback<void(int)> notify)
{
    _notify = std::move(notify);
    // Taken before subscribing, so the first level change has a baseline to be compared with.
    CollectLevels();
    _heroModel->OnHeroLevelChanged.Subscribe(this, &HeroLevelConditionDetector::HandleHeroLevelChanged);
    // Start-up runs before the player's data is loaded: the levels are taken again once a scene is ready, or every
    // launch would count each hero's first level-up from 0 and offer every milestone passed long ago.
    if (const auto service = EventHub::Instance()->GetEvent<ServiceEventChannel>())
        service->OnSceneInitializeComplete.Subscribe(this, &HeroLevelConditionDetector::HandleSceneInitializeComplete);
}

void HeroLevelConditionDetector::StopDetection()
{
    if (_heroModel)
        _heroModel->OnHeroLevelChanged.Unsubscribe(this, &HeroLevelConditionDetector::HandleHeroLevelChanged);
    if (const auto service = EventHub::Instance()->GetEvent<ServiceEventChannel>())
        service->OnSceneInitializeComplete.Unsubscribe(
            this, &HeroLevelConditionDetector::HandleSceneInitializeComplete);
    _lastLevels.clear();
    _notify = nullptr;
}

void HeroLevelConditionDetector::CollectLevels()
{
    std::vector<int> heroes;
    std::vector<int> levels;
    _heroModel->CollectHeroLevels(heroes, levels);
    // Cleared first, so a hero absent from the new collection falls back to the baseline of 0
    // instead of keeping an old level.
    _lastLevels.clear();
    for (size_t i = 0; i < heroes.size(); ++i)
        _lastLevels[heroes[i]] = levels[i];
}

void HeroLevelConditionDetector::HandleSceneInitializeComplete()
{
    CollectLevels();
}

void HeroLevelConditionDetector::HandleHeroLevelChanged(const int& heroIdx)
{
    const int hero = heroIdx;
    const auto known = _lastLevels.find(hero);
    const int previous = known == _lastLevels.end() ? 0 : known->second;
    const int level = _heroModel->GetHeroLevel(hero);
    // Stored before the comparison, so a drop is remembered too. A hero going from 12 to 9 and
    // back to 10 passes milestone 10 again and reports it again.
    _lastLevels[hero] = level;
    if (previous >= level)
        return;
    // A milestone counts when it lies above the old level and not above the new one. With
    // milestones 10, 20 and 30, a jump from 8 to 20 reports 10 and 20; going from 10 to 12 reports
    // none.
    for (const auto& [milestone, product] : std::vector<std::pair<int, int>>(_levelMilestones))
        if (previous < milestone && milestone <= level)
            _notify(product);
}

GoldPackageConditionDetector::GoldPackageConditionDetector(std::vector<std::pair<int, int>> chain,
    Engine::Ref<UserMissionScoreModel> missionScoreModel, Engine::Ref<UserIapPurchaseModel> iapPurchaseModel,
    int useGoldMissionIdx)
    : _chain(std::move(chain))
    , _missionScoreModel(std::move(missionScoreModel))
    , _iapPurchaseModel(std::move(iapPurchaseModel))
    , _useGoldMissionIdx(useGoldMissionIdx)
{
}

void GoldPackageConditionDetector::StartDetection(Callback<void(int)> notify)
{
    _notify = std::move(notify);
    _missionScoreModel->OnMissionScoreChanged.Subscribe(this, &GoldPackageConditionDetector::HandleMissionScoreChanged);
}

void GoldPackageConditionDetector::StopDetection()
{
    if (_missionScoreModel)
        _missionScoreModel->OnMissionScoreChanged.Unsubscribe(
            this, &GoldPackageConditionDetector::HandleMissionScoreChanged);
    _notify = nullptr;
}

void GoldPackageConditionDetector::HandleMissionScoreChanged(const int& missionIdx)
{
    if (missionIdx != _useGoldMissionIdx)
        return;
    // Only the first step never bought is considered, so steps are offered strictly in chain
    // order, however high the score is.
    const auto next = std::ranges::find_if(
        _chain, [&](const auto& step) { return _iapPurchaseModel->GetPurchaseCount(step.first) == 0; });
    if (next == _chain.end())
        return;
    const auto [product, threshold] = *next;
    // The threshold is compared with the mission's total score, not with gold spent since the last
    // step. With steps at 1000 and 5000 and a total of 5200, the first is reported until it is
    // bought; the second then follows on the next UseGold score change. Until the step is bought,
    // each such change reports it again.
    if (_missionScoreModel->GetMissionTotalScore(_useGoldMissionIdx) >= threshold)
        _notify(product);
}

PackageStepChainConditionDetector::PackageStepChainConditionDetector(std::vector<int> chain,
    Engine::Ref<UserIapPurchaseModel> iapPurchaseModel, Engine::Ref<UserPackageModel> packageModel,
    Engine::Ref<SceneEventChannel> sceneEventChannel)
    : _chain(std::move(chain))
    , _iapPurchaseModel(std::move(iapPurchaseModel))
    , _packageModel(std::move(packageModel))
    , _sceneEventChannel(std::move(sceneEventChannel))
{
}

void PackageStepChainConditionDetector::StartDetection(Callback<void(int)> notify)
{
    _notify = std::move(notify);
    _iapPurchaseModel->OnPurchaseCountChanged.Subscribe(
        this, &PackageStepChainConditionDetector::HandlePurchaseCountChanged);
    if (_sceneEventChannel) {
        _sceneEventChannel->OnCompleteLoadScene.Subscribe(
            this, &PackageStepChainConditionDetector::HandleCompleteLoadScene);
        // Remembers that the scene subscription exists, so StopWaitingForScene unsubscribes once,
        // whether the scene or StopDetection comes first.
        _isWaitingForScene = true;
    }
}

void PackageStepChainConditionDetector::StopDetection()
{
    if (_iapPurchaseModel)
        _iapPurchaseModel->OnPurchaseCountChanged.Unsubscribe(
            this, &PackageStepChainConditionDetector::HandlePurchaseCountChanged);
    StopWaitingForScene();
    _notify = nullptr;
}

void PackageStepChainConditionDetector::StopWaitingForScene()
{
    if (_isWaitingForScene && _sceneEventChannel)
        _sceneEventChannel->OnCompleteLoadScene.Unsubscribe(
            this, &PackageStepChainConditionDetector::HandleCompleteLoadScene);
    _isWaitingForScene = false;
}

void PackageStepChainConditionDetector::HandlePurchaseCountChanged(const int& productIdx)
{
    const auto step = std::ranges::find(_chain, productIdx);
    // A product outside the chain, or its last step, has no follow-up. The first step is never
    // reported here, as no purchase in the chain precedes it.
    if (step != _chain.end() && step + 1 != _chain.end())
        _notify(*(step + 1));
}

// Compares how often each step was registered with how often the step before it was bought. If the
// first product was bought twice and the second registered once, the second is reported, once per
// scan whatever the gap; with equal counts it is not. Unsubscribing first makes this a single
// catch-up per start rather than one per scene.
void PackageStepChainConditionDetector::HandleCompleteLoadScene()
{
    StopWaitingForScene();
    // A step bought while its follow-up could not be offered (a closed game, a failed gate) is offered now.
    for (size_t i = 1; i < _chain.size(); ++i)
        if (_packageModel->GetTotalRegisterCount(_chain[i]) < _iapPurchaseModel->GetPurchaseCount(_chain[i - 1]))
            _notify(_chain[i]);
}

SpecialAbilityStepUpConditionDetector::SpecialAbilityStepUpConditionDetector(Engine::Ref<ITraitService> traitService,
    Engine::Ref<UserCurrencyModel> currencyModel, Engine::Ref<UserPackageModel> packageModel, int gemCurrencyIdx,
    int productIdx, int gemThreshold, int chancePercent, int dailyLimit)
    : _traitService(std::move(traitService))
    , _currencyModel(std::move(currencyModel))
    , _packageModel(std::move(packageModel))
    , _gemCurrencyIdx(gemCurrencyIdx)
    , _productIdx(productIdx)
    , _gemThreshold(gemThreshold)
    , _chancePercent(chancePercent)
    , _dailyLimit(dailyLimit)
{
}

void SpecialAbilityStepUpConditionDetector::StartDetection(Callback<void(int)> notify)
{
    _notify = std::move(notify);
    if (_traitService)
        _traitService->OnDrawCompleted().Subscribe(this, &SpecialAbilityStepUpConditionDetector::HandleDrawCompleted);
}

void SpecialAbilityStepUpConditionDetector::StopDetection()
{
    if (_traitService)
        _traitService->OnDrawCompleted().Unsubscribe(this, &SpecialAbilityStepUpConditionDetector::HandleDrawCompleted);
    _notify = nullptr;
}

void SpecialAbilityStepUpConditionDetector::HandleDrawCompleted(
    const ETraitDrawType& drawType, const TraitDrawResult& result)
{
    if (drawType != ETraitDrawType::Special || !result.IsSuccess)
        return;
    // The offer is for a player running short: with a threshold of 100, an amount of 99 goes on
    // and 100 stops.
    if (_currencyModel->GetCurrencyAmount(_gemCurrencyIdx) >= _gemThreshold)
        return;
    // A limit of 0 or less switches the daily cap off. The count is of today's registrations, so
    // lost rolls and offers dropped behind the callback do not use it up.
    if (_dailyLimit > 0 && _packageModel->GetTodayRegisterCount(_productIdx) >= _dailyLimit)
        return;
    // A lost roll leaves no record; the next successful special draw rolls again.
    if (RollPercent(_chancePercent))
        _notify(_productIdx);
}

AbilityStandUpgradeStepUpConditionDetector::AbilityStandUpgradeStepUpConditionDetector(
    Engine::Ref<ITraitService> traitService, Engine::Ref<UserTraitModel> traitModel,
    Engine::Ref<UserPackageModel> packageModel, Engine::Ref<UserTutorialModel> tutorialModel,
    std::shared_ptr<SpecData_Trait> specTrait, int productIdx, int slotLevelThreshold, int mythicChance,
    int slotLevelChance)
    : _traitService(std::move(traitService))
    , _traitModel(std::move(traitModel))
    , _packageModel(std::move(packageModel))
    , _tutorialModel(std::move(tutorialModel))
    , _specTrait(std::move(specTrait))
    , _productIdx(productIdx)
    , _slotLevelThreshold(slotLevelThreshold)
    , _mythicChance(mythicChance)
    , _slotLevelChance(slotLevelChance)
{
}

void AbilityStandUpgradeStepUpConditionDetector::StartDetection(Callback<void(int)> notify)
{
    _notify = std::move(notify);
    if (_traitService)
        _traitService->OnDrawCompleted().Subscribe(
            this, &AbilityStandUpgradeStepUpConditionDetector::HandleDrawCompleted);
    _traitModel->OnSlotLevelChanged.Subscribe(
        this, &AbilityStandUpgradeStepUpConditionDetector::HandleSlotLevelChanged);
}

void AbilityStandUpgradeStepUpConditionDetector::StopDetection()
{
    if (_traitService)
        _traitService->OnDrawCompleted().Unsubscribe(
            this, &AbilityStandUpgradeStepUpConditionDetector::HandleDrawCompleted);
    if (_traitModel)
        _traitModel->OnSlotLevelChanged.Unsubscribe(
            this, &AbilityStandUpgradeStepUpConditionDetector::HandleSlotLevelChanged);
    _notify = nullptr;
}

// Accepts any draw type, unlike the special ability detector, which reacts to special draws alone.
void AbilityStandUpgradeStepUpConditionDetector::HandleDrawCompleted(
    const ETraitDrawType&, const TraitDrawResult& result)
{
    if (!result.IsSuccess || !result.SlotResults)
        return;
    // The grade has to be strictly above Legendary. One roll is made per draw, however many slots
    // qualify, and a trait with no table row does not count.
    const bool aboveLegendary = std::ranges::any_of(*result.SlotResults, [&](const TraitDrawSlotResult& slot) {
        const SpecRow<TraitData> trait = _specTrait ? _specTrait->GetData(slot.NewTraitIdx) : SpecRow<TraitData> {};
        return trait && trait->Grade > ETraitGrade::Legendary;
    });
    if (aboveLegendary && RollPercent(_mythicChance))
        _notify(_productIdx);
}

// Gives each hero and slot pair one chance for this condition. The chance is used up by a lost
// roll or by an offer that was registered; it survives when the level is too low, the tutorial is
// not cleared, a balance test is active or the offer is dropped behind the callback.
void AbilityStandUpgradeStepUpConditionDetector::HandleSlotLevelChanged(const int& heroIdx, const int& slotIndex)
{
    const int hero = heroIdx;
    const int slot = slotIndex;
    if (_packageModel->IsOnceConditionConsumed(ONCE_CONDITION_KEY, hero, slot))
        return;
    const std::optional<UserTraitData> entry = _traitModel->GetSlot(hero, slot);
    // The tutorial and balance test conditions are repeated from NotifyConditionMet because they
    // must hold before the roll: otherwise a roll lost during the tutorial would use up the chance
    // for an offer that could not have been shown.
    if (!entry || entry->_slotLevel < _slotLevelThreshold || !IsTutorialClearedForOffers(_tutorialModel.TryGet())
        || BalanceTestMatchSession::IsActive)
        return;
    if (RollPercent(_slotLevelChance)) {
        // The callback returns no result, so acceptance is read from the count: 3 before and 4
        // after means registered, 3 and 3 means dropped. This works only while registration
        // happens inside the call.
        const int registeredBefore = _packageModel->GetTotalRegisterCount(_productIdx);
        _notify(_productIdx);
        // An offer the gates dropped leaves the chance for the next level.
        if (_packageModel->GetTotalRegisterCount(_productIdx) == registeredBefore)
            return;
    }
    // Reached after a lost roll as well as after a registered offer, so later levels of this slot
    // do not roll again.
    _packageModel->ConsumeOnceCondition(ONCE_CONDITION_KEY, hero, slot);
}

} // namespace Morvane::Template
