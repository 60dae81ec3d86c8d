/*
 * Covers how tables are found, served and filled: SpecDataManager looks them up by class,
 * SpecDataService hands them out through the global locator, and ApplyTableJson writes JSON into
 * them. Most tests use small hand-made lists, where the position of a table or of an empty slot
 * decides the result; the last one loads the shipped content. Logged errors are counted by a sink
 * that lives as long as the test's ErrorCount.
 */
#include "game/tables/SpecDataManager.h"

#include "SourceDir.h"
#include "engine/base/Log.h"
#include "engine/reflect/Json.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/tables/SpecDataRegistry.h"
#include "game/tables/SpecDataService.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/hero/SpecData_Skill.h"
#include "game/tables/ingame/SpecData_TutorialSetting.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

// Counts the errors logged during its lifetime and keeps the text of the latest. The sink is
// declared last because members are initialised in order, so count and last exist before a message
// can arrive. It captures this, so the object must stay where it was built.
struct ErrorCount {
    int count = 0;
    std::string last;
    int sink = Engine::Log::AddSink([this](Engine::Log::Level level, std::string_view, std::string_view message) {
        if (level == Engine::Log::Level::Error) {
            ++count;
            last = message;
        }
    });
    // Without the removal the log would go on calling a lambda whose object is gone.
    ~ErrorCount() { Engine::Log::RemoveSink(sink); }
};

TEST(SpecDataManager, FindsATableByItsExactClassAndRemembersIt)
{
    SpecDataManager manager;
    auto hero = std::make_shared<SpecData_HeroDef>();
    manager.SpecDataList({ std::make_shared<SpecData_Skill>(), hero, std::make_shared<SpecData_HeroDef>() });
    EXPECT_EQ(manager.GetSpecData<SpecData_HeroDef>(), hero); // the first of two
    // The list is now empty, so a table that is still found can only come from what the earlier
    // lookup remembered. A miss is not remembered: Skill is not found here, yet is found once a
    // list holds it again.
    manager.SpecDataList({});
    EXPECT_EQ(manager.GetSpecData<SpecData_HeroDef>(), hero); // from the cache
    EXPECT_EQ(manager.GetSpecData<SpecData_Skill>(), nullptr); // nothing cached for a miss
    manager.SpecDataList({ std::make_shared<SpecData_Skill>() });
    EXPECT_NE(manager.GetSpecData<SpecData_Skill>(), nullptr);
}

TEST(SpecDataManager, LogsOnlyTheFirstEmptySlotItMeets)
{
    ErrorCount errors;
    SpecDataManager manager;
    // HeroDef lies in slot 3, behind the empty slots 1 and 2. Both lookups must get past them, and
    // together they may log one error, which names slot 1.
    manager.SpecDataList(
        { std::make_shared<SpecData_Skill>(), nullptr, nullptr, std::make_shared<SpecData_HeroDef>() });
    EXPECT_NE(manager.GetSpecData<SpecData_HeroDef>(), nullptr);
    EXPECT_EQ(manager.GetSpecData<SpecData_TutorialSetting>(), nullptr);
    EXPECT_EQ(errors.count, 1);
    EXPECT_NE(errors.last.find("SpecDataList[1]"), std::string::npos);
}

TEST(SpecDataService, RefusesAMissingStoreAndServesTablesThroughTheLocator)
{
    // A service without a store is refused when it is built, not at the first lookup.
    EXPECT_THROW(Engine::New<SpecDataService>(nullptr), std::invalid_argument);
    auto store = std::make_shared<SpecDataManager>();
    store->SpecDataList({ std::make_shared<SpecData_Skill>() });
    const auto service = Engine::New<SpecDataService>(store);
    GlobalServiceLocator::Instance().Register<ISpecDataService>(service.Get());
    const auto found = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    EXPECT_EQ(found->GetSpecData<SpecData_Skill>(), store->GetSpecData<SpecData_Skill>());
    EXPECT_EQ(found->Manager(), store);
    // The locator outlives this test while the service does not, so the registration is removed
    // before the test ends.
    GlobalServiceLocator::Instance().Clear();
}

TEST(SpecDataManager, OverrideJsonReplacesRowsOrWritesSettings)
{
    SpecData_Skill skill;
    // The comma operator fills the table first and fetches the row second. The row is held across
    // the next replacement to show that a reader of the old list is not left with a dead row.
    const SpecRow<SkillData> before
        = (ApplyTableJson(skill, R"([{"SkillIndex": 5, "Value": [1.5]}])"), skill.GetSkillData(5));
    ASSERT_TRUE(before);
    // The text opens with a UTF-8 byte order mark and blanks, which must be skipped before the
    // bracket is read.
    ApplyTableJson(skill, "\xEF\xBB\xBF  \n [{\"SkillIndex\": 5, \"DamageType\": \"Magical\", \"Value\": [2.5, 3]}]");
    EXPECT_EQ(skill.GetSkillData(5)->Value.size(), 2u); // the index follows the new list
    EXPECT_EQ(skill.GetSkillData(5)->DamageType, EDamageType::Magical);
    EXPECT_EQ(before->Value.at(0), 1.5f); // the old row is still readable
    // A word where a number belongs is an error for the caller to handle, not a silent 0.
    EXPECT_THROW(ApplyTableJson(skill, R"([{"SkillIndex": "five"}])"), Engine::JsonError);
    ApplyTableJson(skill, R"([null, {"SkillIndex": 5}, null])");
    EXPECT_EQ(skill.datas.size(), 1u); // a null element is no row
    EXPECT_TRUE(skill.GetSkillData(5));

    SpecData_TutorialSetting tutorial;
    // A settings table takes a JSON object whose keys are its member names, where a row table
    // takes an array.
    ApplyTableJson(
        tutorial, R"({"_summonSpellSequence": [100001, 100007], "_heroSummonCellSequence": [{"x": 2, "y": 1}]})");
    EXPECT_EQ(tutorial.GetSummonSpellIndex(1), 100007);
    // The sequence has two entries, so 0 and 1 are valid; one past the end and a negative position
    // both give -1 instead of reading outside the list.
    EXPECT_EQ(tutorial.GetSummonSpellIndex(2), -1);
    EXPECT_EQ(tutorial.GetSummonSpellIndex(-1), -1);
    ASSERT_TRUE(tutorial.TryGetHeroSummonCell(0));
    EXPECT_EQ(tutorial.TryGetHeroSummonCell(0)->x, 2);
    EXPECT_FALSE(tutorial.TryGetHeroSummonCell(1));
}

TEST(SpecDataManager, ShippedContentHasEveryTableAndLoadsCleanly)
{
    ErrorCount errors;
    const auto manager = SpecDataManager::LoadBuiltIn(MorvaneSourceDir() / "content/tables");
    // The number is written out twice, for the loaded list and for the registry, so adding or
    // removing a table means changing both lines.
    EXPECT_EQ(manager->SpecDataList().size(), 132u);
    EXPECT_EQ(SpecDataRegistry::Entries().size(), 132u);
    EXPECT_EQ(errors.count, 0) << errors.last;
}

} // namespace
} // namespace Morvane::Template
