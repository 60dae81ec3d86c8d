#pragma once

#include "engine/base/BaseFixture.h"
#include "engine/device/TemporaryFolder.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/UserDataSetup.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/tables/SpecDataManager.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Morvane::Template::Testing {

/// Counts the grants and the spends the wallet reports under each reason label: a reward of two currencies counts
/// twice.
class GrantLedger final : public Engine::Object {
public:
    void Granted(const int&, const int64_t& amount, const int64_t&, const std::string&, const std::string& label)
    {
        if (amount > 0)
            ++grants[label];
        else if (amount < 0)
            ++spends[label];
    }
    int Count(const std::string& label) const
    {
        const auto found = grants.find(label);
        return found == grants.end() ? 0 : found->second;
    }
    int CountStartingWith(std::string_view prefix) const
    {
        int count = 0;
        for (const auto& [label, times] : grants)
            if (label.starts_with(prefix))
                count += times;
        return count;
    }
    std::map<std::string, int> grants;
    std::map<std::string, int> spends;
};

/// An out-game service's world: a new player's models over the shipped tables in a data folder of its own, the game's
/// channels, and a server clock the test sets.
class OutGameFixture : public Engine::Testing::BaseFixture, public UserDataSetupWithTables {
public:
    void SetUp() override
    {
        BaseFixture::SetUp();
        hub = AddGameEventHub();
        clock = hub->GetEvent<TimeEventChannel>();
        GlobalServiceLocator::Instance().Register<ISpecDataService>(tables.Get());
        auto loading = StartNewPlayer(folder / "device", data);
        Tick();
        ASSERT_TRUE(loading.IsDone());
        GlobalServiceLocator::Instance().Register<UserDataManager>(data);
    }
    void TearDown() override
    {
        Engine::Testing::UnloadScenes();
        GlobalServiceLocator::Instance().Clear();
        BaseFixture::TearDown();
        dataFolder.reset();
    }

    void Give(int index, int64_t amount)
    {
        data->UserCurrencyModel()->SetCurrencyAmount(index, amount, "Test", __FILE__);
    }
    bool Add(int index, int64_t amount)
    {
        return data->UserCurrencyModel()->TryAddCurrencyAmount(index, amount, "Test", __FILE__);
    }
    int64_t Held(int index) const { return data->UserCurrencyModel()->GetCurrencyAmount(index); }
    template <typename Table> void Rows(const char* json)
    {
        ApplyTableJson(*tables->Manager()->GetSpecData<Table>(), json);
    }
    void SetNow(const Engine::DateTime& now) { clock->SetClock(now); }
    /// Sets the clock and raises its second tick, as the time manager does once a frame.
    void TickAt(const Engine::DateTime& now)
    {
        clock->SetClock(now);
        clock->SecondChanged(now);
    }

    /// Every model's document, by class name, as the upload sends it.
    using Documents = std::vector<std::pair<std::string, std::string>>;
    Documents SaveDocuments() const
    {
        Documents documents;
        for (const auto& model : data->GetModelList())
            documents.emplace_back(model->ClassName(), model->ToString());
        return documents;
    }
    /// New, empty models in place of the old ones, as start-up makes them. End the services that hold the old ones
    /// first.
    void ReloadUserData()
    {
        data->GetNode().Destroy();
        Engine::Object::DestroyPending();
        auto loading = StartUserData(data);
        Tick();
        ASSERT_TRUE(loading.IsDone());
        GlobalServiceLocator::Instance().Register<UserDataManager>(data);
    }
    /// Gives each model its saved document, as the sign-in does once the services are up.
    void ApplyDocuments(const Documents& documents)
    {
        for (const auto& model : data->GetModelList())
            for (const auto& [key, text] : documents)
                if (key == model->ClassName())
                    model->ApplyServerData(text, {});
    }

    Engine::Testing::TemporaryFolder folder;
    Engine::Ref<EventHub> hub;
    Engine::Ref<TimeEventChannel> clock;
    Engine::Ref<UserDataManager> data;
};

} // namespace Morvane::Template::Testing
