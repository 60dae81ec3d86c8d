/*
 * Checks how MapController indexes the cells of a map and finds them by area, grid position and
 * distance. Each test instantiates a template, either the shipped map or a few cells written
 * inline, and passes its root to AdoptMapInstance before any query. The captain cells decide which
 * area a cell belongs to when both are present; otherwise the authored area stands. The order
 * within an area matters as much as its content, since an index has to name matching cells on both
 * sides.
 */
#include "game/battle/rules/map/MapController.h"

#include "SourceDir.h"
#include "engine/base/BaseFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/battle/rules/map/EnemySpawnPoint.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/map/SimulationMapData.h"
#include "game/battle/units/enemies/path/EnemyPathData.h"
#include "game/core/util/DeterministicFP.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Morvane::Template {
namespace {

class MapControllerTest : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        // The library is static, so it is emptied to let each test add its own "test/Map".
        Engine::TemplateLibrary::Clear();
        controller = Engine::SceneManager::ActiveScene().CreateRoot("map")->AddComponent<MapController>();
    }
    /// Builds a map from cell lines and lets the controller index it.
    void Adopt(const std::string& cells)
    {
        ASSERT_TRUE(Engine::TemplateLibrary::Add("test/Map", "test/Map.xml", "<Node>" + cells + "</Node>"));
        const auto instance = Engine::TemplateLibrary::Instantiate(
            "test/Map", Engine::SceneManager::ActiveScene().CreateRoot("instance").TryGet());
        ASSERT_TRUE(instance.errors.empty());
        // Indexing comes last, once the whole tree is built; the cells keep the order of the
        // lines, which the tests use to pick them by number.
        controller->AdoptMapInstance(instance.root);
    }
    // Keeps the order of the list, so comparing names checks the sorting as well as the content.
    static std::vector<std::string> Names(const std::vector<Engine::Ref<MapCell>>& cells)
    {
        std::vector<std::string> names;
        for (const auto& cell : cells)
            names.push_back(cell->GetNode().Name());
        return names;
    }

    Engine::Ref<MapController> controller;
};

TEST_F(MapControllerTest, TheDefaultMapHasTwoMirroredAreasInProtocolOrder)
{
    Engine::TemplateLibrary::SetRoot(MorvaneSourceDir() / "content/templates");
    const auto instance = Engine::TemplateLibrary::Instantiate(
        "Map_Default", Engine::SceneManager::ActiveScene().CreateRoot("instance").TryGet());
    ASSERT_TRUE(instance.errors.empty());
    ASSERT_TRUE(instance.unboundReferences.empty());
    controller->AdoptMapInstance(instance.root);

    ASSERT_EQ(controller->Cells().size(), 24u);
    EXPECT_FALSE(controller->IsPvpMap());
    EXPECT_NEAR(MapController::CellCenterY(), 4.3f, 1e-5f);
    ASSERT_TRUE(controller->CurrentMapData());
    EXPECT_EQ(controller->CurrentMapData()->MapKey(), "Map_Default");

    const auto area0 = controller->GetCellsForArea(0);
    const auto area1 = controller->GetCellsForArea(1);
    ASSERT_EQ(area0.size(), 12u);
    ASSERT_EQ(area1.size(), 12u);
    for (size_t i = 0; i < area0.size(); ++i) {
        SCOPED_TRACE(i);
        // Index i names the mirror-image cell in both areas: rows outward from the middle line, then X.
        EXPECT_EQ(area0[i]->GridPosition(), area1[i]->GridPosition());
        // Mirrored cells lie equally far from the centre line at 4.3, so their heights add up to 2
        // × 4.3 = 8.6.
        EXPECT_NEAR(area0[i]->WorldPosition().y + area1[i]->WorldPosition().y, 8.6f, 1e-5f);
        EXPECT_EQ(area0[i]->WorldPosition().x, area1[i]->WorldPosition().x);
    }
    EXPECT_EQ(area0[0]->GridPosition(), glm::ivec2(0, 0));
    // A row holds 6 cells, so index 6 is the first cell of the second row.
    EXPECT_EQ(area0[6]->GridPosition(), glm::ivec2(0, 1));
    EXPECT_EQ(controller->GetCaptainSpawnCell(0)->GridPosition(), glm::ivec2(2, 1));
    EXPECT_LT(
        controller->GetCaptainSpawnCell(0)->WorldPosition().y, controller->GetCaptainSpawnCell(1)->WorldPosition().y);
    // Area 0 comes first in the hierarchy, so a bare grid lookup finds its cell.
    EXPECT_EQ(controller->GetCell({ 3, 0 }).Get(), area0[3].Get());
    EXPECT_EQ(controller->GetCellInArea(1, { 3, 0 }).Get(), area1[3].Get());

    const auto path = controller->CurrentPathData();
    ASSERT_TRUE(path);
    ASSERT_EQ(path->GetAreaBPathFP().size(), 4u);
    // Compares the raw fixed-point value, which must match exactly and not just within a
    // tolerance.
    EXPECT_EQ(path->GetAreaBPathFP().front().Y.Raw, DeterministicFP::FromFloat(0.2f).Raw);
    // The two paths start on opposite sides but end at the same point.
    EXPECT_EQ(path->GetAreaAPathFP().back(), path->GetAreaBPathFP().back());
    // Player 0 walks the bottom path B, the second player the top path A.
    EXPECT_EQ(path->GetPath(0).front()->Position().y, 0.2f);
    // 0.2 + 8.4 = 8.6, so the path starts mirror each other about the centre line, as the cells
    // do.
    EXPECT_EQ(path->GetPath(1).front()->Position().y, 8.4f);
    ASSERT_EQ(controller->GetSpawnPoints().size(), 2u);
}

