/*
 * Checks how a bot's persona and recording reach the battle: as level sources the stat calculator
 * asks for a slot, as a persona picked by seed for a PvP lane, and as skins written into a
 * RuntimePlayer. The first two tests register sources on the fixture's calculator and read the
 * levels back through it. The last one goes through BotMatchSession, which is static state that
 * TearDown clears.
 */
#include "engine/base/BaseFixture.h"
#include "game/battle/bots/BotInventory.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/bots/BotPersonaLevels.h"
#include "game/battle/bots/BotSlotRuntimeAppearance.h"
#include "game/battle/bots/BotSlotStatSources.h"
#include "game/battle/bots/PvpBotSlotSourceBinder.h"
#include "game/battle/bots/config/BotProfileResolver.h"
#include "game/battle/bots/replay/BotReplayOwnerData.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "simulation/state/RuntimePlayer.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

/// A bot slot's sources on a calculator of its own, with no game running (so no slot is a person's).
class BotSlotSourcesTest : public Engine::Testing::BaseFixture {
protected:
    void TearDown() override
    {
        // Without this the persona and script of one test would still be set in the next.
        BotMatchSession::Clear();
        BaseFixture::TearDown();
    }
    static BotProfileData Persona(const char* name, int heroLevel)
    {
        BotProfileData persona;
        persona._nickname = name;
        persona._heroLevels = { { 20100, heroLevel } };
        // One level above the hero, so a mix-up of the two sources shows: Persona("Tansy", 6)
        // gives hero level 6 and spell level 7.
        persona._spellLevels = { { 11, heroLevel + 1 } };
        return persona;
    }

    Engine::Owned<StatCalculator> calculator = Engine::New<StatCalculator>();
};

TEST_F(BotSlotSourcesTest, ACoopBotAnswersWithItsLedgerAndPersonaAndLeavesSourcesPutInMeanwhile)
{
    // Declared outside the block so that it outlives the sources registered with it.
    BotInventory ledger;
    ledger.SetUpgradeLevel(EInGameUpgradeType::UpgradeEpic, 4);
    {
        BotSlotStatSources sources(Engine::Ref<StatCalculator>(calculator), 1);
        sources.Register(ledger, Persona("Tansy", 6), nullptr, nullptr);
        EXPECT_EQ(calculator->GetHeroLevel(20100, 1), 6);
        EXPECT_EQ(calculator->GetSpellLevel(11, 1), 7);
        EXPECT_EQ(calculator->GetHeroLevel(20100, 0), 1) << "the other slot is untouched";

        const Engine::Owned<BotPersonaLevels> other = Engine::New<BotPersonaLevels>(Persona("Kestrel", 9));
        calculator->RegisterHeroLevelProvider(1, Engine::Ref<IHeroLevelProvider>(other));
        sources.Unregister();
        EXPECT_EQ(calculator->GetHeroLevel(20100, 1), 9) << "someone else's source stays";
        EXPECT_EQ(calculator->GetSpellLevel(11, 1), 1) << "its own source went";
        // The other persona ends with this block while the calculator lives on, so its source is
        // taken out by hand.
        calculator->UnregisterHeroLevelProvider(1);
    }
}

TEST_F(BotSlotSourcesTest, APvpLaneWithoutAnOwnerStoreTakesItsSeededPersona)
{
    auto resolver = std::make_shared<BotProfileResolver>();
    // Each hero level is the persona's index plus 2, so the level read back tells which one was
    // picked.
    resolver->_pvpProfileCollection._profiles = { Persona("A", 2), Persona("B", 3), Persona("C", 4), Persona("D", 5) };
    PvpBotSlotSourceBinder binder(Engine::Ref<StatCalculator>(calculator), nullptr, resolver, {});
    binder.Bind(2, 0);
    EXPECT_EQ(calculator->GetHeroLevel(20100, 2), 4) << "persona (2 x 397 + 0) mod 4 = 2";
    // (2 x 397 + 1) mod 4 = 795 mod 4 = 3, which is persona D with level 5.
    binder.Bind(2, 1);
    EXPECT_EQ(calculator->GetHeroLevel(20100, 2), 5) << "a rebind replaces the lane's sources";
}

TEST_F(BotSlotSourcesTest, ARecordedPlayersSkinsAndTheResolvedLooksGoIntoTheBotsRecord)
{
    BotMatchSession::SetActive(BotProfile { "Mossbell" }, {}, Persona("Mossbell", 1), false);
    CX::StageGetBotScriptResponse script;
    script.owner.emplace();
    script.owner->nick_name = "Recorder";
    script.owner->skin = 7;
    script.owner->hero_skins = std::vector<CX::StageGetBotScriptResponse_Owner_HeroSkinsItem> { { 31, false } };
    BotMatchSession::SetReplayScript(script);
    BotMatchSession::EnsureCosmetics(nullptr);

    RuntimePlayer player;
    // A skin from before, so the empty list below shows that Apply replaces the list and does not
    // add to it.
    player.EquippedHeroSkinIdx = { 99 };
    BotSlotRuntimeAppearance::Apply(player);
    EXPECT_EQ(player.EquippedSkinIdx, 7);
    EXPECT_TRUE(player.EquippedHeroSkinIdx.empty()) << "no skin of the recording is equipped";

    script.owner->hero_skins->push_back({ 32, true });
    // The changed script takes effect at the next Apply, without a second EnsureCosmetics; only
    // skin 32, whose flag is true, is equipped.
    BotMatchSession::SetReplayScript(script);
    BotSlotRuntimeAppearance::Apply(player);
    EXPECT_EQ(player.EquippedHeroSkinIdx, std::vector<int32_t> { 32 });
}

} // namespace
} // namespace Morvane::Template
