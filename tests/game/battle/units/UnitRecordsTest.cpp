/*
 * Checks that per-source stat modifiers and attack locks add up and raise change events the right
 * number of times, that a unit's status handler is found on its own node, and that hidden sprites
 * return with their former alpha. The stat tests share one listener whose running count is
 * asserted after each group of calls, so the order of calls inside a test matters. The lookup
 * tests build small node trees in the active scene. The last test plays a real animator against
 * the hiding, because clips write the same colours that the hiding changes.
 */
#include "engine/animation/Animator.h"
#include "engine/base/BaseFixture.h"
#include "engine/scene/SceneFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/UnitSceneFixture.h"
#include "game/battle/units/common/DamageInfo.h"
#include "game/battle/units/common/IDebuffHandler.h"
#include "game/battle/units/common/IUnit.h"
#include "game/battle/units/common/UnitExtensions.h"
#include "game/battle/units/common/UnitInfo.h"
#include "game/battle/units/common/UnitSpriteVisibility.h"
#include "game/battle/units/enemies/IEnemy.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Engine::Ref;

class Counter final : public Engine::Object {
public:
    void Count() { ++count; }
    int count = 0;
};

// Each test gets a fresh UnitInfo with the listener subscribed before its first change, so the
// expected counts start from zero.
class UnitInfoTest : public Engine::Testing::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        info = Engine::New<UnitInfo>();
        counter = Engine::New<Counter>();
        keyA = Engine::New<Counter>();
        keyB = Engine::New<Counter>();
        info->OnStatChanged.Subscribe(counter.Get(), &Counter::Count);
    }

    Engine::Owned<UnitInfo> info;
    // keyA and keyB serve only as source identities; their own counts are never read. Being
    // separate objects is what makes them separate sources.
    Engine::Owned<Counter> counter, keyA, keyB;
};

TEST_F(UnitInfoTest, OneModifierPerSourceAndTheTotalCountsEachOnce)
{
    info->SetModifier(keyA.Get(), { .AttackRate = 0.5f });
    info->SetModifier(keyA.Get(), { .AttackRate = 0.25f, .CriticalChanceFlat = 0.1f });
    info->SetModifier(keyB.Get(), { .AttackRate = 0.125f, .CriticalDamageFlat = 1 });
    const StatModifier total = info->GetTotalModifier();
    // keyA's second call replaces its first, so the sum is 0.25 + 0.125 = 0.375. Had both of
    // keyA's entries been kept, it would be 0.875.
    EXPECT_FLOAT_EQ(total.AttackRate, 0.375f);
    EXPECT_FLOAT_EQ(total.CriticalChanceFlat, 0.1f);
    EXPECT_FLOAT_EQ(total.CriticalDamageFlat, 1);
    EXPECT_EQ(info->ModifierCount(), 2u);
    // Replacing a source's modifier raises the event just as adding one does: three calls, three
    // raises, though only two modifiers remain.
    EXPECT_EQ(counter->count, 3);

    info->RemoveModifier(keyB.Get());
    info->RemoveModifier(keyB.Get()); // nothing left under it: no second raise
    EXPECT_EQ(counter->count, 4);
    EXPECT_FLOAT_EQ(info->GetTotalModifier().AttackRate, 0.25f);
}

TEST_F(UnitInfoTest, AttackStaysDisabledUntilEverySourceLetsGo)
{
    info->SetAttackDisabled(keyA.Get(), true);
    info->SetAttackDisabled(keyA.Get(), true);
    info->SetAttackDisabled(keyB.Get(), true);
    // The repeated call for keyA changes nothing and raises nothing, so three calls give two
    // raises.
    EXPECT_EQ(counter->count, 2);

    info->Initialize({ .Attack = 10 }); // set-up keeps the disabling sources and raises nothing
    EXPECT_TRUE(info->IsAttackDisabled());
    EXPECT_EQ(counter->count, 2);

    // One release is enough although keyA disabled twice: a source is either holding the lock or
    // not, with no depth count. keyB still holds it after this.
    info->SetAttackDisabled(keyA.Get(), false);
    EXPECT_TRUE(info->IsAttackDisabled());
    info->SetAttackDisabled(keyB.Get(), false);
    EXPECT_FALSE(info->IsAttackDisabled());
    // Each release that removed a source raised once, even the first, which left the attack
    // disabled: 2 + 2 = 4.
    EXPECT_EQ(counter->count, 4);
}