TEST_F(MapControllerTest, CellsTakeTheAreaOfTheNearerCaptainCellAndTheFirstGridPositionWins)
{
    Adopt(R"(
<MapCell name="spawnA" position="0, 0" gridPosition="0, 0" areaIndex="1" isCaptainSpawn="true"/>
<MapCell name="spawnB" position="0, 10" gridPosition="0, 1" areaIndex="0" isCaptainSpawn="true" captainSpawnAreaIndex="1"/>
<MapCell name="middle" position="1, 5" gridPosition="1, 1" areaIndex="1"/>
<MapCell name="upper" position="2, 6" gridPosition="1, 1" areaIndex="0"/>)");
    // spawnA is authored with area 1 but is the captain cell of area 0, and being nearest to
    // itself it goes there.
    EXPECT_EQ(controller->GetCellAreaIndex(*controller->Cells()[0]), 0);
    EXPECT_EQ(controller->GetCellAreaIndex(*controller->Cells()[2]), 0); // equidistant: area 0
    // "upper" at (2, 6) is about 6.3 from spawnA and 4.5 from spawnB, so it joins area 1 although
    // it is authored as 0.
    EXPECT_EQ(controller->GetCellAreaIndex(*controller->Cells()[3]), 1);
    EXPECT_EQ(controller->GetCell({ 1, 1 })->GetNode().Name(), "middle");
    // "upper" shares its grid position with "middle", which hides it from the plain lookup; asking
    // within its area still finds it.
    EXPECT_EQ(controller->GetCellInArea(1, { 1, 1 })->GetNode().Name(), "upper");
}

TEST_F(MapControllerTest, WithoutBothCaptainCellsCellsKeepTheirAuthoredArea)
{
    Adopt(R"(
<MapCell name="spawnA" position="0, 0" gridPosition="0, 0" isCaptainSpawn="true"/>
<MapCell name="far" position="0, 9" gridPosition="0, 1" areaIndex="0"/>
<MapCell name="near" position="0, 1" gridPosition="0, 2" areaIndex="1"/>)");
    // "near" is only 1 away from spawnA, but with a single captain cell distance decides nothing
    // and it stays in area 1.
    EXPECT_EQ(Names(controller->GetCellsForArea(1)), std::vector<std::string> { "near" });
    // An area without a captain cell gives an empty reference, not the other area's cell.
    EXPECT_FALSE(controller->GetCaptainSpawnCell(1));
}

