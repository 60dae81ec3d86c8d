/*
 * Drives a captain's hit flash with hand-made lane life events and reads the result from the body
 * sprite. The fixture builds a small captain from a template and ties its flash to lane 2, so
 * events dispatched for that lane travel through the flash component to the flasher and the
 * sprite. The flash compares each total with the one before it, so a test has to send a first
 * event before a loss can show. A second test checks frame picking on its own node.
 */
#include "game/battle/units/captain/CaptainHitFlash.h"

#include "engine/render/SpriteRenderer.h"
#include "game/battle/UnitSceneFixture.h"
#include "game/battle/units/HitFlashBlend.h"
#include "game/battle/units/captain/CaptainHitFlasher.h"
#include "game/battle/units/common/SpriteFrameSwapper.h"
#include "simulation/events/SimulationEvents.h"

namespace Morvane::Template {
namespace {

using Engine::Ref;

class CaptainHitFlashTest : public Testing::UnitSceneFixture {
protected:
    void SetUp() override
    {
        UnitSceneFixture::SetUp();
        Engine::TemplateLibrary::Add("FlashingCaptain", "FlashingCaptain.xml", R"(
            <Node with="CaptainHitFlash">
              <Node with="CaptainHitFlasher" renderers="#body">
                <SpriteRenderer id="body" spriteKey="captain/azure/body"/>
              </Node>
            </Node>)");
        const auto root = Engine::SceneManager::ActiveScene().CreateRoot("stage");
        const Ref<Engine::Node> captain = Engine::TemplateLibrary::Instantiate("FlashingCaptain", root.Get()).root;
        flash = captain->GetComponent<CaptainHitFlash>();
        body = captain->GetComponentInChildren<Engine::SpriteRenderer>();
        flash->Initialize(2);
    }

    // Sends an event for lane 2, the lane given to Initialize, with the third value held at 10 so
    // that only life and shield vary.
    void LaneLife(int32_t life, int32_t shield)
    {
        const EventPvpLaneLifeChangedEvent event { 2, life, 10, shield };
        QuantumViewFrame::Events().Dispatch(EventPvpLaneLifeChangedEvent::EventId, &event);
    }
    float Blend() const { return Testing::HitFlashBlend(*body); }

    Ref<CaptainHitFlash> flash;
    Ref<Engine::SpriteRenderer> body;
};

TEST_F(CaptainHitFlashTest, ALaneThatLosesLifeOrShieldFlashesItsCaptainAndAGainDoesNot)
{
    LaneLife(10, 2); // the first total is only remembered
    Ticks(3);
    EXPECT_FLOAT_EQ(Blend(), 0);
    // Life stays at 10 and the shield drops from 2 to 1, so a shield loss alone has to start the
    // flash.
    LaneLife(10, 1);
    Ticks(3);
    EXPECT_GT(Blend(), 0.3f);
    Ticks(12); // 0.1 s up, 0.1 s down
    EXPECT_FLOAT_EQ(Blend(), 0);
    LaneLife(10, 2);
    Ticks(3);
    EXPECT_FLOAT_EQ(Blend(), 0) << "a gain never flashes";
    const EventPvpLaneLifeChangedEvent other { 1, 0, 10, 0 };
    QuantumViewFrame::Events().Dispatch(EventPvpLaneLifeChangedEvent::EventId, &other);
    Ticks(3);
    EXPECT_FLOAT_EQ(Blend(), 0) << "another lane's loss is not this captain's";
}

TEST_F(CaptainHitFlashTest, AFrameIndexPicksItsFrameWithinTheList)
{
    const auto node = Engine::SceneManager::ActiveScene().CreateRoot("frames");
    node->AddComponent<Engine::SpriteRenderer>();
    const Ref<SpriteFrameSwapper> swapper = node->AddComponent<SpriteFrameSwapper>();
    // An index is cut to a whole number and held within 0 to 3: 2.7 picks entry 2, where rounding
    // would pick 3, -1 picks entry 0 and 9 picks entry 3.
    swapper->frames = { "enemies/slime/body", "enemies/bat/body", "enemies/crab/body", "enemies/wisp/body" };
    const std::pair<float, const char*> cases[]
        = { { 2.7f, "enemies/crab/body" }, { -1, "enemies/slime/body" }, { 9, "enemies/wisp/body" } };
    for (const auto& [index, key] : cases) {
        swapper->frameIndex = index;
        swapper->ApplyFrame(false);
        EXPECT_EQ(node->GetComponent<Engine::SpriteRenderer>()->SpriteKey(), key) << index;
    }
}

} // namespace
} // namespace Morvane::Template
