/*
 * Checks the HUD's global buff header against real defense and buff services. The fixture sets
 * difficulty and wave before building the HUD, because the defense badge weighs the reduction
 * against that wave's defense. Tests feed a value in through the defense service or simulation
 * commands, let ticks pass, then read a badge's value or tooltip. The slow test also needs a
 * running session, and the PvP flag it sets is global state that TearDown clears.
 */
#include "HudFixture.h"
#include "engine/ui/Selectable.h"
#include "game/battle/rules/RulesTesting.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/skills/buffs/BuffManager.h"
#include "game/battle/units/status/GlobalDefenseReductionService.h"
#include "game/player/models/UserInGameModel.h"
#include "game/ui/battle/InGameGlobalBuffProvider.h"
#include "game/ui/battle/UI_InGameGlobalBuffHeaderView.h"
#include "game/ui/battle/UI_InGameGlobalBuffSlotView.h"
#include "simulation/commands/RelicEconomyConfigCommand.h"
#include "simulation/commands/SpeedModifierCommand.h"
#include "simulation/state/RuntimeConfig.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

/// The battle HUD with the scene's real defense and buff services, on Normal's tenth wave (enemy defense 10).
class BuffHeaderTest : public Testing::HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        UseUserData();
        SceneServiceLocator::Initialize();
        defense = Engine::New<GlobalDefenseReductionService>();
        buffs = Engine::New<BuffManager>();
        SceneServiceLocator::Instance()->Register<GlobalDefenseReductionService>(defense.Get());
        SceneServiceLocator::Instance()->Register<IBuffService>(static_cast<IBuffService*>(buffs.Get()));
        userData->UserInGameModel()->SetDifficulty(EDifficultyLevel::Normal);
        userData->UserInGameModel()->SetWave(10);
        hud = Build("ui/battle/BattleHud");
        Ticks(2);
        header = Find(*hud, "globalBuffHeader")->GetComponent<UI_InGameGlobalBuffHeaderView>();
    }
    // The PvP flag is cleared first because it lives outside the fixture and would otherwise reach
    // the next test. The session may be absent, as only the slow test starts one.
    void TearDown() override
    {
        PvpMatchSession::Clear();
        if (session)
            session->GetNode().Destroy();
        Ticks(2);
        HudFixture::TearDown();
    }
    // Looks the badge up by node name on each call, so the helpers below need only its id.
    Engine::Ref<UI_InGameGlobalBuffSlotView> Slot(std::string_view id) const
    {
        return Find(*hud, id)->GetComponent<UI_InGameGlobalBuffSlotView>();
    }
    std::string Value(std::string_view id) const { return TextOf(Slot(id)->GetNode(), "buffSlotValue"); }
    // The text can be read while the tooltip is shut; the defense test never opens one.
    std::string Tooltip(std::string_view id) const { return TextOf(Slot(id)->GetNode(), "buffSlotDesc"); }
    void Tap(std::string_view id) const
    {
        Slot(id)->GetNode().FindChild("buffSlotButton")->GetComponent<Engine::UI::Button>()->Clicked().Raise();
    }

    Engine::Owned<GlobalDefenseReductionService> defense;
    Engine::Owned<BuffManager> buffs;
    // Identifies who applies a reduction. Setting it again for the same source replaces the
    // earlier amount: 20 followed by 10 shows 10, not 30.
    Engine::Owned<Engine::Object> source = Engine::New<Engine::Object>();
    Engine::Ref<Engine::Node> hud;
    Engine::Ref<UI_InGameGlobalBuffHeaderView> header;
    Engine::Ref<QuantumSessionService> session;
};

