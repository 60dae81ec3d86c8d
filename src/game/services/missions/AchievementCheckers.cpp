/*
 * Three checkers turn player state into achievement scores and hand them to a recorder. Each reads
 * the whole state in HandleUserDataLoaded and follows change events between Subscribe and
 * Unsubscribe. The ranking and growth checkers drop events until the data has loaded, and lose
 * nothing by it, since the load handler reads the full state. The pass checker needs no such flag,
 * because its event names the product.
 */
#include "game/services/missions/AchievementCheckers.h"

#include "game/backend/account/ServerMy.h"
#include "game/backend/account/ServerProfile.h"
#include "game/core/RLog.h"
#include "game/devtools/BalanceTestMatchSession.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/player/spell/UserRelicModel.h"
#include "game/services/missions/AchievementScoreRecorder.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/enums/ESpellElement.h"
#include "game/tables/event/SpecData_EventHeroSkinPassSchedule.h"
#include "game/tables/shop/SpecData_ProductIAP.h"

#include <algorithm>

namespace Morvane::Template {

ElementRankAchievementChecker::ElementRankAchievementChecker(std::shared_ptr<AchievementScoreRecorder> recorder)
    : _recorder(std::move(recorder))
{
}

void ElementRankAchievementChecker::Subscribe()
{
    // Kept for Unsubscribe, which does nothing until this has run.
    _profile = Engine::Ref<ServerProfile>(&ServerMy::Profile(), &ServerMy::Profile());
    _profile->OnChangedElementRankFirstCounts.Subscribe(this, &ElementRankAchievementChecker::HandleChanged);
}

void ElementRankAchievementChecker::Unsubscribe()
{
    if (_profile)
        _profile->OnChangedElementRankFirstCounts.Unsubscribe(this, &ElementRankAchievementChecker::HandleChanged);
}

void ElementRankAchievementChecker::HandleUserDataLoaded()
{
    _isUserDataLoaded = true;
    Apply();
}

void ElementRankAchievementChecker::HandleChanged()
{
    if (_isUserDataLoaded)
        Apply();
}

void ElementRankAchievementChecker::Apply()
{
    const ServerProfile& profile = ServerMy::Profile();
    const int fire = profile.GetElementRankFirstCount(ESpellElement::Fire);
    const int water = profile.GetElementRankFirstCount(ESpellElement::Water);
    const int lightning = profile.GetElementRankFirstCount(ESpellElement::Lightning);
    _recorder->RecordBest(EMissionType::ElementRankFirstFire, fire);
    _recorder->RecordBest(EMissionType::ElementRankFirstWater, water);
    _recorder->RecordBest(EMissionType::ElementRankFirstLightning, lightning);
    // First places of 3, 1 and 2 give 1; the score stays 0 until each of the three elements has
    // one.
    _recorder->RecordBest(EMissionType::ElementRankFirstAll, std::min({ fire, water, lightning }));
}

// Resolves the products once, so that later events only compare indices. Without a store row for
// the magic pass its index stays -1 and an error is logged, while the hero skin passes are still
// collected.
PassPurchaseAchievementChecker::PassPurchaseAchievementChecker(std::shared_ptr<AchievementScoreRecorder> recorder,
    Engine::Ref<UserDataManager> userDataManager, const std::shared_ptr<SpecDataManager>& specs)
    : _recorder(std::move(recorder))
{
    if (userDataManager)
        _iapModel = userDataManager->UserIapPurchaseModel();
    const auto products = specs ? specs->GetSpecData<SpecData_ProductIAP>() : nullptr;
    const auto magicPass = products ? products->GetByProductId(MAGIC_PASS_PRODUCT_ID) : SpecRow<ProductIAPData>();
    if (magicPass)
        _magicPassProductIdx = magicPass->ProductIdx;
    else
        RLog::LogError(
            std::string("no store product ") + MAGIC_PASS_PRODUCT_ID + " for the magic pass achievement", "Mission");
    // Takes the pass of every season in the schedule, whatever its dates, so that a pass from
    // another season counts too. The set merges seasons that share a product.
    if (const auto schedule = specs ? specs->GetSpecData<SpecData_EventHeroSkinPassSchedule>() : nullptr)
        for (const auto& season : schedule->datas)
            _heroSkinPassProductIdxSet.insert(season.PassProductIdx);
}

void PassPurchaseAchievementChecker::Subscribe()
{
    if (_iapModel)
        _iapModel->OnPurchaseCountChanged.Subscribe(this, &PassPurchaseAchievementChecker::HandlePurchaseCountChanged);
}

void PassPurchaseAchievementChecker::Unsubscribe()
{
    if (_iapModel)
        _iapModel->OnPurchaseCountChanged.Unsubscribe(
            this, &PassPurchaseAchievementChecker::HandlePurchaseCountChanged);
}

void PassPurchaseAchievementChecker::HandleUserDataLoaded()
{
    if (!_iapModel)
        return;
    // Catches a pass bought before the subscription began. The first test leaves out the
    // unresolved index -1.
    if (_magicPassProductIdx > 0 && _iapModel->GetPurchaseCount(_magicPassProductIdx) > 0)
        _recorder->RecordBest(EMissionType::PurchaseMagicPass, 1);
    for (const int product : _heroSkinPassProductIdxSet)
        if (_iapModel->GetPurchaseCount(product) > 0) {
            // One owned pass is enough: the score is 1 however many were bought.
            _recorder->RecordBest(EMissionType::PurchaseHeroSkinPass, 1);
            break;
        }
}

void PassPurchaseAchievementChecker::HandlePurchaseCountChanged(const int& productIdx)
{
    // The score is again a fixed 1, so the purchase count need not be read here. Products that are
    // neither kind of pass are ignored.
    if (productIdx == _magicPassProductIdx)
        _recorder->RecordBest(EMissionType::PurchaseMagicPass, 1);
    else if (_heroSkinPassProductIdxSet.contains(productIdx))
        _recorder->RecordBest(EMissionType::PurchaseHeroSkinPass, 1);
}

GrowthLevelAchievementChecker::GrowthLevelAchievementChecker(
    std::shared_ptr<AchievementScoreRecorder> recorder, Engine::Ref<UserDataManager> userDataManager)
    : _recorder(std::move(recorder))
{
    // Without a data manager both models stay null, and the subscriptions and sums below skip
    // them.
    if (userDataManager) {
        _heroModel = userDataManager->UserHeroModel();
        _relicModel = userDataManager->UserRelicModel();
    }
}

void GrowthLevelAchievementChecker::Subscribe()
{
    if (_heroModel) {
        // Both events lead to the same sum, which covers bought heroes only: a purchase adds a
        // hero to it, a level change alters one already in it.
        _heroModel->OnHeroLevelChanged.Subscribe(this, &GrowthLevelAchievementChecker::HandleHeroChanged);
        _heroModel->OnHeroPurchased.Subscribe(this, &GrowthLevelAchievementChecker::HandleHeroChanged);
    }
    if (_relicModel)
        _relicModel->OnRelicLevelChanged.Subscribe(this, &GrowthLevelAchievementChecker::HandleRelicChanged);
}

void GrowthLevelAchievementChecker::Unsubscribe()
{
    if (_heroModel) {
        _heroModel->OnHeroLevelChanged.Unsubscribe(this, &GrowthLevelAchievementChecker::HandleHeroChanged);
        _heroModel->OnHeroPurchased.Unsubscribe(this, &GrowthLevelAchievementChecker::HandleHeroChanged);
    }
    if (_relicModel)
        _relicModel->OnRelicLevelChanged.Unsubscribe(this, &GrowthLevelAchievementChecker::HandleRelicChanged);
}

void GrowthLevelAchievementChecker::HandleUserDataLoaded()
{
    _isUserDataLoaded = true;
    // Forgets the sums of earlier data; after a recorded 35, a newly loaded sum of 20 would
    // otherwise be held back. Starting at -1 also lets a sum of 0 through. The reset comes before
    // the session check, so that after a load during a test session the first later change is
    // still recorded.
    _recordedHeroSum = _recordedRelicSum = -1;
    if (BalanceTestMatchSession::IsActive)
        return;
    ApplyHeroes();
    ApplyRelics();
}

void GrowthLevelAchievementChecker::HandleHeroChanged(const int&)
{
    // A change during a balance test session is dropped, not queued; the next hero change after it
    // works from the whole current sum.
    if (_isUserDataLoaded && !BalanceTestMatchSession::IsActive)
        ApplyHeroes();
}

void GrowthLevelAchievementChecker::HandleRelicChanged(const int&)
{
    if (_isUserDataLoaded && !BalanceTestMatchSession::IsActive)
        ApplyRelics();
}

void GrowthLevelAchievementChecker::ApplyHeroes()
{
    if (!_heroModel)
        return;
    const int sum = _heroModel->GetPurchasedHeroLevelSum();
    // Only a new high goes to the recorder: with 35 recorded, sums of 30 and 35 stop here and 36
    // goes on.
    if (sum <= _recordedHeroSum)
        return;
    _recordedHeroSum = sum;
    _recorder->RecordBest(EMissionType::HeroLevelSum, sum);
}

void GrowthLevelAchievementChecker::ApplyRelics()
{
    if (!_relicModel)
        return;
    const int sum = _relicModel->GetOwnedRelicLevelSum();
    // Relics are measured against their own recorded sum, so a hero change never decides whether
    // this one is sent.
    if (sum <= _recordedRelicSum)
        return;
    _recordedRelicSum = sum;
    _recorder->RecordBest(EMissionType::RelicLevelSum, sum);
}

} // namespace Morvane::Template
