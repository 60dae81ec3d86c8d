/*
 * Checks the spell, awakening, relic and trait models of a player, above all what a read leaves
 * behind, since they differ in it. A spell read stores nothing, an awakening read stores and saves
 * a record, a relic read creates one unless it is a peek, and a trait slot appears only through
 * the creating getter, unsaved. Each test subscribes before it changes anything and takes the
 * events once near its end, so their order across the calls is checked too.
 */
#include "game/player/ModelTesting.h"
#include "game/player/spell/UserRelicModel.h"
#include "game/player/spell/UserSpellAwakeningModel.h"
#include "game/player/spell/UserSpellModel.h"
#include "game/player/spell/UserTraitModel.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Strings = std::vector<std::string>;

using SpellModelsTest = Testing::PlayerModelTest;

TEST_F(SpellModelsTest, ASpellIsOwnedWithACardOrAboveLevelOneAndReadsCreateNothing)
{
    auto spells = Make<UserSpellModel>();
    events.Watch(spells->OnSpellLevelChanged, "Level");
    events.Watch(spells->OnSpellCardCountChanged, "Cards");
    EXPECT_EQ(spells->GetSpellLevel(100001), 1);
    EXPECT_FALSE(spells->FindSpellData(100001));
    spells->AddSpellLevel(100001, 1); // from the level a missing spell reads as
    spells->AddSpell(100002);
    spells->AddCardCount(100003, 1);
    // Level 1 over level 1 still raises Level(100003), whereas AddSpell above raised neither
    // watched event.
    spells->SetSpellLevel(100003, 1);
    EXPECT_EQ(spells->GetSpellLevel(100001), 2);
    // 100001 is owned by its level 2 without a card and 100003 by its card at level 1. 100002 has
    // a record but neither, so it turns up only among the collected levels.
    EXPECT_EQ(spells->GetOwnedSpells(), (std::vector<int> { 100001, 100003 }));
    EXPECT_EQ(events.Take(), (Strings { "Level(100001)", "Cards(100003)", "Level(100003)" }));
    std::vector<int> indices, levels;
    spells->CollectSpellLevels(indices, levels);
    EXPECT_EQ(indices, (std::vector<int> { 100001, 100002, 100003 }));
    EXPECT_EQ(levels, (std::vector<int> { 2, 1, 1 }));
    EXPECT_EQ(spells->ToString(),
        R"([{"_spellIndex":100001,"_spellLevel":2,"_cardCount":0},{"_spellIndex":100002,"_spellLevel":1,)"
        R"("_cardCount":0},{"_spellIndex":100003,"_spellLevel":1,"_cardCount":1}])");
}

TEST_F(SpellModelsTest, AnAwakeningReadCreatesASavedRecordAndResettingNothingSavesNothing)
{
    auto awakening = Make<UserSpellAwakeningModel>();
    events.Watch(awakening->OnAwakeningLevelChanged, "Level");
    int version = awakening->ChangeVersion();
    EXPECT_EQ(awakening->GetLevel(EAwakeningType::BType), 0);
    EXPECT_EQ(awakening->ChangeVersion(), version + 1);
    EXPECT_EQ(awakening->ToString(), R"([{"_awakeningType":2,"_level":0}])");
    version = awakening->ChangeVersion();
    // The one record, made by the read above, is at level 0 already.
    awakening->ResetAllLevels();
    EXPECT_EQ(awakening->ChangeVersion(), version);

    awakening->AddLevel(EAwakeningType::DType, 2);
    awakening->SetLevel(EAwakeningType::AType, 1);
    EXPECT_EQ(awakening->GetTotalCount(), 3);
    std::vector<int> types, levels;
    awakening->CollectAwakeningLevels(types, levels);
    // The order is that in which the records were made, DType before AType. BType came first of
    // all but is left out at level 0.
    EXPECT_EQ(types, (std::vector<int> { 4, 1 }));
    EXPECT_EQ(levels, (std::vector<int> { 2, 1 }));
    version = awakening->ChangeVersion();
    awakening->ResetAllLevels();
    EXPECT_EQ(awakening->ChangeVersion(), version + 1);
    // The first pair comes from AddLevel and SetLevel, the second from the reset, which raises one
    // event for each type above 0 yet moves the version by one in all.
    EXPECT_EQ(events.Take(), (Strings { "Level(4)", "Level(1)", "Level(4)", "Level(1)" }));
    EXPECT_EQ(awakening->GetTotalCount(), 0);
}

