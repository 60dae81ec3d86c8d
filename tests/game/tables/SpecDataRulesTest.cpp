/*
 * Tests the two checks that guard the tables' content. SpecDataRules::Check reads a loaded store
 * and judges rows against each other, while CheckFiles reads a folder and compares file and member
 * names with the known tables. The shipped content must pass both with no message at all; the
 * other tests feed in deliberate mistakes and look for the message that names the file and row of
 * each.
 */
#include "game/tables/SpecDataRules.h"

#include "SourceDir.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/TemporaryFolder.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/TableTesting.h"
#include "game/tables/dungeon/SpecData_DungeonWaveSpawnRetake.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/hero/SpecData_Skill.h"
#include "game/tables/idle/SpecData_IdleCard.h"
#include "game/tables/idle/SpecData_IdleGacha.h"
#include "game/tables/idle/SpecData_IdleGachaCost.h"
#include "game/tables/idle/SpecData_IdleRelic.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"
#include "game/tables/pvp/SpecData_PvPWaveSpawn.h"
#include "game/tables/reward/SpecData_RewardDef.h"
#include "game/tables/stage/SpecData_Bounty.h"
#include "game/tables/stage/SpecData_EnemySkill.h"
#include "game/tables/stage/SpecData_Stage.h"
#include "game/tables/stage/SpecData_WaveSpawn.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Testing::ExpectProblems;
using Testing::Joined;
using Testing::TableFrom;

// Comparing with an empty text, rather than testing for emptiness, makes a failure print the
// problems themselves.
TEST(SpecDataRules, ShippedContentKeepsEveryRule)
{
    const auto store = SpecDataManager::LoadBuiltIn(MorvaneSourceDir() / "content/tables");
    EXPECT_EQ(Joined(SpecDataRules::Check(*store)), "");
    EXPECT_EQ(Joined(SpecDataRules::CheckFiles(MorvaneSourceDir() / "content/tables")), "");
}

TEST(SpecDataRules, FilesWithUnknownTablesOrMembersAreNamed)
{
    // The folder holds just the four files written below, so whatever else CheckFiles expects is
    // missing from it.
    Engine::Testing::TemporaryFolder folder;
    // Heroidx differs from the real field in one letter's case, which is enough to make it
    // unknown.
    Engine::AtomicFile::Write(folder / "HeroDef.json", std::string_view(R"([{"HeroIdx": 1, "Heroidx": 2}])"));
    // One mistake sits inside a nested cell and the other at the top level, so the message must
    // carry the path down to the element: the z is reported under _heroSummonCellSequence[0].
    Engine::AtomicFile::Write(folder / "TutorialSetting.json",
        std::string_view(R"({"_heroSummonCellSequence": [{"x": 1, "z": 2}], "_summon": []})"));
    // This table is an object with a member of its own beside its rows, so names are checked at
    // both levels: DefaultCost is known, Price inside datas[0] is not.
    Engine::AtomicFile::Write(
        folder / "HeroPurchase.json", std::string_view(R"({"DefaultCost": 1, "datas": [{"Price": 3}]})"));
    // The content is a valid empty list; the file is wrong by its name alone.
    Engine::AtomicFile::Write(folder / "HeroDefs.json", std::string_view("[]"));
    const std::string problems = Joined(SpecDataRules::CheckFiles(folder.Path()));
    ExpectProblems(problems, {
        "HeroDef.json[0]: HeroDefData has no field \"Heroidx\"",
        "TutorialSetting.json._heroSummonCellSequence[0]: TutorialCell has no field \"z\"",
        "TutorialSetting.json: SpecData_TutorialSetting has no member \"_summon\"",
        "HeroPurchase.json.datas[0]: HeroPurchaseData has no field \"Price\"",
        "HeroDefs.json: names no table",
        "Skill.json: missing; every table ships a file of its own",
    });
    // A known member beside the rows must not be reported along with the unknown one.
    EXPECT_EQ(problems.find("DefaultCost"), std::string::npos);
}

