/*
 * Exercises one spell board slot on its own, built from its prefab with no battle behind it: tests
 * call the slot directly and read back node visibility, label text and fill amounts. Effect
 * requests go out over the effect channel, where a log keeps their types in order. The slot is set
 * up as Water at grade index 2, and the effect and tap tests rely on that pair. The leaf view for
 * locked copies is found inside the same prefab and driven by count alone.
 */
#include "HudFixture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/ui/battle/UI_SpellBoardLineView.h"
#include "game/ui/battle/UI_SpellBoardSlotView.h"
#include "game/ui/battle/UI_SpellGrantLeafView.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Engine::Ref;

class EffectLog final : public Engine::Object {
public:
    void Spawned(const EEffectType& type, const glm::vec3&, const Callback<void(Ref<IEffect>)>&)
    {
        types.push_back(type);
    }
    std::vector<EEffectType> types;
};

class SpellBoardSlotViewTest : public Testing::HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        root = Build("ui/battle/SpellBoardSlot");
        slot = root->GetComponent<UI_SpellBoardSlotView>();
        effects = Channel<EffectEventChannel>();
        log = Engine::New<EffectLog>();
        effects->OnSpawnEffect.Subscribe(log.Get(), &EffectLog::Spawned);
        // Grade index 2 is why the acquire effect is expected to be the Rare one further down.
        slot->Setup(ESpellElement::Water, 2);
        slot->InitializeEffect(effects);
    }

    Ref<Engine::Node> root;
    Ref<UI_SpellBoardSlotView> slot;
    Ref<EffectEventChannel> effects;
    Engine::Owned<EffectLog> log;
};

TEST_F(SpellBoardSlotViewTest, FocusSwapsThePlainCountForTheMergeMarks)
{
    slot->SetActive(3);
    EXPECT_TRUE(Shown(*root, "countText"));
    EXPECT_FALSE(Shown(*root, "mergeText"));
    EXPECT_FALSE(Shown(*root, "sellButton"));

    // As the checks bear out, the first flag says a merge is possible, the second that the grade
    // is the highest, and the third that the slot holds copies.
    slot->SetFocus(true, false, true);
    EXPECT_FALSE(Shown(*root, "countText"));
    EXPECT_TRUE(Shown(*root, "mergeCountText"));
    EXPECT_EQ(TextOf(*root, "mergeCountText"), "3");
    EXPECT_TRUE(Shown(*root, "mergeText"));
    EXPECT_TRUE(Shown(*root, "sellButton"));

    // A focused slot that cannot merge dims the merge text; the highest grade hides it.
    slot->SetFocus(false, false, true);
    EXPECT_TRUE(Shown(*root, "countText"));
    EXPECT_TRUE(Shown(*root, "mergeText"));
    const auto merge = Find(*root, "mergeText");
    EXPECT_FLOAT_EQ(
        merge->GetComponent<Engine::UI::Label>()->GetColor().a, UI_SpellBoardSlotView::MERGE_ALPHA_UNAVAILABLE);
    EXPECT_TRUE(Shown(*root, "mergeTag")); // the dimmed text still stands on its tag, clear of the icon's colours
    slot->SetFocus(false, true, true);
    EXPECT_FALSE(Shown(*root, "mergeText"));
    EXPECT_FALSE(Shown(*root, "mergeTag"));

    slot->ClearFocus();
    EXPECT_FALSE(Shown(*root, "sellButton"));
    EXPECT_FALSE(Shown(*root, "focusIndicatorImage"));
    EXPECT_TRUE(Shown(*root, "countText"));

    // An empty slot is focused for its card, with nothing to merge.
    slot->SetInactive();
    slot->SetFocus(false, false, false);
    EXPECT_TRUE(Shown(*root, "focusIndicatorImage"));
    EXPECT_FALSE(Shown(*root, "mergeText"));
    EXPECT_FALSE(Shown(*root, "mergeTag"));
    slot->SetActive(1); // a copy arrives while it is focused
    // The tag comes back without another SetFocus call, so the slot has to remember its focus and
    // refresh the merge marks when its count changes.
    EXPECT_TRUE(Shown(*root, "mergeTag"));
    slot->ClearFocus();

    slot->SetRecipeFocus(2, Engine::Color::White());
    EXPECT_EQ(TextOf(*root, "recipeCountText"), "2");
    EXPECT_TRUE(Shown(*root, "recipeFocusIndicatorImage"));
    slot->ClearRecipeFocus();
    EXPECT_FALSE(Shown(*root, "recipeCountText"));
}

TEST_F(SpellBoardSlotViewTest, TheFirstAcquireEffectPlaysOnlyFromNone)
{
    slot->SetActive(1);
    slot->SetActive(2);
    slot->SetInactive();
    // A count of 0 still ranks as holding none for the effect, so the 0 to 1 step that follows
    // plays First again, while the 1 to 2 step above played nothing. That gives two First entries,
    // then the two explicit plays.
    slot->SetActive(0); // locked copies only: active, nothing drawn
    slot->SetActive(1);
    slot->PlayAcquireEffect();
    slot->PlaySellEffect();
    EXPECT_EQ(log->types,
        (std::vector<EEffectType> { EEffectType::Effect_Spell_First, EEffectType::Effect_Spell_First,
            EEffectType::Effect_Spell_Rare, EEffectType::Effect_Spell_Sell }));
    EXPECT_TRUE(slot->IsActive());
}