TEST_F(MapControllerTest, TheAreaOrderPutsBenchCellsLastAndTreatsRowsWithinATenthAsOne)
{
    // Centre line at y = 5 (the non-bench cells span 0.9 to 9.1); d is the distance from it.
    Adopt(R"(
<MapCell name="bench" position="-9, 5" gridPosition="0, 0" isBench="true"/>
<MapCell name="d4.1_right" position="3, 0.9" gridPosition="1, 0"/>
<MapCell name="d4.0_left" position="-3, 1" gridPosition="2, 0"/>
<MapCell name="d1" position="0, 4" gridPosition="3, 0"/>
<MapCell name="d4.1_far" position="9, 9.1" gridPosition="4, 0"/>)");
    // (0.9 + 9.1) / 2 = 5. The bench lies right on that line, so distance alone would put it
    // first. Distance ignores the side: "d4.1_far" at 9.1 shares a row with the cells near 1, and
    // X orders them -3, 3, 9.
    EXPECT_NEAR(MapController::CellCenterY(), 5.0f, 1e-6f);
    // 4.1 and 4.0 differ by 0.1, which is no new row: they go by X.
    EXPECT_EQ(Names(controller->GetCellsForArea(0)),
        (std::vector<std::string> { "d1", "d4.0_left", "d4.1_right", "d4.1_far", "bench" }));
    // Every query returns its own list.
    const auto first = controller->GetCellsForArea(0);
    // None of these cells names an area, so all five are in area 0 and area 1 is empty.
    const auto second = controller->GetCellsForArea(1);
    EXPECT_EQ(first.size(), 5u);
    EXPECT_TRUE(second.empty());
}

TEST_F(MapControllerTest, NearestCellsStayStrictlyWithinTheLimitAndEarlierCellsWinTies)
{
    Adopt(R"(
<MapCell name="a" position="0, 0" gridPosition="0, 0"/>
<MapCell name="b" position="2, 0" gridPosition="1, 0"/>)");
    // The nearest cell, b, is exactly 2 away, and the limit itself is excluded; from 3.9 it is 1.9
    // away and is found.
    EXPECT_FALSE(controller->GetNearestCell({ 4, 0, 0 }, 2.0f));
    EXPECT_EQ(controller->GetNearestCell({ 3.9f, 0, 0 }, 2.0f)->GetNode().Name(), "b");
    // Both cells are 1 away, and a comes first in the hierarchy.
    EXPECT_EQ(controller->GetNearestCell({ 1, 0, 0 }, 5.0f)->GetNode().Name(), "a");
    // A distance of 0 is not below a limit of 0, so even the cell at that very point is not
    // returned.
    EXPECT_FALSE(controller->GetNearestCell({ 0, 0, 0 }, 0.0f));
    // The search within an area has no limit: b is found from 98 away. It is empty only when the
    // area has no cells, as for area 1 below.
    EXPECT_EQ(controller->GetNearestCellInArea({ 100, 0, 0 }, 0)->GetNode().Name(), "b");
    EXPECT_FALSE(controller->GetNearestCellInArea({ 0, 0, 0 }, 1));

    controller->ClearMap();
    EXPECT_TRUE(controller->Cells().empty());
    // Clearing must empty the grid lookup along with the list, or it would still return cells of
    // the old map.
    EXPECT_FALSE(controller->GetCell({ 0, 0 }));
}

TEST_F(MapControllerTest, CaptainSpawnOverridesReplaceTheSpawnCellUntilTheCellsAreCollectedAgain)
{
    Adopt(R"(
<MapCell name="spawnA" position="0, 0" gridPosition="0, 0" isCaptainSpawn="true"/>
<MapCell name="spawnB" position="0, 10" gridPosition="0, 1" isCaptainSpawn="true" captainSpawnAreaIndex="1"/>
<MapCell name="other" position="1, 0" gridPosition="1, 0"/>)");
    const auto other = controller->Cells()[2];
    // The replacement need not be marked as a captain spawn, and it affects area 0 only.
    controller->OverrideCaptainSpawnCell(0, other);
    EXPECT_EQ(controller->GetCaptainSpawnCell(0).Get(), other.Get());
    EXPECT_EQ(controller->GetCaptainSpawnCell(1)->GetNode().Name(), "spawnB");
    // An empty reference removes the override, and the authored spawn cell is used again.
    controller->OverrideCaptainSpawnCell(0, {});
    EXPECT_EQ(controller->GetCaptainSpawnCell(0)->GetNode().Name(), "spawnA");
}

} // namespace
} // namespace Morvane::Template