TEST_F(SpellModelsTest, ARelicReadCreatesItsRecordPeekDoesNotAndUnlockMarksItNewFirst)
{
    auto relics = Make<UserRelicModel>();
    events.Watch(relics->OnRelicLevelChanged, "Level");
    events.Watch(relics->OnRelicNewMarkChanged, "New");
    EXPECT_EQ(relics->PeekLevel(5), 0);
    EXPECT_FALSE(relics->HasRelic(5));
    // Answers false and creates the record all the same, as the next two checks show.
    EXPECT_FALSE(relics->IsUnlock(5));
    EXPECT_TRUE(relics->HasRelic(5));
    EXPECT_EQ(relics->ToString(), R"([{"_relicIdx":5,"_level":0,"_cardCount":0,"_isNewAcquired":false}])");

    // Raises New(5) before Level(5). Marking it seen raises New(5) again, the second unlock
    // nothing, and AddLevel on relic 6 raises a level event without a new mark.
    relics->UnlockRelic(5);
    relics->MarkNewAcquiredSeen(5);
    relics->UnlockRelic(5); // owned: the mark stays as it is
    EXPECT_FALSE(relics->IsNewAcquired(5));
    relics->AddLevel(6, 3);
    relics->AddCardCount(7, 2); // a card alone owns nothing
    EXPECT_EQ(events.Take(), (Strings { "New(5)", "Level(5)", "New(5)", "Level(6)" }));
    std::vector<int> indices, levels;
    relics->CollectRelicLevels(indices, levels);
    // Relic 7 has cards but level 0, so it is left out, and the sum is 1 + 3.
    EXPECT_EQ(indices, (std::vector<int> { 5, 6 }));
    EXPECT_EQ(levels, (std::vector<int> { 1, 3 }));
    EXPECT_EQ(relics->GetOwnedRelicLevelSum(), 4);
}

TEST_F(SpellModelsTest, TraitSlotsRepairOlderDocumentsAndResetAllRaisesOnceForEveryHero)
{
    auto traits = Make<UserTraitModel>();
    events.Watch(traits->OnTraitChanged, "Trait");
    events.Watch(traits->OnSlotLockChanged, "Lock");
    traits->FromString(R"([{"_heroIdx":20200,"_slotIndex":0,"_traitIdx":31},{"_heroIdx":20200,"_slotIndex":1}])");
    traits->OnDataLoaded();
    const int version = traits->ChangeVersion();
    // The loaded text has neither _hasTrait nor _slotLevel. The slot with a _traitIdx comes out as
    // having a trait, the one without as empty at level 1.
    EXPECT_TRUE(traits->GetSlot(20200, 0)->_hasTrait);
    EXPECT_EQ(traits->GetSlot(20200, 1)->_slotLevel, 1);
    EXPECT_FALSE(traits->GetSlot(20200, 1)->_hasTrait);
    EXPECT_FALSE(traits->GetSlot(20200, 2));
    EXPECT_EQ(traits->GetOrCreateSlot(20300, 2)._slotLevel, 1);
    EXPECT_EQ(traits->ChangeVersion(), version); // the repair and a creation save nothing

    traits->SetTrait(20300, 2, 44);
    traits->SetLocked(20200, 1, true);
    traits->AddBonusCount(20200, 1);
    traits->AddBonusCount(20200, 1);
    EXPECT_EQ(traits->GetLockedCount(20200), 1);
    EXPECT_EQ(traits->GetSlots(20200).at(1)._bonusCount, 2);
    traits->ResetBonusCount(20200, 1);
    EXPECT_EQ(traits->GetSlots(20200).at(1)._bonusCount, 0);
    std::vector<int> heroes, slots, traitIndices, levels;
    traits->CollectTraits(heroes, slots, traitIndices, levels);
    // Slots without a trait are skipped: 20200 appears once, for slot 0, though its slot 1 is
    // locked.
    EXPECT_EQ(heroes, (std::vector<int> { 20200, 20300 }));
    EXPECT_EQ(traitIndices, (std::vector<int> { 31, 44 }));

    traits->ResetAll();
    // A listener must take (-1,-1) as a change of all slots of all heroes: no event names the
    // slots that went, and the locked one raises no Lock.
    EXPECT_EQ(events.Take(), (Strings { "Trait(20300,2)", "Lock(20200,1)", "Trait(-1,-1)" }));
    EXPECT_EQ(traits->ToString(), "[]");
}

} // namespace
} // namespace Morvane::Template
