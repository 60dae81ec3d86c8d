/*
 * Checks how season elements map to the backend's keys and to localization keys, then looks up
 * each element's season spell in the shipped tables.
 */
#include "game/backend/account/ElementalSeasonSpell.h"

#include "SourceDir.h"
#include "game/tables/SpecDataManager.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

TEST(ElementalSeasonSpellTest, ServerKeysAreExactAndOnlyTheThreeSeasonElementsHaveThem)
{
    for (const auto element : ElementalSeasonSpell::SeasonElements)
        EXPECT_EQ(ElementalSeasonSpell::FromServerKey(ElementalSeasonSpell::ToServerKey(element)), element);
    // Lightning is "electric" to the backend and "rock" in its localization key, so neither key
    // can be derived from the enum's name.
    EXPECT_EQ(ElementalSeasonSpell::FromServerKey("electric"), ESpellElement::Lightning);
    // Matching is case-sensitive. Unknown and empty keys give None, while the opposite direction
    // throws for None.
    EXPECT_EQ(ElementalSeasonSpell::FromServerKey("Fire"), ESpellElement::None);
    EXPECT_EQ(ElementalSeasonSpell::FromServerKey(""), ESpellElement::None);
    EXPECT_THROW(ElementalSeasonSpell::ToServerKey(ESpellElement::None), std::out_of_range);
    EXPECT_EQ(ElementalSeasonSpell::ToLocalizeKey(ESpellElement::Lightning), "spell_element_rock");
    EXPECT_EQ(ElementalSeasonSpell::ToLocalizeKey(ESpellElement::None), "");
}

TEST(ElementalSeasonSpellTest, ASeasonIsAboutItsElementsMythicSpell)
{
    // Reads the real tables from the source tree, so a table change that leaves a season element
    // without its Mythic spell fails here.
    const auto store = SpecDataManager::LoadBuiltIn(MorvaneSourceDir() / "content/tables");
    const auto spells = store->GetSpecData<SpecData_Spell>();
    ASSERT_TRUE(spells);
    for (const auto element : ElementalSeasonSpell::SeasonElements) {
        const auto spell = ElementalSeasonSpell::GetTargetSpell(*spells, element);
        ASSERT_TRUE(spell);
        EXPECT_EQ(spell->SpellGrade, ESpellGrade::Mythic);
        EXPECT_EQ(spell->SpellElement, element);
    }
    EXPECT_FALSE(ElementalSeasonSpell::GetTargetSpell(*spells, ESpellElement::None));
}

} // namespace
} // namespace Morvane::Template