TEST_F(UnitInfoTest, ClearAlwaysRaisesAndDisposeDropsListenersSilently)
{
    // There are no modifiers yet, and the clear still raises.
    info->ClearModifiers();
    EXPECT_EQ(counter->count, 1);
    info->SetModifier(keyA.Get(), { .AttackRate = 1 });
    info->SetAttackDisabled(keyB.Get(), true);
    info->Dispose();
    // One raise each from the clear, the modifier and the lock make 3; Dispose empties the
    // modifiers and locks without adding a fourth.
    EXPECT_EQ(counter->count, 3);
    EXPECT_FALSE(info->IsAttackDisabled());
    EXPECT_EQ(info->ModifierCount(), 0u);
    // The object still takes values after Dispose. The stat is stored, but the count stays at 3
    // because the listener is gone.
    info->SetBaseStat({ .Attack = 5 });
    EXPECT_EQ(counter->count, 3);
    EXPECT_EQ(info->BaseStat().Attack, 5);
}

class Handler final : public Engine::Component, public IDebuffHandler {
public:
    void Initialize(const Ref<IUnit>&) override { }
    void ApplyDebuff(const Ref<IUnit>&, const DebuffInfo&) override { }
    bool HasDebuff(EDebuffType) const override { return false; }
    int32_t GetDebuffStack(EDebuffType, const Ref<IUnit>&) const override { return 0; }
    float GetDebuffValue(EDebuffType, const Ref<IUnit>&) const override { return 0; }
    const DebuffMap& GetAllDebuffs() const override { return _map; }
    float ProcessHitDamage(const DamageInfo&) override { return 0; }

private:
    DebuffMap _map;
};

class Unit final : public Engine::Component, public IUnit {
public:
    Ref<Engine::Node> GetTransform() const override { return NodeRef(); }
    Ref<Engine::Node> GetFirePoint() const override { return NodeRef(); }
};

class UnitExtensionsTest : public Engine::Testing::SceneFixture { };

TEST_F(UnitExtensionsTest, StatusHandlerIsTheComponentBesideTheUnit)
{
    auto& scene = Engine::SceneManager::ActiveScene();
    const auto withHandler = scene.CreateRoot("a");
    const Ref<Unit> unit = withHandler->AddComponent<Unit>();
    const Ref<Handler> handler = withHandler->AddComponent<Handler>();
    const Ref<Unit> bare = scene.CreateRoot("b")->AddComponent<Unit>();

    // The lookup takes the interface, so the component is cast through its underlying object
    // first.
    const Ref<IUnit> asUnit = Engine::RefCast<IUnit>(unit.GetObject());
    EXPECT_EQ(UnitExtensions::TryGetStatusHandler(asUnit), handler);
    EXPECT_FALSE(UnitExtensions::TryGetStatusHandler(Engine::RefCast<IUnit>(bare.GetObject())));
    // An empty reference yields an empty result, the same answer as for a unit with no handler
    // beside it.
    EXPECT_FALSE(UnitExtensions::TryGetStatusHandler({}));
    // One object through two interfaces is one key.
    EXPECT_EQ(asUnit, unit);
    // Neither orders before the other, which is how an ordered container decides that two keys are
    // equal. A comparison by interface pointer could tell them apart and store one unit twice.
    EXPECT_FALSE(RefIdentityLess()(asUnit, unit) || RefIdentityLess()(unit, asUnit));
}

} // namespace
} // namespace Morvane::Template

