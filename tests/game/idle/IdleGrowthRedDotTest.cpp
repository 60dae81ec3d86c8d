/*
 * Checks that a red dot node lights when its growth category can level up and goes dark once the
 * cards are spent. The nodes are loaded from JSON, reach the growth service through the service
 * locator, and report to a Badge that records their notices in order.
 */
#include "IdleFixture.h"
#include "game/tables/idle/SpecData_IdleUpgrade.h"
#include "game/ui/toolkit/reddot/RedDotCollector.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"
#include "game/ui/toolkit/reddot/conditions/RedDotData_IdleGrowthLevelUp.h"

namespace Morvane::Template {
namespace {

class Badge final : public Engine::Object {
public:
    void Heard(const bool& lit) { heard.push_back(lit); }
    std::vector<bool> heard;
};

class IdleGrowthRedDotTest : public Testing::IdleFixture {
public:
    void TearDown() override
    {
        // The graph and collector are static, and they go before the growth service their nodes
        // listen to.
        RedDotGraph::Unload();
        RedDotCollector::Clear();
        IdleFixture::TearDown();
    }
    RedDotData_Base& Node(std::string_view name) { return *RedDotGraph::Find(name).TryGet(); }
};

TEST_F(IdleGrowthRedDotTest, TheBadgeOfACategoryFollowsItsLevelUpsAndHearsOnlyItsOwnCategory)
{
    Rows<SpecData_IdleUpgrade>(R"([
        {"Idx": 1, "UpgradeCategory": "Hero", "Level": 1, "NeedCount": 2},
        {"Idx": 2, "UpgradeCategory": "Spell", "Level": 1, "NeedCount": 1}])");
    RedDotGraph::Load(R"([
{"name": "Idle_Hero", "type": "RedDotData_IdleGrowthLevelUp", "values": {"_category": "Hero"}},
{"name": "Idle_Spell", "type": "RedDotData_IdleGrowthLevelUp"}
])");
    RedDotCollector::InitializeAll();
    EXPECT_FALSE(Node("Idle_Spell").IsNotice()) << "no growth service yet";

    GlobalServiceLocator::Instance().Register<IIdleGrowthService>(growth.Get());
    // The first initialization found no growth service, so the nodes are initialized again now
    // that one is registered.
    Node("Idle_Spell").ServiceInitialize();
    Node("Idle_Hero").ServiceInitialize();
    const auto spellBadge = Engine::New<Badge>();
    Node("Idle_Spell").OnChangeNotice.Subscribe(spellBadge.Get(), &Badge::Heard);

    growth->AddCards(EIdleGachaCategory::Hero, 20100, 1);
    EXPECT_TRUE(spellBadge->heard.empty()) << "a hero's cards are no news for the spell badge";
    EXPECT_FALSE(Node("Idle_Hero").IsNotice());
    // A hero needs 2 cards at level 1: the first left the node dark, this one lights it.
    growth->AddCards(EIdleGachaCategory::Hero, 20100, 1);
    EXPECT_TRUE(Node("Idle_Hero").IsNotice());
    EXPECT_FALSE(Node("Idle_Spell").IsNotice()) << "spells default: the node's class category";

    growth->AddCards(EIdleGachaCategory::Spell, 100001, 1);
    EXPECT_EQ(spellBadge->heard, (std::vector { true }));
    // The single spell card pays one level; with none left the badge hears `false`.
    EXPECT_EQ(growth->LevelUpAll(EIdleGachaCategory::Spell), 1);
    EXPECT_EQ(spellBadge->heard, (std::vector { true, false }));
}

} // namespace
} // namespace Morvane::Template
