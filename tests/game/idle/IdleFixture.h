/*
 * Gives idle tests a wired set of services working on the user data and tables of the base
 * fixture. SetUp builds the services in dependency order and StopServices releases them in
 * reverse; Restart puts a save and reload between the two, so a test can see what survives a new
 * start. Currency changes flow from the user's currency model into a ledger that tests query by
 * reason label. Backend calls are tasks, and the Run helpers pump HTTP activity and engine frames
 * until one ends. OpenSeasonAnswer supplies the JSON such a season call receives.
 */
#pragma once

#include "engine/device/HttpClient.h"
#include "game/backend/BackendClientFixture.h"
#include "game/backend/Cavrix.h"
#include "game/backend/CavrixConfig.h"
#include "game/backend/CavrixTransport.h"
#include "game/battle/rules/stats/IdleRelicStatReader.h"
#include "game/idle/IdlePassService.h"
#include "game/idle/IdlePatrolService.h"
#include "game/idle/IdlePremiumService.h"
#include "game/idle/IdleSeasonResultService.h"
#include "game/idle/IdleSeasonService.h"
#include "game/idle/IdleStartCurrencyGranter.h"
#include "game/idle/IdleWallet.h"
#include "game/idle/cards/IdleCardService.h"
#include "game/idle/growth/IdleGachaService.h"
#include "game/idle/growth/IdleGachaTable.h"
#include "game/idle/growth/IdleGrowthPool.h"
#include "game/idle/growth/IdleGrowthService.h"
#include "game/idle/growth/IdleUnityRandom.h"
#include "game/player/idle/UserIdleSeasonModel.h"
#include "game/services/OutGameFixture.h"
#include "game/services/RewardManager.h"
#include "game/tables/idle/IdleCardSetting.h"

#include <chrono>
#include <functional>
#include <map>
#include <string>

namespace Morvane::Template::Testing {

/// An open idle season as the backend's season call answers it.
struct OpenSeasonAnswer {
    int season = 1;
    std::string end = R"("2027-01-11T00:00:00Z")"; ///< the end as JSON: a quoted time, or "" for none
    int remainSeconds = 0;
    std::string tower = "water";
    bool participant = true; ///< a participant's answer carries his confirmed wave and kills
    int64_t wave = 12;
    int64_t kills = 40;

    std::string Text() const
    {
        // `end` is pasted in as it stands, so it must bring its own quotes, while `tower` gets its
        // quotes from the literals around it: the defaults give
        // "tower":"water","isParticipant":true.
        std::string body = R"({"season":)" + std::to_string(season)
            + R"(,"seasonStartTime":"2027-01-04T00:00:00Z","seasonEndTime":)" + end + R"(,"remainSeconds":)"
            + std::to_string(remainSeconds)
            + R"(,"isOpen":true,"nextSeasonStartTime":"2027-01-11T01:00:00Z","nextStartRemainSeconds":3600,"tower":")"
            + tower + R"(","isParticipant":)" + (participant ? "true" : "false");
        // For a non-participant the two fields are left out altogether, not sent as zero.
        if (participant)
            body += R"(,"myWave":)" + std::to_string(wave) + R"(,"myKillCount":)" + std::to_string(kills);
        // The closing brace comes last so that the optional fields still land inside the object.
        return BackendClientTesting::DataAnswer(body + "}");
    }
};

/// Counts what the player was granted under each reason label.
class IdleLedger final : public Engine::Object {
public:
    // Spending is stored as a positive amount: a delta of -4000 adds 4000 to `spent`. A delta of
    // zero also takes the second branch and leaves an entry of 0 there.
    void Changed(const int& index, const int64_t& delta, const int64_t&, const std::string&, const std::string& label)
    {
        if (delta > 0)
            granted[label][index] += delta;
        else
            spent[label][index] -= delta;
    }
    std::map<std::string, std::map<int, int64_t>> granted;
    std::map<std::string, std::map<int, int64_t>> spent;
};

/// The idle services as start-up builds them, over a new player's models, the shipped tables and the real reward
/// service. Backend calls run frame by frame until they end.
class IdleFixture : public OutGameFixture {
public:
    static constexpr int Point = IdleWallet::POINT_IDX, Coin = IdleWallet::COIN_IDX, Gem = IdleWallet::GEM_IDX;

    void SetUp() override
    {
        // Has to come first: StartServices reads the `data` and `tables` the base prepares.
        OutGameFixture::SetUp();
        StartServices();
    }
    void TearDown() override
    {
        // The services work on the base fixture's data, so they go before the base takes it down.
        StopServices();
        // The transport and its configuration are static and outlive a test; without this a
        // handler, session or address would leak into the next one.
        CavrixTransport::ResponseReceived.Clear();
        CavrixTransport::ClearSession();
        CavrixConfig::BaseUrl.clear();
        CavrixConfig::Password.clear();
        CavrixConfig::Certificate.reset();
        OutGameFixture::TearDown();
    }

