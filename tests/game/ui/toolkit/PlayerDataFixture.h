/*
 * Gives toolkit tests a new player with design tables, reward service and currencies, all
 * reachable through the global service locator. Set-up runs in dependency order: the scene, the
 * tables, the player's models, then the reward manager that works on those models. Tests then
 * build templates on the canvas and set balances directly.
 */
#pragma once

#include "ToolkitFixture.h"
#include "engine/device/TemporaryFolder.h"
#include "game/player/UserDataSetup.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/services/RewardManager.h"

#include <optional>

namespace Morvane::Template::Testing {

// Currency indices of the kind `Give` takes.
constexpr int Gold = 90002, Gem = 90003, HeroStone = 90006, PvPTicket = 90012;

/// The toolkit fixture with the design tables and a player's models in memory, in a data folder of its own.
class PlayerDataFixture : public ToolkitFixture, protected UserDataSetupWithTables {
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        auto& services = GlobalServiceLocator::Instance();
        services.Register<ISpecDataService>(tables.Get());
        // The player is started before `data` is registered or handed to the reward manager, both
        // of which need the finished models.
        Finish(StartNewPlayer(device / "device", data));
        services.Register<UserDataManager>(data);
        rewards = Engine::SceneManager::ActiveScene().CreateRoot("rewards")->AddComponent<RewardManager>();
        Finish(rewards->Initialize(data));
        // Registered under the interface, so code that looks up `IRewardService` gets this
        // manager.
        services.Register<IRewardService>(static_cast<IRewardService*>(rewards.Get()));
        currency = data->UserCurrencyModel();
    }
    void TearDown() override
    {
        // The scene goes first, while the data folder its components may use still exists.
        ToolkitFixture::TearDown();
        dataFolder.reset();
    }
    // Numbers the template names so that one test can add several.
    Engine::Ref<Engine::Node> Build(const std::string& text)
    {
        Engine::TemplateError error;
        const std::string name = "test/Currency" + std::to_string(++made);
        EXPECT_TRUE(Engine::TemplateLibrary::Add(name, name + ".xml", text, &error)) << error.Text();
        return Instantiate(name);
    }
    /// A template put on the canvas; every problem it reports fails the test.
    Engine::Ref<Engine::Node> Instantiate(const std::string& key)
    {
        const auto instance = Engine::TemplateLibrary::Instantiate(key, &canvas->GetNode());
        for (const auto& problem : instance.errors)
            ADD_FAILURE() << problem.Text();
        return instance.root;
    }
    // Sets the balance to `amount`; it does not add to what the player has.
    void Give(int index, int64_t amount) { currency->SetCurrencyAmount(index, amount, "Test", __FILE__); }

    Engine::Testing::TemporaryFolder device;
    Engine::Ref<UserDataManager> data;
    Engine::Ref<RewardManager> rewards;
    Engine::Ref<UserCurrencyModel> currency;
    int made = 0;
};

} // namespace Morvane::Template::Testing
