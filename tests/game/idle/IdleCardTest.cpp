/*
 * Drives the card offers of an idle season: a cleared wave makes an offer due, the player rerolls
 * or picks, and the pick feeds the effect totals and makes room for the next offer. Each test
 * works on a started season with a small card table and an interval of five waves, while a
 * listener records the events raised. Offers, picks and the last awarded wave live in the season
 * model, which is why tests can plant an offer there and expect one to survive a restart. The last
 * test adds the scene component that asks for the popup.
 */
#include "IdleFixture.h"
#include "engine/base/Random.h"
#include "game/battle/rules/stats/idle/IdleCardEffectAggregate.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/idle/IdlePassService.h"
#include "game/idle/cards/IdleCardManager.h"
#include "game/idle/cards/IdleCardService.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/tables/idle/IdleCardSetting.h"
#include "game/tables/idle/SpecData_IdleCard.h"
#include "game/tables/idle/SpecData_IdleInGameInfo.h"

#include <set>

namespace Morvane::Template {
namespace {

using Engine::DateTime;

// Records changes to the pending offer, applied cards and requested popups. Applied cards keep
// their order so that they can be compared with the season's own list.
class PendingListener final : public Engine::Object {
public:
    void Changed() { ++pendingChanges; }
    void Applied(const int& cardIndex) { applied.push_back(cardIndex); }
    void Popup(const EPopupType& type, const Callback<void(Engine::Ref<PopupBase>)>&) { popups.push_back(type); }
    int pendingChanges = 0;
    std::vector<int> applied;
    std::vector<EPopupType> popups;
};

// Six effect targets: two attack cards, one spell-damage card, two upgrades of skill 500, one of skill 600.
constexpr const char* Cards = R"([
    {"Idx": 1, "CardIndex": 11, "EffectType": "Stat", "StatType": "HeroAttack", "Value": [8], "Weight": 10},
    {"Idx": 2, "CardIndex": 12, "EffectType": "Stat", "StatType": "HeroAttack", "Value": [4], "Weight": 10},
    {"Idx": 3, "CardIndex": 13, "EffectType": "Stat", "StatType": "AllSpellDamage", "Value": [6], "Weight": 10},
    {"Idx": 4, "CardIndex": 14, "EffectType": "SkillUpgrade", "Value": [500, 1, 2], "Weight": 10},
    {"Idx": 5, "CardIndex": 15, "EffectType": "SkillUpgrade", "Value": [500.7, 3], "Weight": 10},
    {"Idx": 6, "CardIndex": 16, "EffectType": "SkillUpgrade", "Value": [600, 1], "Weight": 10},
    {"Idx": 7, "CardIndex": 17, "EffectType": "Stat", "StatType": "HeroCriticalChance", "Value": [5], "Weight": 0}])";

// Starts season 3 on a fixed date and sets the table and the interval before any offer is
// evaluated, so every test begins with no card taken and wave 5 as the first that is due.
class IdleCardTest : public Testing::IdleFixture {
public:
    void SetUp() override
    {
        IdleFixture::SetUp();
        Season().StartSeason(3, start);
        Rows<SpecData_IdleCard>(Cards);
        cardSetting->_waveInterval = 5;
        Listen();
    }
    // Kept apart from SetUp because a restart needs it again: the subscriptions made before do not
    // carry over to the restarted card service.
    void Listen()
    {
        cards->OnPendingChanged().Subscribe(listener.Get(), &PendingListener::Changed);
        cards->OnCardApplied().Subscribe(listener.Get(), &PendingListener::Applied);
    }
    // Needs a pending offer, as the front of an empty list is undefined. The index is copied
    // before selecting, since the selection can put the next offer in the list at once.
    int PickFirst()
    {
        const int card = cards->GetPendingCandidates().front();
        cards->SelectCard(card);
        return card;
    }

    const DateTime start = DateTime::FromParts(2027, 3, 1);
    Engine::Owned<PendingListener> listener = Engine::New<PendingListener>();
};