    void StartServices()
    {
        // The reward manager is a component and needs a scene node to live on. It is therefore
        // held by Ref, and StopServices ends it through its node.
        rewards = Engine::SceneManager::ActiveScene().CreateRoot("rewards")->AddComponent<RewardManager>();
        auto ready = rewards->Initialize(data);
        // No frames are run here, so initialization has to finish within the call. On failure this
        // returns at once and the services below are not built.
        ASSERT_TRUE(ready.IsDone());
        const auto manager = tables->Manager();
        // From here on the order follows the constructor arguments: a service must exist before
        // another takes it through Get(). A new service goes after what it uses, and at the
        // mirrored place in StopServices.
        wallet = Engine::New<IdleWallet>(data);
        granter = Engine::New<IdleStartCurrencyGranter>(data, manager, wallet.Get());
        random = Engine::New<IdleUnityRandom>();
        pool = Engine::New<IdleGrowthPool>(manager);
        growth = Engine::New<IdleGrowthService>(data, manager, pool.Get());
        relics = Engine::New<IdleRelicStatReader>(growth.Get(), manager);
        gachaTable = Engine::New<IdleGachaTable>(manager, growth.Get(), random.Get());
        gacha = Engine::New<IdleGachaService>(manager, wallet.Get(), growth.Get(), gachaTable.Get());
        premium = Engine::New<IdlePremiumService>(data, manager);
        patrol = Engine::New<IdlePatrolService>(
            data, manager, Engine::Ref<IRewardService>(rewards.Get()), premium.Get(), relics.Get(), wallet.Get());
        seasons = Engine::New<IdleSeasonService>(data, wallet.Get(), patrol.Get());
        results = Engine::New<IdleSeasonResultService>(data);
        idlePass = Engine::New<IdlePassService>(data, manager);
        // The pass is the one service registered here. A test whose code looks up another, such as
        // IIdleGrowthService, registers it itself.
        GlobalServiceLocator::Instance().Register<IIdlePassService>(idlePass.Get());
        cards = Engine::New<IdleCardService>(data, manager, cardSetting.Get());
        // Subscribed last, so currency changes made while the services are being built are not
        // counted.
        data->UserCurrencyModel()->OnCurrencyChangedWithSource.Subscribe(ledger.Get(), &IdleLedger::Changed);
    }
    void StopServices()
    {
        // The exact reverse of StartServices, so a service is gone before the ones it was given.
        cards.Reset();
        idlePass.Reset();
        results.Reset();
        seasons.Reset();
        patrol.Reset();
        premium.Reset();
        gacha.Reset();
        gachaTable.Reset();
        relics.Reset();
        growth.Reset();
        pool.Reset();
        random.Reset();
        granter.Reset();
        wallet.Reset();
        if (rewards)
            rewards->GetNode().Destroy();
        // Carries out the pending destruction now, so the old reward manager does not linger when
        // Restart builds the next one.
        Engine::Object::DestroyPending();
    }
    /// Saves every model as the upload would, and starts the data and the services again from those documents.
    void Restart()
    {
        // Taken first, while the models still hold the state to carry over; they are put back
        // before StartServices so that the new services start from restored data.
        const auto documents = SaveDocuments();
        StopServices();
        ReloadUserData();
        ApplyDocuments(documents);
        StartServices();
    }

    /// Runs frames until `done`, or ten seconds of real time.
    static void RunUntil(const std::function<bool()>& done)
    {
        // The steady clock keeps the limit right even if the system time is changed.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Reaching the deadline just ends the loop without an error, so a caller has to check the
        // condition again, as Run does. A condition that already holds costs no frame.
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            // Waits up to 2 ms for network activity, which keeps the loop from spinning while an
            // answer is on its way.
            Engine::HttpClient::Shared().WaitForActivity(std::chrono::milliseconds(2));
            Tick();
        }
    }
    // Time-outs are thrown because a gtest ASSERT can't be used in a function that returns a
    // value.
    template <typename T> static T Run(const Engine::Task<T>& task)
    {
        RunUntil([&] { return task.IsDone(); });
        if (!task.IsDone())
            throw std::runtime_error("the task did not finish in time");
        return task.Result();
    }
    static void Run(const Engine::Task<>& task)
    {
        RunUntil([&] { return task.IsDone(); });
        if (!task.IsDone())
            throw std::runtime_error("the task did not finish in time");
        task.Result();
    }

    UserIdleSeasonModel& Season() { return *data->UserIdleSeasonModel(); }
    // An unknown label or index reads as 0, and so does a misspelled one: an expected 0 proves
    // little unless the label is known to be right.
    int64_t Granted(const std::string& label, int index) { return ledger->granted[label][index]; }
    int64_t Spent(const std::string& label, int index) { return ledger->spent[label][index]; }

    // Made once per fixture and left alone by StopServices, so the totals run on across a Restart.
    Engine::Owned<IdleLedger> ledger = Engine::New<IdleLedger>();
    Engine::Ref<RewardManager> rewards;
    Engine::Owned<IdleWallet> wallet;
    Engine::Owned<IdleStartCurrencyGranter> granter;
    Engine::Owned<IdleUnityRandom> random;
    Engine::Owned<IdleGrowthPool> pool;
    Engine::Owned<IdleGrowthService> growth;
    Engine::Owned<IdleRelicStatReader> relics;
    Engine::Owned<IdleGachaTable> gachaTable;
    Engine::Owned<IdleGachaService> gacha;
    Engine::Owned<IdlePremiumService> premium;
    Engine::Owned<IdlePatrolService> patrol;
    Engine::Owned<IdleSeasonService> seasons;
    Engine::Owned<IdleSeasonResultService> results;
    // Created with the fixture because StartServices passes it to the card service; it too
    // outlasts a Restart.
    Engine::Owned<IdleCardSetting> cardSetting = Engine::New<IdleCardSetting>();
    Engine::Owned<IdlePassService> idlePass;
    Engine::Owned<IdleCardService> cards;
};

} // namespace Morvane::Template::Testing
