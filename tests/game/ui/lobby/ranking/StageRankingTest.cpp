/*
 * Checks the data behind the ranking screen and the switch between its modes. The rank sources are
 * first fed hand-built answers through ApplyTop and ParseAround, then fetch from a running backend
 * after a guest has cleared a stage. Reward brackets are checked on a small table filled by hand
 * and then on the built-in tables, which also give the expected spell icon. The mode switcher runs
 * over two panels that log their calls to one shared string. Tests that add nodes to the active
 * scene unload it themselves at the end.
 */
#include "SourceDir.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/BackendClientFixture.h"
#include "game/backend/account/ElementalSeasonSpell.h"
#include "game/backend/api/CX.h"
#include "game/core/resource/AddressableManager.h"
#include "game/core/resource/TextureManager.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/SpecDataService.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/ui/lobby/ranking/ElementalSpellIconResolver.h"
#include "game/ui/lobby/ranking/RankRewardEligibility.h"
#include "game/ui/lobby/ranking/RankRewardTable.h"
#include "game/ui/lobby/ranking/RankingDifficultyPolicy.h"
#include "game/ui/lobby/ranking/RankingModeSwitcher.h"
#include "game/ui/lobby/ranking/StageRankSource.h"
#include "game/ui/lobby/ranking/StageTotalRankSource.h"
#include "game/ui/lobby/ranking/UI_RankingModePanelBase.h"

#include <gtest/gtest.h>