TEST_F(IdleCardTest, AnOfferComesEveryIntervalAndMissedOffersFollowOneAnother)
{
    cards->EvaluatePending(4);
    EXPECT_FALSE(cards->HasPending());
    cards->EvaluatePending(5);
    ASSERT_TRUE(cards->HasPending());
    EXPECT_EQ(cards->GetPendingCandidates().size(), 3u);
    EXPECT_EQ(listener->pendingChanges, 1);

    // Waves 10 and 15 pass while the offer of wave 5 is still open. They raise nothing now but are
    // not lost: the highest wave reached is kept for the picks below.
    for (int wave = 6; wave <= 16; ++wave)
        cards->EvaluatePending(wave);
    EXPECT_EQ(listener->pendingChanges, 1) << "one offer at a time";

    const int first = PickFirst(); // the offer of wave 5; wave 10's is due at once
    EXPECT_TRUE(cards->HasPending());
    // Wave 10's offer is already open, yet the last awarded wave is 5: it moves when a card is
    // taken, not when one is offered.
    EXPECT_EQ(Season().GetLastAwardedWave(), 5);
    const int second = PickFirst(); // wave 15's follows
    EXPECT_TRUE(cards->HasPending());
    const int third = PickFirst();
    EXPECT_FALSE(cards->HasPending()) << "wave 20 is not reached";
    EXPECT_EQ(Season().GetLastAwardedWave(), 15);
    EXPECT_EQ(listener->applied, (std::vector { first, second, third }));
    EXPECT_EQ(Season().GetAcquiredCardIndices(), listener->applied);
    // One change for the first offer, one for each of the two that follow a pick, and one when the
    // third pick leaves nothing pending: 1 + 2 + 1 = 4.
    EXPECT_EQ(listener->pendingChanges, 4);

    cards->EvaluatePending(19);
    EXPECT_FALSE(cards->HasPending());
    // The next offer is due one interval after the last awarded wave, 15 + 5 = 20.
    cards->EvaluatePending(20);
    EXPECT_TRUE(cards->HasPending());
    // Three offerable cards are left and two of them may share a target, so this offer can be
    // shorter than three; only its contents are checked.
    for (const int card : cards->GetPendingCandidates())
        EXPECT_TRUE(card != first && card != second && card != third) << "a taken card is never offered again";
}

TEST_F(IdleCardTest, AnOfferNeverHoldsTwoCardsOfOneTarget)
{
    const auto table = tables->Manager()->GetSpecData<SpecData_IdleCard>();
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Engine::Random::Shared().Seed(seed);
        // An open offer would block a new one. Clearing it without a pick leaves the last awarded
        // wave at 0, so wave 5 is due again for every seed.
        Season().ClearPendingCandidates();
        cards->EvaluatePending(5);
        const std::vector<int> offer = cards->GetPendingCandidates();
        // The cards with weight cover four targets: attack (11, 12), spell damage (13), skill 500
        // (14, 15) and skill 600 (16). Three different ones can therefore be found for any seed.
        ASSERT_EQ(offer.size(), 3u);
        for (size_t i = 0; i < offer.size(); ++i) {
            EXPECT_NE(offer[i], 17) << "a card of weight 0 is never offered";
            for (size_t j = i + 1; j < offer.size(); ++j)
                EXPECT_FALSE(
                    IdleCardService::IsSameEffectTarget(*table->GetCardData(offer[i]), *table->GetCardData(offer[j])))
                    << offer[i] << " and " << offer[j];
        }
    }
    EXPECT_TRUE(IdleCardService::IsSameEffectTarget(*table->GetCardData(14), *table->GetCardData(15)))
        << "skill 500.7 is skill 500";
}

TEST_F(IdleCardTest, ThePassAddsACandidateAndARerollAndRerollsDrawFromEveryUntakenCard)
{
    cards->EvaluatePending(5);
    EXPECT_EQ(cards->GetMaxRerollCount(), 1);
    EXPECT_TRUE(cards->TryRerollPending());
    EXPECT_EQ(cards->GetRemainingRerollCount(), 0);
    EXPECT_FALSE(cards->TryRerollPending());

    Season().UnlockMiddlePass();
    // The limit is worked out anew while the rerolls used stay counted: with one used out of two,
    // one is left for the offer already open.
    EXPECT_EQ(cards->GetMaxRerollCount(), 2);
    EXPECT_EQ(cards->GetRemainingRerollCount(), 1);
    const int productIdx = tables->Manager()->GetSpecData<SpecData_IdleInGameInfo>()->datas[0].PassProductIdx;
    // The purchase record is what adds the fourth candidate; unlocking the middle pass above only
    // raised the reroll limit.
    data->UserIapPurchaseModel()->AddPurchaseRecord(productIdx, start.AddDays(1));
    EXPECT_TRUE(cards->TryRerollPending());
    EXPECT_EQ(cards->GetPendingCandidates().size(), 4u) << "premium: one more candidate";

    // Over many rerolls, the cards of the offer before come back: the pool holds every untaken card.
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Engine::Random::Shared().Seed(seed);
        // Without this the limit of two rerolls would be used up and the next call would fail.
        Season().SetPendingRerollUsedCount(0);
        ASSERT_TRUE(cards->TryRerollPending());
        seen.insert(cards->GetPendingCandidates().begin(), cards->GetPendingCandidates().end());
    }
    // Four candidates over four targets means each offer holds 13 and 16, one of 11 and 12, and
    // one of 14 and 15. The seeds have to bring up both of each pair, and never 17, whose weight
    // is 0.
    EXPECT_EQ(seen, (std::set { 11, 12, 13, 14, 15, 16 }));

    cards->SelectCard(99);
    EXPECT_TRUE(listener->applied.empty()) << "a card that is not offered is ignored";
    PickFirst();
    // Only wave 5 has been reached, so the pick leaves no further offer to reroll.
    EXPECT_FALSE(cards->TryRerollPending()) << "nothing pending";
}