TEST_F(BuffHeaderTest, TheDefenseBadgeShowsTheReductionAndHowItChangesDamageAgainstTheWave)
{
    EXPECT_FLOAT_EQ(InGameGlobalBuffProvider::DefenseMultiplier(0, 0), 1.0f);
    struct Case {
        float reduction;
        const char* value;
        const char* tooltip;
    };
    // The wave's defense is 10, so a reduction of 0 falls 10 short and one of 20 goes 10 beyond,
    // which gives 23% either way. At 10 the two cancel out.
    const Case cases[] = {
        { 0, "0", "This wave's defence outweighs the reduction: your damage is 23% lower." },
        { 20, "20", "Defence reduction: your damage to this wave +23%." },
        // Nothing gained, as at the start of a battle, where no defence meets no reduction: no claim of a lowered one.
        { 10, "10", "Defence reduction: your damage to this wave +0%." },
        { 2.5f, "2", nullptr }, // halves go to the even neighbour
        { 3.5f, "4", nullptr },
    };
    for (const Case& c : cases) {
        defense->SetReduction(0, Engine::Ref<Engine::Object>(source), c.reduction);
        Tick();
        EXPECT_EQ(Value("defenseBuff"), c.value) << c.reduction;
        // Rounding cases carry no tooltip and are skipped here, since comparing a string with a
        // null pointer is undefined.
        if (c.tooltip)
            EXPECT_EQ(Tooltip("defenseBuff"), c.tooltip) << c.reduction;
    }
    EXPECT_EQ(Value("manaBuff"), "0"); // shown at 0 too
}

TEST_F(BuffHeaderTest, OneTooltipIsOpenAtATimeAndASecondTapShutsIt)
{
    Tap("manaBuff");
    EXPECT_TRUE(Slot("manaBuff")->IsTooltipOpen());
    // Opening one badge shuts the other, so the header has at most one open slot in this sequence;
    // after the last tap OpenSlot is empty.
    Tap("slowBuff");
    EXPECT_FALSE(Slot("manaBuff")->IsTooltipOpen());
    EXPECT_TRUE(Slot("slowBuff")->IsTooltipOpen());
    EXPECT_EQ(Tooltip("slowBuff"), "Enemies move 0% slower.");
    Tap("slowBuff");
    EXPECT_FALSE(Slot("slowBuff")->IsTooltipOpen());
    EXPECT_FALSE(header->OpenSlot());
}

TEST_F(BuffHeaderTest, TheSlowBadgeAddsBothCoopLanesUpTo90AndInPvpOnlyTheLocalLane)
{
    // Commands need a running match with a resolved local lane, so the session is started before
    // any are sent.
    session = Engine::SceneManager::ActiveScene().CreateRoot("session")->AddComponent<QuantumSessionService>();
    auto start = session->StartLocalTutorialSession([](RuntimeConfig& config) { Testing::SoloBattle(config); }, {});
    Ticks(6);
    ASSERT_TRUE(LocalPlayerSlotResolver::IsResolved());
    // The local lane slows by 0.6; the partner's lane carries a relic slow of 0.6.
    auto slow = std::make_unique<SpeedModifierCommand>();
    slow->LaneIndex = 0;
    // The rate is given as decimal text, so no floating-point value enters the lockstep
    // simulation.
    slow->Rate = Lockstep::Fixed::FromDecimal("0.6");
    UnitOpCommandSender::Send(std::move(slow));
    auto relic = std::make_unique<RelicEconomyConfigCommand>();
    relic->ActorLane = 1;
    relic->SlowRate = Lockstep::Fixed::FromDecimal("0.6");
    UnitOpCommandSender::Send(std::move(relic));
    // Sent commands take effect in the simulation, not at the call, so ticks must pass before the
    // badge is read.
    Ticks(10);
    EXPECT_EQ(Value("slowBuff"), "90"); // 1.2 together, capped
    // A PvP lane's slow acts on that lane alone: the badge shows the local lane's.
    PvpMatchSession::SetActive(1);
    // The same two slows are still in force; only the mode has changed. The partner's 0.6 drops
    // out of the sum and the local 0.6 reads 60.
    Tick();
    EXPECT_EQ(Value("slowBuff"), "60");
}

} // namespace
} // namespace Morvane::Template