namespace BackendClientTesting {
namespace {

using namespace Morvane::Template;

// Takes the wave and the value separately so that a test can tell which of them became the score.
// The row carries no rank, and its fixed level and profile are what the tests expect to find in
// the entry.
CX::StageGetRankResponse_RankingListItem Row(std::string nick, int64_t wave, int64_t value)
{
    CX::StageGetRankResponse_RankingListItem row;
    row.nick_name = std::move(nick);
    row.total_wave = wave;
    row.total_value = value;
    row.level = 12;
    row.profile = 41101;
    return row;
}

std::vector<int32_t> Ranks(const std::vector<RankEntry>& entries)
{
    std::vector<int32_t> ranks;
    for (const RankEntry& entry : entries)
        ranks.push_back(entry.Rank);
    return ranks;
}

class StageRankingTest : public BackendClientTest { };

TEST_F(StageRankingTest, TopRowsAreNumberedInListOrderAndScoredByTheBoardsRankType)
{
    CX::StageGetRankResponse top;
    // Row i has wave 100 - i and value 900 - i, so the first row holds 100 and 900. The ranks 1 to
    // 20 can only come from the position in the list.
    for (int i = 0; i < 20; ++i)
        top.rankingList.push_back(Row("p" + std::to_string(i), 100 - i, 900 - i));
    // The own row is optional and has to be created before it is filled. Its numbers agree with
    // the list: rank 7 is index 6, with wave 100 - 6 = 94 and value 900 - 6 = 894.
    top.myRanking.emplace();
    top.myRanking->ranking = 7;
    top.myRanking->total_wave = 94;
    top.myRanking->total_value = 894;
    struct Case {
        const char* rankType;
        int64_t firstScore, myScore;
    };
    // The board named stage is scored by total_wave, mission and element by total_value; the
    // expected scores differ enough to show a mix-up at once.
    for (const Case c : { Case { "stage", 100, 94 }, Case { "mission", 900, 894 }, Case { "element", 900, 894 } }) {
        const Engine::Owned<StageRankSource> source = Engine::New<StageRankSource>(MyRankEntryResolver({}), c.rankType);
        source->ApplyTop(top);
        ASSERT_EQ(source->TopEntries().size(), 20u);
        EXPECT_EQ(source->TopEntries().front().Rank, 1);
        EXPECT_EQ(source->TopEntries().back().Rank, 20);
        EXPECT_EQ(source->TopEntries().front().Score, c.firstScore) << c.rankType;
        EXPECT_EQ(source->TopEntries().front().Level, 12);
        EXPECT_EQ(source->TopEntries().front().Profile, 41101);
        EXPECT_EQ(source->MyRanking().Rank, 7);
        EXPECT_EQ(source->MyRanking().Score, c.myScore) << c.rankType;
        // Clearing drops the own row along with the list, and rank 0 then stands for having no
        // rank.
        source->Clear();
        EXPECT_TRUE(source->TopEntries().empty());
        EXPECT_EQ(source->MyRanking().Rank, 0);
    }
    // The answer still carries wave 94 here, so the score of 0 follows from the missing rank and
    // not from missing data.
    top.myRanking->ranking = 0;
    const Engine::Owned<StageRankSource> unranked = Engine::New<StageRankSource>(MyRankEntryResolver({}), "stage");
    unranked->ApplyTop(top);
    EXPECT_EQ(unranked->MyRanking().Rank, 0);
    EXPECT_EQ(unranked->MyRanking().Score, 0) << "no rank, no score";
}

TEST_F(StageRankingTest, AnAroundAnswerNeedsAStartAndRowsAndKeepsTheOwnRowWithoutOne)
{
    const Engine::Owned<StageRankSource> source = Engine::New<StageRankSource>(MyRankEntryResolver({}), "stage");
    // This top answer has an own row but no list; its rank 150 is the value that must survive the
    // around answer below.
    CX::StageGetRankResponse top;
    top.myRanking.emplace();
    top.myRanking->ranking = 150;
    top.myRanking->total_wave = 40;
    source->ApplyTop(top);

    CX::StageGetRankAroundResponse around;
    for (int i = 0; i < 20; ++i)
        around.rankingList.push_back(Row("a" + std::to_string(i), 50 - i, 0));
    // The 20 rows are present, so the refusal is due to the start rank of 0 alone.
    around.startRanking = 0;
    EXPECT_FALSE(source->ParseAround(around));
    EXPECT_TRUE(source->AroundEntries().empty());

    // Ranks count up from the start: index 0 gets 141 and index 19 gets 141 + 19 = 160.
    around.startRanking = 141;
    ASSERT_TRUE(source->ParseAround(around));
    EXPECT_EQ(source->AroundEntries().front().Rank, 141);
    EXPECT_EQ(source->AroundEntries().back().Rank, 160);
    EXPECT_EQ(source->MyRanking().Rank, 150) << "no own row in the answer: the top answer's stays";

    // The opposite case: a valid start rank but no rows. It is refused before the 20 entries
    // already held are touched.
    CX::StageGetRankAroundResponse empty;
    empty.startRanking = 3;
    EXPECT_FALSE(source->ParseAround(empty));
    EXPECT_EQ(source->AroundEntries().size(), 20u) << "a failed answer changes nothing";
}

TEST_F(StageRankingTest, TheBackendsAroundListHoldsThePlayersOwnRun)
{
    StartBackend();
    // The guest has to be logged in before the clear, since the run is stored for that player and
    // is the only one the board can list.
    const auto login = LogInAsGuest();
    ASSERT_TRUE(login.isRspOK()) << login.Message.value_or("");
    const auto cleared = Run(CX::Stage::Clear({ .difficulty = 3, .current_wave = 37, .snapshot_version = 1 }));
    ASSERT_TRUE(cleared.isRspOK()) << cleared.Message.value_or("");

    const Engine::Owned<StageRankSource> seasonal = Engine::New<StageRankSource>(MyRankEntryResolver({}), "stage");
    // The 3 is the difficulty of the cleared run. The player is alone on that board, hence rank 1,
    // and the score is the wave reached, 37.
    EXPECT_TRUE(Run(seasonal->FetchAroundAsync(3, {})));
    ASSERT_FALSE(seasonal->AroundEntries().empty());
    EXPECT_EQ(seasonal->AroundEntries().front().Rank, 1);
    EXPECT_EQ(seasonal->AroundEntries().front().Score, 37);

    const Engine::Owned<StageTotalRankSource> overall
        = Engine::New<StageTotalRankSource>(MyRankEntryResolver({}), "stage");
    EXPECT_TRUE(Run(overall->FetchAroundAsync(3, {})));
    EXPECT_EQ(Ranks(overall->AroundEntries()).front(), 1);
    // Difficulty 4 has no runs, so the fetch fails just as an around answer without rows does.
    EXPECT_FALSE(Run(seasonal->FetchAroundAsync(4, {}))) << "nobody played Hell";
}

TEST_F(StageRankingTest, RewardBracketsGroupByKeyInFirstAppearanceAndEndAtTheLargestRank)
{
    RankRewardTable table;
    // The arguments are the group key, the rank and the reward. The third call repeats rank 1
    // after rank 10 has been added, yet its reward joins the first bracket, as second in that
    // bracket, and no third bracket appears.
    table.Add(3, 1, { 90003, 100 });
    table.Add(3, 10, { 90003, 50 });
    table.Add(3, 1, { 90006, 5 });
    ASSERT_EQ(table.Get(3).size(), 2u);
    EXPECT_EQ(table.Get(3)[0].Rank, 1);
    EXPECT_EQ(table.Get(3)[0].Rewards.size(), 2u);
    EXPECT_EQ(table.Get(3)[0].Rewards[1].RewardIdx, 90006);
    EXPECT_EQ(table.Get(3)[1].Rank, 10);
    // A key that was never added gives an empty list, so callers can loop over it without a check.
    EXPECT_TRUE(table.Get(4).empty());

    // The eligibility check and the icon resolver below both work on these tables, so the owner is
    // declared first and outlives them.
    const Engine::Owned<SpecDataService> tables
        = Engine::New<SpecDataService>(SpecDataManager::LoadBuiltIn(MorvaneSourceDir() / "content/tables"));
    const RankRewardEligibility eligibility(Engine::Ref<ISpecDataService>(tables.Get()));
    EXPECT_TRUE(eligibility.IsStageRewardRank(EDifficultyLevel::Hard, 100)) << "the shipped table rewards to 100";
    // The rewarded ranks run from 1 to 100 inclusive: 101 is past the end, and 0, the mark of an
    // unranked player, must not earn anything.
    EXPECT_FALSE(eligibility.IsStageRewardRank(EDifficultyLevel::Hard, 101));
    EXPECT_FALSE(eligibility.IsStageRewardRank(EDifficultyLevel::Hard, 0));
    EXPECT_FALSE(eligibility.IsStageRewardRank(EDifficultyLevel::Tutorial, 1)) << "no rows";
    EXPECT_TRUE(eligibility.IsElementRewardRank(ESpellElement::Fire, 1));
    EXPECT_TRUE(eligibility.IsHeroRewardRank(20100, 1));
    // The same rank as the line before but a hero index without rewards, so the hero must be
    // looked up as well as the rank.
    EXPECT_FALSE(eligibility.IsHeroRewardRank(1, 1));

    const auto boot = Engine::SceneManager::ActiveScene().CreateRoot("boot");
    const auto assets = boot->AddComponent<AddressableManager>();
    // The content root is set before the texture manager starts, because that manager gets its
    // assets through this service.
    assets->SetContentRoot(MorvaneSourceDir() / "content");
    const auto textures = boot->AddComponent<TextureManager>();
    Run(textures->Initialize(Engine::Ref<IAddressableService>(assets.Get(), assets.Get())));
    const ElementalSpellIconResolver icons(
        tables->GetSpecData<SpecData_Spell>(), Engine::Ref<ITextureService>(textures.Get(), textures.Get()));
    EXPECT_FALSE(icons.Resolve(ESpellElement::None));
    const auto fire = icons.Resolve(ESpellElement::Fire);
    ASSERT_TRUE(fire);
    // The expected key is read from the element's season spell in the table, so the test still
    // holds when the table changes its icon.
    EXPECT_EQ(fire->key,
        ElementalSeasonSpell::GetTargetSpell(*tables->GetSpecData<SpecData_Spell>(), ESpellElement::Fire)->IconKey);
    Engine::SceneManager::UnloadAll();

    EXPECT_EQ(RankingDifficultyPolicy::GetModeTitleKey(EDifficultyLevel::Hell), "difficulty_title_hell");
    // A difficulty without a title of its own falls back to the none key, so even a value cast
    // from a stray number gives a key.
    EXPECT_EQ(RankingDifficultyPolicy::GetModeTitleKey(static_cast<EDifficultyLevel>(9)), "difficulty_title_none");
}

/// A mode panel that only writes down what it was asked.
class LoggingPanel final : public UI_RankingModePanelBase {
public:
    void Initialize() override { log += name + ".init "; }
    void Open() override { log += name + ".open "; }
    std::string name;
    // Shared by both panels so that the order of calls between them can be read; being static it
    // also outlives a test, so it is cleared before use.
    static inline std::string log;

protected:
    void OnShown() override { log += name + ".shown "; }
    void OnHidden() override { log += name + ".hidden "; }
};

TEST_F(StageRankingTest, TheModeSwitcherShowsOnePanelAndSwitchesOnlyToAnotherMode)
{
    auto& scene = Engine::SceneManager::ActiveScene();
    const auto coop = scene.CreateRoot("coop")->AddComponent<LoggingPanel>();
    const auto hero = scene.CreateRoot("hero")->AddComponent<LoggingPanel>();
    coop->name = "coop";
    hero->name = "hero";
    LoggingPanel::log.clear();
    // The switcher counts Coop as current from construction on, before either panel has been
    // initialised or opened.
    RankingModeSwitcher switcher(coop, hero);
    EXPECT_EQ(switcher.CurrentMode(), ERankingMode::Coop);
    switcher.Initialize();
    switcher.Open(ERankingMode::Hero);
    // Both panels are initialised and both opened before either is shown. Since Coop was current,
    // opening on Hero then hides the old panel first and shows the new one after it.
    EXPECT_EQ(LoggingPanel::log, "coop.init hero.init coop.open hero.open coop.hidden hero.shown ");
    EXPECT_FALSE(coop->GetNode().IsActiveSelf());
    EXPECT_TRUE(hero->GetNode().IsActiveSelf());

    LoggingPanel::log.clear();
    switcher.Switch(ERankingMode::Hero);
    EXPECT_EQ(LoggingPanel::log, "") << "already shown";
    // Hero is current here, so a value read as Coop is a real change and runs the hide and show
    // pair once.
    switcher.Switch(static_cast<ERankingMode>(7));
    EXPECT_EQ(switcher.CurrentMode(), ERankingMode::Coop) << "anything but Hero is Coop";
    EXPECT_EQ(LoggingPanel::log, "hero.hidden coop.shown ");
    Engine::SceneManager::UnloadAll();
}

} // namespace
} // namespace BackendClientTesting
