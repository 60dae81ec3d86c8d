/*
 * Checks how the map view picks its orientation. A small scene holds a session service and an
 * arranger with two areas; a test either starts a bot match and ticks, or calls Arrange directly.
 * The outcome is read from the static position helper, and the static bot match state decides
 * whether the second player is mirrored.
 */
#include "game/battle/rules/view/MapViewArranger.h"

#include "engine/base/BaseFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/battle/rules/view/ViewPositionHelper.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

class MapViewArrangerTest : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        // The library is static, so templates from an earlier test are dropped before the same
        // path is added again.
        Engine::TemplateLibrary::Clear();
        ASSERT_TRUE(Engine::TemplateLibrary::Add("test/Scene", "test/Scene.xml", R"(<Node>
  <Node id="battle" with="QuantumSessionService"/>
  <Node id="mapView" with="MapViewArranger">
    <Node id="areaA" position="0, -4"/>
    <Node id="areaB" position="0, 6"/>
  </Node>
</Node>)"));
        const auto instance = Engine::TemplateLibrary::Instantiate(
            "test/Scene", Engine::SceneManager::ActiveScene().CreateRoot("scene").TryGet());
        ASSERT_TRUE(instance.unboundReferences.empty());
        session = instance.root->GetComponentInChildren<QuantumSessionService>();
        arranger = instance.root->GetComponentInChildren<MapViewArranger>();
    }
    void TearDown() override
    {
        // Both hold static state that would otherwise reach the next test.
        BotMatchSession::Clear();
        ViewPositionHelper::Reset();
        SceneFixture::TearDown();
    }
    Engine::Ref<QuantumSessionService> session;
    Engine::Ref<MapViewArranger> arranger;
};

TEST_F(MapViewArrangerTest, TheConfirmedLocalPlayerArrangesTheViewOnce)
{
    BotMatchSession::SetActive(std::nullopt, false);
    auto start = session->StartLocalBotSession(1, {}, {});
    Tick(0.1);
    EXPECT_TRUE(arranger->IsArranged());
    EXPECT_TRUE(ViewPositionHelper::IsInitialized());
    EXPECT_FALSE(ViewPositionHelper::IsFlipped());
    // Without cells the mirror line is the areas' midpoint.
    EXPECT_EQ(ViewPositionHelper::QuantumToView(0, 2), glm::vec3(0, 2, 0));
}

TEST_F(MapViewArrangerTest, OnlyTheSecondPlayerOfAHumanPairSeesTheViewMirrored)
{
    arranger->Arrange(PlayerNumber(2));
    EXPECT_TRUE(ViewPositionHelper::IsFlipped());
    // The areas lie at y −4 and 6, so the mirror line is y 1 and 2 becomes 2 × 1 − 2 = 0; x is
    // kept.
    EXPECT_EQ(ViewPositionHelper::QuantumToView(1, 2), glm::vec3(1, 0, 0));

    BotMatchSession::SetActive(std::nullopt, false);
    // The same player number now stays unflipped because a bot match is active, and this call
    // replaces the mapping of the first.
    arranger->Arrange(PlayerNumber(2));
    EXPECT_FALSE(ViewPositionHelper::IsFlipped());
}

} // namespace
} // namespace Morvane::Template
