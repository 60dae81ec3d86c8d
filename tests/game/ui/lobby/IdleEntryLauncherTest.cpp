/*
 * Enters the idle match from the lobby against scripted backend answers and checks where the
 * player ends up. A test first puts up a ScriptedServer with the answer, then calls EnterAsync and
 * lets Run carry the task to its end. A success is read from the session classes, the requested
 * scene, the wallet and the in-game model; a refusal is one negative toast with neither scene nor
 * session. The service locator and the match sessions are global state, so what a test leaves
 * there has to be undone in TearDown.
 */
#include "game/ui/lobby/idle/IdleEntryLauncher.h"

#include "SourceDir.h"
#include "game/backend/BackendClientFixture.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/core/LocalizationStage.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/idle/IdleFixture.h"
#include "game/idle/IdleInGameUpgradeService.h"
#include "game/player/models/UserInGameModel.h"
#include "game/ui/toolkit/EToastType.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Morvane::Template {
namespace {

using BackendClientTesting::DataAnswer;
using BackendClientTesting::ScriptedServer;
using Engine::DateTime;
using Engine::Testing::HttpAnswer;

/// Season 5 open, at the lightning tower, the player not yet in it.
std::string ElectricSeason()
{
    return Testing::OpenSeasonAnswer { .season = 5, .tower = "electric", .participant = false }.Text();
}

/// The scene changes and the toasts asked for.
class Requests final : public Engine::Object {
public:
    void Scene(const std::string& scene) { scenes.push_back(scene); }
    // Only a negative toast keeps its key. Another kind is stored as a marker that equals none of
    // the expected texts, so comparing the list of keys checks the kind as well.
    void Toast(const EToastType& type, const std::string& key, const Callback<void(Engine::Ref<ToastBase>)>&)
    {
        toasts.push_back(type == EToastType::Toast_Negative ? key : "<another kind>");
    }
    std::vector<std::string> scenes;
    std::vector<std::string> toasts;
};

class IdleEntryLauncherTest : public Testing::IdleFixture, protected Testing::LocalizationStage {
public:
    void SetUp() override
    {
        IdleFixture::SetUp();
        SetNow(DateTime::FromParts(2027, 1, 6, 12, 0, 0));
        const auto text = MorvaneSourceDir() / "content" / "text";
        OpenTexts();
        // The closed-season cases compare finished English sentences, so the shipped texts must be
        // loaded before the launcher runs.
        dictionary->LoadTextFolder(text);
        GlobalServiceLocator& services = GlobalServiceLocator::Instance();
        services.Register<IIdleSeasonService>(seasons.Get());
        services.Register<IIdleStartCurrencyGranter>(granter.Get());
        // Built from the player data, the tables and the wallet, so the base SetUp has to run
        // first.
        upgrades = Engine::New<IdleInGameUpgradeService>(data, tables->Manager(), wallet.Get());
        services.Register<IIdleInGameUpgradeService>(upgrades.Get());
        hub->GetEvent<SceneEventChannel>()->OnRequestLoadSceneTransition.Subscribe(requests.Get(), &Requests::Scene);
        hub->GetEvent<ToastEventChannel>()->OnToastOpen.Subscribe(requests.Get(), &Requests::Toast);
    }
    void TearDown() override
    {
        GlobalServiceLocator& services = GlobalServiceLocator::Instance();
        // The locator was given these services through Get() while the fixture owns them, so they
        // are unregistered before upgrades is reset and before the base takes down the rest.
        services.Unregister<IIdleInGameUpgradeService>();
        services.Unregister<IIdleStartCurrencyGranter>();
        services.Unregister<IIdleSeasonService>();
        services.Unregister<ILocalizationService>();
        upgrades.Reset();
        // The session is static and would otherwise still be active in the next test.
        IdleMatchSession::Clear();
        IdleFixture::TearDown();
    }

