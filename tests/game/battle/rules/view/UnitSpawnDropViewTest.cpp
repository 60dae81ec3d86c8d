/*
 * Checks a unit's spawn drop: the fixture sets a rest pose and adds the drop component, then the
 * tests tick the scene and compare the node's transform with that pose during the drop, after it
 * and when it is cut short.
 */
#include "game/battle/rules/view/UnitSpawnDropView.h"

#include "engine/base/BaseFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

class UnitSpawnDropViewTest : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        unit = Engine::SceneManager::ActiveScene().CreateRoot("unit");
        unit->SetLocalPosition({ 1, 2, 0 });
        unit->SetLocalScale({ 0.8f, 0.8f, 1 });
        // Added after the pose is set, so the drop has to return to this pose and not to the
        // defaults.
        unit->AddComponent<UnitSpawnDropView>();
    }
    Engine::Ref<Engine::Node> unit;
};

TEST_F(UnitSpawnDropViewTest, AUnitDropsInFromNoWidthAndEndsExactlyWhereItWas)
{
    Tick();
    EXPECT_EQ(unit->LocalScale().x, 0.0f);
    EXPECT_FLOAT_EQ(unit->LocalScale().y, 0.8f * 1.3f);
    // The rest height 2 plus 5.
    EXPECT_FLOAT_EQ(unit->LocalPosition().y, 7.0f);
    Ticks(60);
    EXPECT_EQ(unit->LocalScale(), glm::vec3(0.8f, 0.8f, 1));
    EXPECT_EQ(unit->LocalPosition(), glm::vec3(1, 2, 0));
}

TEST_F(UnitSpawnDropViewTest, DisablingMidDropRestoresAtOnceAndEnablingDropsAgain)
{
    Ticks(20);
    unit->SetActive(false);
    EXPECT_EQ(unit->LocalScale(), glm::vec3(0.8f, 0.8f, 1));
    EXPECT_EQ(unit->LocalPosition(), glm::vec3(1, 2, 0));
    unit->SetActive(true);
    // No tick has passed since enabling, so zero width is set at once and not on the next frame.
    EXPECT_EQ(unit->LocalScale().x, 0.0f);
    Ticks(60);
    EXPECT_EQ(unit->LocalPosition(), glm::vec3(1, 2, 0));
}

} // namespace
} // namespace Morvane::Template