TEST_F(SpellBoardSlotViewTest, TheCooldownRingRestartsEachCycleAndKeepsItsShareWhenRescaled)
{
    const auto fill = Find(*root, "cooldownFillImage")->GetComponent<Engine::UI::Image>();
    slot->StartCooldown(1.0f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1);
    // 15 ticks of 1/60 s are 0.25 s of the 1 s cycle, which leaves the ring at 0.75.
    Ticks(15, 1.0 / 60); // a quarter of a second of game time
    EXPECT_NEAR(fill->FillAmount(), 0.75f, 0.02f);
    // Rescaling keeps the share, not the seconds: 0.75 of the new 2 s is 1.5 s left. The tolerance
    // doubles along with the duration.
    slot->UpdateCooldownDuration(2.0f);
    EXPECT_NEAR(slot->CooldownRemaining(), 1.5f, 0.04f);
    slot->SetCooldownPaused(true);
    Ticks(30);
    EXPECT_NEAR(slot->CooldownRemaining(), 1.5f, 0.04f);
    slot->SetCooldownPaused(false);
    // 100 ticks are about 1.67 s, more than the 1.5 s left, so the ring passes zero once and
    // stands some 0.17 s into its next cycle.
    Ticks(100);
    EXPECT_TRUE(slot->IsCooldownActive()); // wrapped around into the next cycle
    EXPECT_GT(slot->CooldownRemaining(), 0);
    slot->StopCooldown();
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0);
}

TEST_F(SpellBoardSlotViewTest, BuffRequestsAreCountedAndNeverGoBelowNone)
{
    slot->SetSpellBuffEffectActive(true);
    slot->SetSpellBuffEffectActive(true);
    slot->SetSpellBuffEffectActive(false);
    EXPECT_TRUE(Shown(*root, "spellBuffEffect"));
    slot->SetSpellBuffEffectActive(false);
    // One release too many must leave the count at 0. Had it gone to -1, the single request below
    // would bring it back to 0 and show nothing.
    slot->SetSpellBuffEffectActive(false);
    EXPECT_FALSE(Shown(*root, "spellBuffEffect"));
    EXPECT_EQ(slot->SpellBuffRequestCount(), 0);
    slot->SetSpellBuffEffectActive(true);
    EXPECT_TRUE(Shown(*root, "spellBuffEffect"));
}

TEST_F(SpellBoardSlotViewTest, LockedCopiesShowAsTheLargestLeavesThatFit)
{
    const auto leaves = Find(*root, "spellGrantEffect");
    const auto view = leaves->GetComponent<UI_SpellGrantLeafView>();
    const auto spriteOf = [&](const char* leaf) -> std::string {
        const auto node = leaves->FindChild(leaf);
        // A dash means the leaf is switched off, whatever sprite it still carries.
        return node->IsActiveSelf() ? node->GetComponent<Engine::UI::Image>()->SpriteKey() : std::string("-");
    };
    struct Case {
        int count;
        std::array<std::string, 4> shown;
    };
    // The same view takes these counts in turn: 27 fills all four leaves, 6 must switch the last
    // two off again, and 100 must bring them back. 100 also shows the cap, since four rainbow
    // leaves are the most it can draw.
    const Case cases[] = {
        { 27, { "ui/battle/leaf_rainbow", "ui/battle/leaf_gold", "ui/battle/leaf_basic", "ui/battle/leaf_basic" } },
        { 6, { "ui/battle/leaf_silver", "ui/battle/leaf_basic", "-", "-" } },
        { 100,
            { "ui/battle/leaf_rainbow", "ui/battle/leaf_rainbow", "ui/battle/leaf_rainbow",
                "ui/battle/leaf_rainbow" } },
    };
    for (const Case& c : cases) {
        view->SetCount(c.count);
        EXPECT_TRUE(leaves->IsActiveSelf());
        EXPECT_EQ(spriteOf("leaf0"), c.shown[0]) << c.count;
        EXPECT_EQ(spriteOf("leaf1"), c.shown[1]) << c.count;
        EXPECT_EQ(spriteOf("leaf2"), c.shown[2]) << c.count;
        EXPECT_EQ(spriteOf("leaf3"), c.shown[3]) << c.count;
    }
    view->SetCount(0);
    EXPECT_FALSE(leaves->IsActiveSelf());
}

TEST_F(SpellBoardSlotViewTest, AButtonTapNamesTheSlotsElementAndGrade)
{
    // Declared ahead of the listener, which keeps a reference to it, so the vector is destroyed
    // after the listener.
    std::vector<std::pair<ESpellElement, int32_t>> taps;
    class Listener final : public Engine::Object {
    public:
        explicit Listener(std::vector<std::pair<ESpellElement, int32_t>>& out)
            : taps(out)
        {
        }
        void Tapped(const ESpellElement& element, const int32_t& grade) { taps.emplace_back(element, grade); }
        std::vector<std::pair<ESpellElement, int32_t>>& taps;
    };
    const auto listener = Engine::New<Listener>(taps);
    slot->OnSlotClicked.Subscribe(listener.Get(), &Listener::Tapped);
    // The click event itself carries no element or grade; the slot adds the pair it was given in
    // Setup.
    slot->SlotButton()->Clicked().Raise();
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], std::make_pair(ESpellElement::Water, 2));
}

} // namespace
} // namespace Morvane::Template
