/*
 * Tests the skill base class, the unlock rules by hero level, the sprite gauge, the filter for
 * displayed skills, and the factory and hero handler that build skills. The base cases drive a
 * recording subclass through Activate, RefreshAuthority, Execute and Deactivate, then compare the
 * hooks or values that result. The factory cases wait for CreateAsync with Finish before they
 * inspect a skill, and read the inherited error list and pool counts to see how it was built. The
 * gauge case uses no fixture, so it registers its own template and clears up after itself.
 */
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/UnitSceneFixture.h"
#include "game/battle/projectiles/ProjectileController.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/HeroSkillHandler.h"
#include "game/battle/skills/HeroSkillUnlockUtility.h"
#include "game/battle/skills/SkillFactory.h"
#include "game/battle/skills/families/SpriteGauge.h"
#include "game/battle/skills/impl/FireBombSkill.h"
#include "game/battle/units/common/DamageInfo.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/hero/SpecData_HeroLevel.h"

namespace Morvane::Template {

/// Records the hooks the base calls, in order.
class RecordingSkill final : public BaseSkill {
public:
    FIELDS(RecordingSkill)
    std::vector<std::string> calls;

protected:
    void OnActivate() override { calls.push_back("activate"); }
    // Folds the flag into the recorded name, so one list shows both that authority changed and
    // which way it went.
    void OnAuthorityChanged(bool local) override { calls.push_back(local ? "local" : "remote"); }
    void OnExecute(const Engine::Ref<IEnemy>&) override { calls.push_back("execute"); }
    void OnDeactivate() override { calls.push_back("deactivate"); }
};
REGISTER_COMPONENT(RecordingSkill);

namespace {

using Engine::Ref;

// Gives the tests one known row: Magical damage and the FireBomb template, with only the values
// left to vary. The pool key and damage type checks below compare against these constants.
SkillData Row(std::vector<float> values, ESpellElement = ESpellElement::None)
{
    SkillData row;
    row.SkillIndex = 100001;
    row.DamageType = EDamageType::Magical;
    row.Value = std::move(values);
    row.PrefabKey = "battle/skills/FireBomb";
    return row;
}

class SkillBaseTest : public Testing::UnitSceneFixture {
protected:
    Ref<RecordingSkill> MakeSkill()
    {
        return Engine::SceneManager::ActiveScene().CreateRoot("skill")->AddComponent<RecordingSkill>();
    }
};

TEST_F(SkillBaseTest, HooksRunOncePerActivationAndOnlyTheAuthorityExecutes)
{
    const auto skill = MakeSkill();
    SkillContext context;
    // Starting as a remote copy makes the first Execute a no-op and lets RefreshAuthority(true)
    // count as a real change.
    context.IsLocalOwner = false;
    skill->Activate(Row({ 1.5f, 2.0f }), context, "");
    EXPECT_EQ(skill->PoolKey(), "battle/skills/FireBomb");
    skill->Execute({});
    skill->RefreshAuthority(false); // unchanged: no hook
    skill->RefreshAuthority(true);
    skill->Execute({});
    skill->Deactivate();
    // A second Deactivate must leave no trace, so code that ends a skill twice runs the hook once.
    skill->Deactivate();
    // Seven calls leave four entries: the remote Execute, the unchanged authority and the repeated
    // Deactivate add nothing.
    EXPECT_EQ(skill->calls, (std::vector<std::string> { "activate", "local", "execute", "deactivate" }));
}

TEST_F(SkillBaseTest, MissingValuesReadAsZeroAndTheRowIsNeverShared)
{
    const auto skill = MakeSkill();
    SkillData row = Row({ 1.5f, 2.0f });
    skill->Activate(row, SkillContext(), "pooled");
    // A key passed to Activate is kept as given and wins over the row's PrefabKey.
    EXPECT_EQ(skill->PoolKey(), "pooled");
    // Changes the caller's row after activation; the skill still reads 1.5, so it holds values of
    // its own.
    row.Value[0] = 99.0f;
    EXPECT_FLOAT_EQ(skill->GetSkillLevelValue(0), 1.5f);
    EXPECT_FLOAT_EQ(skill->GetSkillLevelValue(1), 2.0f);
    // Covers an index below the range, the first one past two values, and one far beyond. Each
    // reads as zero instead of failing.
    for (const int index : { -1, 2, 100 })
        EXPECT_EQ(skill->GetSkillLevelValue(index), 0.0f) << index;
    EXPECT_EQ(skill->SkillLevelValueLength(), 2);

    // Activates again without a Deactivate between: the new row replaces the old one whole, so the
    // length drops from 2 to 0 and no earlier value remains.
    skill->Activate(Row({}), SkillContext(), "");
    EXPECT_EQ(skill->SkillLevelValueLength(), 0);
    EXPECT_EQ(skill->GetSkillLevelValue(0), 0.0f);
}

TEST_F(SkillBaseTest, DamageCarriesTheRowsTypeAndTheHitEffectOfItsElement)
{
    struct Case {
        ESpellElement element;
        int spellAttack;
        EEffectType effect;
    };
    // The two None rows differ only in spell attack: with 0 the hit shows the hero effect, with 20
    // it counts as a spell without an element and shows no effect. The other rows pick the effect
    // by element.
    const Case cases[] = {
        { ESpellElement::None, 0, EEffectType::Effect_Hit_Hero },
        { ESpellElement::Fire, 20, EEffectType::Effect_Hit_Fire },
        { ESpellElement::Water, 20, EEffectType::Effect_Hit_Water },
        { ESpellElement::Lightning, 20, EEffectType::Effect_Hit_Thunder },
        { ESpellElement::None, 20, EEffectType::None },
    };
    const auto skill = MakeSkill();
    for (const Case& c : cases) {
        SkillContext context;
        context.SpellElement = c.element;
        context.SpellBaseAttack = c.spellAttack;
        // Element and spell attack reach the skill through the context, so each case needs its own
        // activation before damage is created.
        skill->Activate(Row({ 1.0f }), context, "");
        const DamageInfo info = skill->CreateDamageInfo(1234);
        EXPECT_EQ(info.Damage, 1234);
        EXPECT_EQ(info.DamageType, EDamageType::Magical);
        EXPECT_EQ(info.HitEffectType, c.effect);
        EXPECT_EQ(info.SpellElement, c.element);
        EXPECT_EQ(info.CriticalChance, 0.0f); // no stat calculator: no bonus of any kind
        EXPECT_EQ(info.BossDamageBonus, 0.0f);
        skill->Deactivate();
    }
}

TEST(HeroSkillUnlockUtility, UnlocksAtTheFirstRowAndAddsUpgradesOfTheRightLength)
{
    SpecData_HeroLevel table;
    // Skill 7 unlocks at level 5 although a later row says 10. Its upgrades come at levels 3 and
    // 6; the row at level 1 carries two parameters where the skill has three values, so it must be
    // skipped whole.
    table.ReplaceRows(table.ParseRows(R"([
        {"idx": 1, "HeroIdx": 20100, "UnlockLevel": 5, "SkillIdx": 7, "SkillType": "Unlock"},
        {"idx": 2, "HeroIdx": 20100, "UnlockLevel": 10, "SkillIdx": 7, "SkillType": "Unlock"},
        {"idx": 3, "HeroIdx": 20100, "UnlockLevel": 3, "SkillIdx": 7, "SkillType": "SkillUpgrade", "SkillParameter": [1, 2, 3]},
        {"idx": 4, "HeroIdx": 20100, "UnlockLevel": 6, "SkillIdx": 7, "SkillType": "SkillUpgrade", "SkillParameter": [10, 20, 30]},
        {"idx": 5, "HeroIdx": 20100, "UnlockLevel": 1, "SkillIdx": 7, "SkillType": "SkillUpgrade", "SkillParameter": [5, 5]}
    ])"));
    EXPECT_FALSE(HeroSkillUnlockUtility::IsSkillUnlocked(&table, 20100, 4, 7));
    EXPECT_TRUE(HeroSkillUnlockUtility::IsSkillUnlocked(&table, 20100, 5, 7));
    // Skill 8 has no unlock row, and a skill without one counts as unlocked from the start; so
    // does every skill asked about here without a table.
    EXPECT_TRUE(HeroSkillUnlockUtility::IsSkillUnlocked(&table, 20100, 1, 8));
    EXPECT_TRUE(HeroSkillUnlockUtility::IsSkillUnlocked(nullptr, 20100, 1, 7));

    struct Case {
        int level;
        std::vector<float> expected;
    };
    // Upgrades add up over the levels reached. At level 5 only the first applies: 0.5 + 1 = 1.5,
    // then 2 and 3. At level 6 both do: 0.5 + 1 + 10 = 11.5, then 22 and 33. At level 0 none does,
    // and the values stay as they were.
    for (const Case& c : { Case { 5, { 1.5f, 2, 3 } }, Case { 6, { 11.5f, 22, 33 } }, Case { 0, { 0.5f, 0, 0 } } }) {
        // The upgrade adds to the vector in place, so each case starts from fresh values.
        std::vector<float> values { 0.5f, 0, 0 };
        HeroSkillUnlockUtility::AddHeroLevelSkillUpgrade(&table, 20100, c.level, 7, &values);
        EXPECT_EQ(values, c.expected) << c.level;
    }
}

TEST(SpriteGauge, StretchesItsFillByTheShareItShows)
{
    Engine::TemplateLibrary::Add("test/Gauge", "test/Gauge.xml",
        R"(<Node with="SpriteGauge" fillTransform="#fill" maxFillScale="2"><Node id="fill" scale="1, 0.5, 1"/></Node>)");
    const auto root = Engine::SceneManager::ActiveScene().CreateRoot("root");
    const auto gauge = Engine::TemplateLibrary::Instantiate("test/Gauge", root.Get()).root;
    ASSERT_TRUE(gauge);
    const auto fill = gauge->FindChild("fill");
    struct Case {
        float current, max, x;
    };
    // The fill's x scale is the share times maxFillScale, with the share held between 0 and 1: 5
    // of 10 gives 0.5 * 2 = 1, and 20 of 10 stops at 2. A negative amount or a maximum of zero
    // gives 0. The y and z scales keep the template's 0.5 and 1.
    for (const Case& c : { Case { 5, 10, 1 }, Case { 20, 10, 2 }, Case { -1, 10, 0 }, Case { 5, 0, 0 } }) {
        gauge->GetComponent<SpriteGauge>()->SetGauge(c.current, c.max);
        EXPECT_EQ(fill->LocalScale(), glm::vec3(c.x, 0.5f, 1)) << c.current << " of " << c.max;
    }
    Engine::SceneManager::UnloadAll();
    Engine::TemplateLibrary::Clear();
}

TEST(HeroSkillDisplayUtility, HidesTheWaveGrowthSkillOnEvolvedHeroesOnly)
{
    HeroDefData base;
    HeroDefData evolved;
    // The parent index is the only difference between the two heroes, so it alone makes the filter
    // drop 100093.
    evolved.ParentIdx = 21800;
    const std::vector<int> skills { 100092, 100093, 100094 };
    EXPECT_EQ(HeroSkillDisplayUtility::FilterVisibleSkills(&base, skills), skills);
    EXPECT_EQ(HeroSkillDisplayUtility::FilterVisibleSkills(&evolved, skills), (std::vector<int> { 100092, 100094 }));
}

class SkillFactoryTest : public Testing::UnitSceneFixture {
protected:
    void SetUp() override
    {
        // Runs first because the lines below use the active scene and the fixture's Prefabs() and
        // Pool().
        UnitSceneFixture::SetUp();
        owner = Engine::SceneManager::ActiveScene().CreateRoot("owner");
        factory = Engine::New<SkillFactory>(Prefabs(), Pool(), Ref<IUnit>());
    }
    // Parent node for the projectiles that the template test instantiates.
    Ref<Engine::Node> owner;
    Engine::Owned<SkillFactory> factory;
};

TEST_F(SkillFactoryTest, AFailingSkinTemplateFallsBackToTheSkillsOwn)
{
    const auto skill = Finish(factory->CreateAsync(Row({ 100.0f }), SkillContext(), "battle/skills/NoSuchSkin"));
    ASSERT_TRUE(skill);
    EXPECT_TRUE(skill->IsActivated());
    EXPECT_TRUE(Engine::RefCast<FireBombSkill>(skill));
    EXPECT_EQ(skill->PoolKey(), "battle/skills/FireBomb");
    // Exactly one fallback message: the failed skin is reported, and the skill's own template then
    // loads without another.
    EXPECT_EQ(
        std::ranges::count_if(errors, [](const std::string& e) { return e.find("기본 스킬로 폴백") != e.npos; }), 1);

    skill->Deactivate();
    factory->Release(skill);
    // Release must give the instance back under the key it was finally built from, not under the
    // skin's key.
    EXPECT_EQ(pool->GetActiveCount("battle/skills/FireBomb"), 0);

    // Here the requested key is the row's own, so there is nothing left to fall back to: the
    // result is null and no fallback is announced.
    SkillData broken = Row({});
    broken.PrefabKey = "battle/skills/Missing";
    // Drops the first half's fallback message, which would otherwise be counted below.
    errors.clear();
    EXPECT_FALSE(Finish(factory->CreateAsync(broken, SkillContext(), "battle/skills/Missing")));
    EXPECT_EQ(std::ranges::count_if(errors, [](const std::string& e) { return e.find("폴백") != e.npos; }), 0);
}

TEST_F(SkillFactoryTest, AHeroPutsItsUltimatesFirstAndAnUltimateThatFiresHoldsBackTheRest)
{
    auto table = std::make_shared<SpecData_Skill>();
    table->ReplaceRows(table->ParseRows(R"([
        {"Idx": 1, "SkillIndex": 11, "PrefabKey": "battle/skills/FireBomb"},
        {"Idx": 2, "SkillIndex": 12, "Ultimate": true, "PrefabKey": "battle/skills/FireBomb"},
        {"Idx": 3, "SkillIndex": 13, "PrefabKey": "battle/skills/FireBomb"}
    ])"));
    struct Case {
        std::vector<int> skills;
        std::vector<int> order;
        int animation;
    };
    // Each case lists the hero's skills, the order the handler keeps them in, and the index
    // OnBasicAttack returns. Ultimates move to the front while the others keep their order, so 11,
    // 12, 13 becomes 12, 11, 13.
    const Case cases[] = {
        { { 11, 12, 13 }, { 12, 11, 13 }, 12 }, // the ultimate fires and blocks 11 and 13
        { { 11, 13 }, { 11, 13 }, 13 }, // the default and another fire: the other's animation
        { { 11 }, { 11 }, 11 }, // only the default fires
        { { 0, 99 }, {}, 0 }, // no rows: nothing takes the attack
    };
    for (const Case& c : cases) {
        const auto hero = Engine::SceneManager::ActiveScene().CreateRoot("hero");
        const auto handler = hero->AddComponent<HeroSkillHandler>();
        HeroDefData data;
        data.DefaultSkillIndex = 11;
        data.skillIndex = c.skills;
        handler->Initialize(
            Engine::New<SkillFactory>(Prefabs(), Pool(), Ref<IUnit>()), table, nullptr, data, {}, {}, 0, -1, 1, false);
        ASSERT_TRUE(TickUntil([&] { return handler->Skills().size() == c.order.size(); }));
        // The handler's skills arrive over several ticks. Where none is expected the wait above
        // ends at once, so two more ticks let a wrongly built skill show itself.
        Ticks(2);
        std::vector<int> order;
        for (const auto& skill : handler->Skills())
            order.push_back(skill->GetSkillData().SkillIndex);
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(handler->OnBasicAttack({}), c.animation);
        handler->Clear();
        EXPECT_TRUE(handler->Skills().empty());
    }
}

TEST_F(SkillFactoryTest, EverySpellSkillWithATemplateBuildsWithItsProjectile)
{
    const auto skills = specs->GetSpecData<SpecData_Skill>();
    ASSERT_TRUE(skills);
    int built = 0;
    for (int index = 100001; index <= 100018; ++index) {
        const auto row = skills->GetSkillData(index);
        ASSERT_TRUE(row) << index;
        // Rows that name no template under this folder have nothing to build and are passed over.
        if (!row->PrefabKey.starts_with("battle/skills/"))
            continue;
        for (const Engine::TemplateError& problem : Engine::TemplateLibrary::Check(row->PrefabKey))
            ADD_FAILURE() << problem.Text();
        const auto skill = Finish(factory->CreateAsync(*row, SkillContext(), ""));
        ASSERT_TRUE(skill) << row->PrefabKey;
        ++built;
        // Skills without a projectile still count as built; only the projectile checks are
        // skipped.
        if (row->ProjectileKey.empty())
            continue;
        for (const Engine::TemplateError& problem : Engine::TemplateLibrary::Check(row->ProjectileKey))
            ADD_FAILURE() << problem.Text();
        const auto shot = Engine::TemplateLibrary::Instantiate(row->ProjectileKey, owner.Get()).root;
        ASSERT_TRUE(shot) << row->ProjectileKey;
        EXPECT_TRUE(shot->GetComponent<ProjectileController>()) << row->ProjectileKey;
    }
    // Keeps the test from passing on nothing, should the rows' keys change so that the loop skips
    // them.
    EXPECT_GE(built, 5);
}

} // namespace
} // namespace Morvane::Template