namespace Morvane::Template {
namespace {

TEST_F(UnitExtensionsTest, HidingSpritesKeepsTheExcludedOnesAndShowingRestoresEachAlpha)
{
    auto& scene = Engine::SceneManager::ActiveScene();
    const auto root = scene.CreateRoot("unit");
    const auto body = root->CreateChild("body")->AddComponent<Engine::SpriteRenderer>();
    const auto cloud = root->CreateChild("cloud");
    const auto cloudSprite = cloud->CreateChild("puff")->AddComponent<Engine::SpriteRenderer>();
    // Both alphas differ from 1, so a Show that simply made everything opaque would fail below.
    body->SetColor({ 1, 1, 1, 0.5f });
    cloudSprite->SetColor({ 1, 1, 1, 0.8f });

    UnitSpriteVisibility visibility;
    visibility.Hide(root, cloud);
    // The tint passes the current, hidden alpha back in, so only the colour channels change.
    body->SetColor({ 1, 0, 0, body->GetColor().a }); // tints while hidden stay
    visibility.Hide(root); // hidden already: the saved alphas are kept
    EXPECT_EQ(body->GetColor().a, 0);
    // The excluded node protects the sprites below it, here one on a child. The second Hide named
    // no exclusion, yet this sprite keeps its 0.8, so a repeated call does not widen what is
    // hidden.
    EXPECT_EQ(cloudSprite->GetColor().a, 0.8f);
    visibility.Show();
    // Red comes from the tint made while hidden and 0.5 from the alpha saved by the first Hide.
    // Saving again on the second Hide would have brought back 0.
    EXPECT_EQ(body->GetColor(), Engine::Color(1, 0, 0, 0.5f));
    EXPECT_FALSE(visibility.IsHidden());
}

} // namespace
} // namespace Morvane::Template

namespace Morvane::Template {
namespace {

class UnitSpriteVisibilityTest : public Testing::UnitSceneFixture { };

// The golden monkey's clips colour its parts every frame, alpha and all; its body hidden for the cloud ride stays out
// of the picture until shown, and then shows with the alphas it had.
TEST_F(UnitSpriteVisibilityTest, AHiddenBodyStaysHiddenWhileItsClipsColourItsParts)
{
    OpenWindow();
    camera->SetOrthographicSize(1.5f);
    auto& scene = Engine::SceneManager::ActiveScene();
    const auto hero = scene.CreateRoot("hero");
    hero->SetLocalScale({ 0.01f, 0.01f, 1 });
    std::vector<Ref<Engine::SpriteRenderer>> sprites;
    for (const char* part : { "back", "feet", "body", "weapon", "head" }) {
        const auto sprite = hero->CreateChild(part)->AddComponent<Engine::SpriteRenderer>();
        sprite->SetSpriteKey(std::string("heroes/21500/") + part);
        sprites.push_back(sprite);
    }
    const auto stone = hero->CreateChild("stone");
    const auto stoneSprite = stone->AddComponent<Engine::SpriteRenderer>();
    stoneSprite->SetSpriteKey("projectiles/skills/monkey_stone");
    stone->SetLocalScale({ 0.8f, 0.8f, 1 });
    const auto animator = hero->AddComponent<Engine::Animator>();
    animator->SetController(Engine::AnimatorController::Load("heroes/monkey_golden"));
    // Lets the clips run before the colour is sampled, so the sample holds what they wrote and not
    // the sprites' starting colour.
    Play(0.3);
    const Engine::Color glowing = sprites[2]->GetColor();
    Picture("monkey-golden-shown");

    UnitSpriteVisibility visibility;
    visibility.Hide(hero, stone);
    // 45 steps of 1/60 s cover 0.75 s of animation. Checking after each step catches a part that
    // flashes up for a single frame, which a check at the end would miss.
    for (int i = 0; i < 45; ++i) {
        Play(1.0 / 60);
        // A part counts as hidden when its sprite is not visible or its alpha is 0; either one is
        // enough.
        for (const auto& sprite : sprites)
            ASSERT_FALSE(sprite->GetSprite().IsVisible() && sprite->GetColor().a > 0)
                << sprite->GetNode().Name() << " shows at frame " << i;
    }
    EXPECT_FALSE(sprites[2]->GetColor() == glowing) << "the idle glow went on colouring the hidden body";
    EXPECT_TRUE(stoneSprite->GetSprite().IsVisible()) << "the excluded stone shows";
    Picture("monkey-golden-hidden");

    visibility.Show();
    // Checked straight after Show with no frame played between, so the restored state is Show's
    // own work and not the clips' next write.
    for (const auto& sprite : sprites) {
        EXPECT_TRUE(sprite->GetSprite().IsVisible());
        EXPECT_EQ(sprite->GetColor().a, 1);
    }
    stone->SetActive(false);
    Play(0.1);
    Picture("monkey-golden-back");
}

} // namespace
} // namespace Morvane::Template