TEST_F(IdleCardTest, TheAggregateSumsTheTakenCardsAndStartsOverWithTheSeason)
{
    // Planting the offers directly fixes which cards are taken; no wave has to be reached and no
    // draw is involved.
    Season().SetPendingCandidates({ 11, 14 });
    cards->SelectCard(11);
    Season().SetPendingCandidates({ 12, 15 });
    cards->SelectCard(12);
    Season().SetPendingCandidates({ 14, 16 });
    cards->SelectCard(14);
    Season().SetPendingCandidates({ 15 });
    cards->SelectCard(15);

    const Engine::Ref<IdleCardEffectAggregate> aggregate = cards->Aggregate();
    // Cards 11 and 12 add up: 8 + 4 = 12.
    EXPECT_FLOAT_EQ(aggregate->GetStat(EStatType::HeroAttack, 0), 12.0f);
    EXPECT_EQ(aggregate->GetStat(EStatType::HeroAttack, 1), 0.0f);
    // Card 13 was never taken, so its stat stays at zero.
    EXPECT_EQ(aggregate->GetStat(EStatType::AllSpellDamage, 0), 0.0f);
    ASSERT_TRUE(aggregate->GetSkillUpgradeParams(500));
    // The first number of a skill card names the skill and the rest are summed by position: 14
    // gives (1, 2) and 15 gives (3), so 1 + 3 = 4 and 2 + 0 = 2.
    EXPECT_EQ(*aggregate->GetSkillUpgradeParams(500), (std::vector { 4.0f, 2.0f })) << "grown to the longest";
    // Card 16 was offered beside 14 but not picked; being offered adds nothing.
    EXPECT_FALSE(aggregate->GetSkillUpgradeParams(600));

    aggregate->Add(1234); // no row: logged and left out
    EXPECT_FLOAT_EQ(aggregate->GetStat(EStatType::HeroAttack, 0), 12.0f);

    Season().StartSeason(4, start.AddDays(30));
    // The totals are asked for again after the season change, and must be empty though no card was
    // removed by hand.
    EXPECT_EQ(cards->Aggregate()->GetStat(EStatType::HeroAttack, 0), 0.0f);
    EXPECT_FALSE(cards->Aggregate()->GetSkillUpgradeParams(500));
}

TEST_F(IdleCardTest, APendingOfferSurvivesARestartAndOpensTheCardPopupAtTheBattlesStart)
{
    cards->EvaluatePending(5);
    const std::vector<int> offer = cards->GetPendingCandidates();
    Restart();
    Listen();
    // The same cards in the same order: a restart must not draw the offer anew, or it would serve
    // as a free reroll.
    EXPECT_EQ(cards->GetPendingCandidates(), offer);

    const auto popups = hub->GetEvent<PopupEventChannel>();
    popups->OnPopupOpen.Subscribe(listener.Get(), &PendingListener::Popup);
    // Registered before the manager is created, because the manager is handed no reference to the
    // service.
    GlobalServiceLocator::Instance().Register<IIdleCardService>(cards.Get());
    auto manager = Engine::SceneManager::ActiveScene().CreateRoot("cards")->AddComponent<IdleCardManager>();
    Tick();
    // No wave has been cleared since the restart; the open offer alone brings the popup in the
    // first frame.
    EXPECT_EQ(listener->popups, (std::vector { EPopupType::Popup_IdleCardSelect }));

    // After the pick, the next wave's clear brings no offer until the interval is reached.
    cards->SelectCard(offer.front());
    listener->popups.clear();
    const auto waves = hub->GetEvent<WaveEventChannel>();
    // The pick settled wave 5, so wave 9 is one short of the next offer at 10.
    waves->IdleWaveClear(9, false);
    EXPECT_TRUE(listener->popups.empty());
    waves->IdleWaveClear(10, false);
    // The offer and the clear each ask; the popup manager drops a request for a popup it is already opening.
    EXPECT_FALSE(listener->popups.empty());
    // Compares the requests for this popup with all requests, so their number is free but no other
    // kind of popup may be among them.
    EXPECT_EQ(std::ranges::count(listener->popups, EPopupType::Popup_IdleCardSelect), std::ssize(listener->popups));
    // Destroyed here, while the card service and the event hub it works with are still there.
    manager->GetNode().Destroy();
}

} // namespace
} // namespace Morvane::Template