    Engine::Owned<IdleInGameUpgradeService> upgrades;
    Engine::Owned<Requests> requests = Engine::New<Requests>();
    Engine::Owned<IdleEntryLauncher> launcher = Engine::New<IdleEntryLauncher>();
};

/// An open season lets the player in with its tower known, so that the tower's board takes its element's theme; the
/// start coins come once, the difficulty picked in the lobby stays, the other match kinds are cleared and the
/// battle scene is asked for; a second tap while the season loads does nothing.
TEST_F(IdleEntryLauncherTest, AnOpenSeasonEntersWithItsTowerKnown)
{
    data->UserInGameModel()->SetDifficulty(EDifficultyLevel::Hard);
    // A balance other than zero, so that the 0 expected after the entry proves a reset.
    data->UserInGameModel()->SetCoin(500);
    BotMatchSession::SetActive(std::nullopt, false);
    ScriptedServer server({ ElectricSeason() });
    const Engine::Task<> entry = launcher->EnterAsync({});
    const Engine::Task<> second = launcher->EnterAsync({});
    // Checked before Run, because afterwards a second entry that had really started might be
    // finished too.
    EXPECT_TRUE(second.IsDone());
    Run(entry);
    EXPECT_EQ(seasons->Tower(), "electric");
    EXPECT_TRUE(IdleMatchSession::IsActive());
    EXPECT_FALSE(BotMatchSession::IsActive());
    EXPECT_EQ(requests->scenes, std::vector<std::string> { IdleEntryLauncher::SCENE_GAME });
    EXPECT_TRUE(requests->toasts.empty());
    // The amount after one entry; the second entry further down must leave it at 200 and not make
    // it 400.
    EXPECT_EQ(wallet->Get(Coin), 200);
    EXPECT_EQ(data->UserInGameModel()->Difficulty(), EDifficultyLevel::Hard);
    EXPECT_EQ(data->UserInGameModel()->Coin(), 0) << "the battle's data starts over";
    EXPECT_TRUE(launcher->IsEntering()) << "the scene changes";

    IdleMatchSession::Clear();
    // The first launcher still reports that it is entering and would ignore another tap, so a new
    // one makes the second entry.
    auto again = Engine::New<IdleEntryLauncher>();
    ScriptedServer same({ ElectricSeason() });
    Run(again->EnterAsync({}));
    EXPECT_EQ(wallet->Get(Coin), 200) << "the start coins come once a season";
}

/// A season that is not open keeps the player out with the toast of its reason, and the entry may be tried again.
TEST_F(IdleEntryLauncherTest, AClosedSeasonRefusesWithItsReason)
{
    struct Case {
        std::string answer;
        std::string toast;
    };
    // The wait is shown in hours and minutes, rounded up to a full minute: 3660 seconds are 61
    // minutes, "1 h 1 min", and 20 seconds give "0 h 1 min" instead of zero. The last two cases
    // tell an error reported in the body of an HTTP 200 from a failed request, and each has its
    // own toast.
    const std::vector<Case> cases {
        { DataAnswer(R"({"season":5,"isOpen":false,"nextSeasonStartTime":"","nextStartRemainSeconds":3660})"),
            "The towers reopen in 1 h 1 min." },
        { DataAnswer(R"({"season":5,"isOpen":false,"nextSeasonStartTime":"","nextStartRemainSeconds":20})"),
            "The towers reopen in 0 h 1 min." },
        { HttpAnswer(200, "", R"({"code":7002,"hasError":true})"), IdleEntryLauncher::TOAST_KEY_MAINTENANCE },
        { HttpAnswer(500, "", ""), IdleEntryLauncher::TOAST_KEY_SEASON_UNAVAILABLE },
    };
    // The same launcher serves all cases, so each later case also proves that the refusal before
    // it ended the entering state. Toasts are cleared for each round, whereas scenes are not, as
    // none may be requested in the whole loop.
    for (const Case& c : cases) {
        requests->toasts.clear();
        ScriptedServer server({ c.answer });
        Run(launcher->EnterAsync({}));
        EXPECT_EQ(requests->toasts, std::vector<std::string> { c.toast });
        EXPECT_FALSE(launcher->IsEntering()) << c.toast;
        EXPECT_FALSE(IdleMatchSession::IsActive()) << c.toast;
        EXPECT_TRUE(requests->scenes.empty()) << c.toast;
    }
}

} // namespace
} // namespace Morvane::Template