TEST(SpecDataRules, NamesTheRowThatBreaksARule)
{
    SpecDataManager store;
    // The tables lean on each other, so an edit to one can change what is reported for another.
    // Index 91005 lies in the InGameCurrency range 91001 to 91999 but has no currency row, while
    // 91002 has one. Likewise 31001 has an IdleRelic row and 30001 does not. Skill 1 exists and
    // belongs to hero 20100; skill 2, which the hero also lists, has no row.
    store.SpecDataList({
        TableFrom<SpecData_Skill>(R"([{"SkillIndex": 1}])"),
        TableFrom<SpecData_HeroDef>(
            R"([{"HeroIdx": 20100, "DefaultSkillIndex": 1, "skillIndex": [1, 2], "ParentIdx": 7}])"),
        TableFrom<SpecData_RewardDef>(R"([{"RewardType": "InGameCurrency", "StartAddress": 91001, "EndAddress": 91999},
            {"RewardType": "Relic", "StartAddress": 30001, "EndAddress": 31999}])"),
        TableFrom<SpecData_IdleRelic>(R"([{"RelicIdx": 31001}])"),
        TableFrom<SpecData_IdleGachaCost>(
            R"([{"DrawType": "Normal", "CostItemIdx": 90038}, {"DrawType": "Special", "CostItemIdx": 90001}])"),
        TableFrom<SpecData_IdleCard>(R"([{"CardIndex": 1, "EffectType": "SkillUpgrade", "Value": [1, 5]},
            {"CardIndex": 2, "EffectType": "SkillUpgrade", "Value": [3, 5]}, {"CardIndex": 3, "EffectType": "SkillUpgrade", "Value": [1]}])"),
        TableFrom<SpecData_IdleGacha>(
            R"([{"Idx": 1, "ItemIdx": 31001, "ItemValue": 1}, {"Idx": 2, "ItemIdx": 30001, "ItemValue": 1}])"),
        TableFrom<SpecData_InGameCurrencyDef>(R"([{"CurrencyIdx": 91002, "CurrencyType": "MagicStone"}])"),
        TableFrom<SpecData_InGameUpgrade>(
            R"([{"Idx": 1, "UpgradeType": "UpgradeHero", "UpgradeLevel": 1, "RewardIndex": 91002},
            {"Idx": 2, "UpgradeType": "UpgradeEpic", "UpgradeLevel": 1, "RewardIndex": 91002}])"),
        TableFrom<SpecData_Stage>(R"([{"Difficulty_Level": "Normal", "StatType": [1, 2], "Value": [5]}])"),
        TableFrom<SpecData_WaveSpawn>(R"([
            {"Difficulty_Level": "Normal", "Wave": 1, "EnemyIndex": [1], "EnemySpeed": 4, "waveStartGold": 3000},
            {"Difficulty_Level": "Normal", "Wave": 3, "EnemyIndex": [2], "EnemyType": "Boss", "WaveTime": 30, "SpawnTerm": 1}])"),
        TableFrom<SpecData_Bounty>(
            R"([{"RewardIndex": 91002, "RewardAmount": 20, "EnemySpeed": 1}, {"RewardIndex": 91005, "RewardAmount": 1}])"),
        TableFrom<SpecData_EnemySkill>(R"([{"SkillIndex": 110001}])"),
        TableFrom<SpecData_DungeonWaveSpawnRetake>(
            R"([{"Stage": 1, "EnemySkill": [110001]}, {"Stage": 3, "EnemySkill": [110009]}, {"Stage": 1, "EnemySkill": [110001, 110001]}])"),
        TableFrom<SpecData_PvPWaveSpawn>(R"([{"Wave": 1, "EnemySkill": [110002]}])"),
    });
    // Check returns its findings as a list, joined here into one text so that each expected
    // message can be searched for in it.
    const std::string problems = Joined(SpecDataRules::Check(store));
    // Rows count from 0, levels from 1: waves 1 and 3 are rows 0 and 1, and the hole between them
    // is level 2. The boss in row 1 comes again after 1 s of a 30 s wave. Retake row 2 lists a
    // known skill twice, so its fault is the count of two. Card row 1 names skill 3, which has no
    // row; card row 2 names the same skill as the accepted row 0 but lacks the second value.
    ExpectProblems(problems,
        {
            "HeroDef.json row 0: skill 2 has no row in Skill",
            "HeroDef.json row 0: parent 7 has no row",
            "Stage.json row 0: StatType and Value lists differ in length (2 and 1)",
            "WaveSpawn.json row 0: speed 4 can step past a waypoint",
            "WaveSpawn.json row 0: a gain of 3000 coins at once trips the cheat detector",
            "WaveSpawn.json row 1: a boss wave spawns again after 1 s of a 30 s wave",
            "WaveSpawn.json: difficulty Normal has no level 2 (next is 3)",
            "Bounty.json row 0: a gain of 20 magic stones at once trips the cheat detector",
            "Bounty.json row 1: reward index 91005 is a InGameCurrency without a row",
            "InGameUpgrade.json row 1: a level of UpgradeEpic raises nothing in a battle",
            "DungeonWaveSpawnRetake.json row 1: enemy skill 110009 has no row",
            "DungeonWaveSpawnRetake.json row 2: an enemy has one skill, not the 2 listed",
            "DungeonWaveSpawnRetake.json: the retake dungeon has no level 2 (next is 3)",
            "PvPWaveSpawn.json row 0: enemy skill 110002 has no row",
            "IdleGacha.json: Idle_Gacha ItemIdx 30001: Relic 성장 목록에 없는 대상",
            "IdleGachaCost.json: the Special summon costs 90001, not an idle currency",
            "IdleCard.json row 1: a skill card needs a hero's or a spell's skill",
            "IdleCard.json row 2: a skill card needs a hero's or a spell's skill",
        });
}

} // namespace
} // namespace Morvane::Template
