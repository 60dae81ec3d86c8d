#include "HudFixture.h"
#include "SourceDir.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localize/LocalizedText.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Template::Testing {
namespace {

class BattleToastsTest : public HudFixture { };

/// The notices a battle shows over the HUD, a hero or a rare spell summoned, a duel's ban list and one lane's curse on
/// another, sit between the HUD's two columns of buttons on a phone's window, a 3:4 one and a tall phone, so that the
/// missions, chat, emotes, settings and leave buttons stay in sight while they show; their texts, the longest in
/// English and Korean, stay inside their banners. A summon's title keeps clear of the banner's drawn border and of the
/// portrait's frame beside it: the longest names ran onto both.
TEST_F(BattleToastsTest, TheToastsLeaveTheHudButtonsClear)
{
    const Engine::Ref<Engine::Node> hud = BuildAsRoot("ui/battle/BattleHud");
    ASSERT_TRUE(hud);
    // The toast manager's layer: over the whole window.
    const Engine::Ref<Engine::Node> layer = canvas->GetNode().CreateChild("toasts");
    Engine::UI::RectTransform::Ensure(*layer)->Stretch({ 0, 0 }, { 0, 0 });
    struct Case {
        const char* toast;
        const char* label;
        const char* param; // the longest name the label takes, as a localised key
        const char* portrait = nullptr; // the picture whose frame stands left of the label, if any
    };
    const std::vector<Case> cases {
        { "toasts/Toast_HeroSummon", "titleText", "hero_name_20301", "heroIcon" },
        { "toasts/Toast_SpellSummon_Epic", "titleText", "spell_grade_epic", "spellIcon" },
        { "toasts/Toast_SpellSummon_Legendary", "titleText", "spell_grade_legendary", "spellIcon" },
        { "toasts/Toast_SpellSummon_Mythic", "titleText", "spell_grade_mythic", "spellIcon" },
        { "toasts/Toast_SpellSummon_Legendary_Coop", "titleText", "spell_grade_legendary", "spellIcon" },
        { "toasts/Toast_BanList", nullptr, nullptr },
        { "toasts/Toast_PvPAttack", "useDebuffText", "pvp_action_extra_enemy" },
        { "toasts/Toast_PvPAttack", "useDebuffText", "pvp_action_hero_random" },
    };
    for (const Case& c : cases) {
        const Engine::Ref<Engine::Node> toast = Engine::TemplateLibrary::Instantiate(c.toast, layer.Get()).root;
        ASSERT_TRUE(toast) << c.toast;
        for (const ELocalization language : { ELocalization::En, ELocalization::Kr }) {
            setting->SetLanguage(language);
            if (c.label)
                Find(*toast, c.label)->GetComponent<LocalizedText>()->SetLocalizedParameter(c.param);
            for (const auto [width, height] : PhoneWindows) {
                ShowIn(width, height);
                const std::string where = std::string(c.toast) + " at " + WindowIn(width, height, language);
                ExpectSideButtonsClearOf(ScreenRectOf(*toast, "banner"), *hud, where);
                if (!c.label)
                    continue;
                const auto label = Find(*toast, c.label)->GetComponent<Engine::UI::Label>();
                const auto layout = label->LayoutInfo();
                const float boxWidth = label->GetNode().GetComponent<Engine::UI::RectTransform>()->GetRect().width;
                // The width the text takes at the size it is drawn (smaller when shrunk to fit): its widest line
                // when it wraps, else the line unwrapped.
                const Engine::TextSettings settings = label->Settings();
                const float needed = settings.Wrap
                    ? layout->Width
                    : label->PreferredSizeWithin(0).x * layout->FontSize / label->FontSize();
                EXPECT_TRUE(layout->Fits && needed <= boxWidth + 0.5f && layout->FontSize >= settings.MinSize)
                    << label->ShownText() << " takes " << needed << " of " << boxWidth << " at " << layout->FontSize
                    << ", " << where;
                if (!c.portrait)
                    continue;
                // In the banner's own units: its drawn border is 8 wide, and a letter's outline wants a few more.
                constexpr float BorderAndAir = 22, AirBesideTheFrame = 8;
                const Engine::Rect banner = ScreenRectOf(*toast, "banner");
                const float unit
                    = banner.width / Find(*toast, "banner")->GetComponent<Engine::UI::RectTransform>()->GetRect().width;
                const Engine::Rect title = ScreenRectOf(*toast, c.label);
                const Engine::Rect frame
                    = Find(*toast, c.portrait)->Parent()->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
                EXPECT_LE(title.Right(), banner.Right() - BorderAndAir * unit) << "on the border, " << where;
                EXPECT_GE(title.Left(), frame.Right() + AirBesideTheFrame * unit) << "on the frame, " << where;
            }
        }
        toast->Destroy();
    }
}

/// A curse's notice keeps its three texts, the attacker's and the defender's names under their portraits and the curse
/// between them, inside the banner's drawn border in both languages and on every window: their feet stood on the
/// border's lower stroke.
TEST_F(BattleToastsTest, ACursesNamesAndWordsStandInsideItsBannersBorder)
{
    const Engine::Ref<Engine::Node> layer = canvas->GetNode().CreateChild("toasts");
    Engine::UI::RectTransform::Ensure(*layer)->Stretch({ 0, 0 }, { 0, 0 });
    const Engine::Ref<Engine::Node> toast
        = Engine::TemplateLibrary::Instantiate("toasts/Toast_PvPAttack", layer.Get()).root;
    ASSERT_TRUE(toast);
    Find(*toast, "attackerNameText")->GetComponent<Engine::UI::Label>()->SetText("Marrow Finch");
    Find(*toast, "defenderNameText")->GetComponent<Engine::UI::Label>()->SetText("Playere7fd");
    Find(*toast, "useDebuffText")->GetComponent<LocalizedText>()->SetLocalizedParameter("pvp_action_extra_enemy");
    // In the banner's own units: the plate's stroke ends 11 in from its edge.
    constexpr float Border = 11;
    ForEachLanguageAndWindow([&](const ELocalization, const int, const int, const std::string& where) {
        const Engine::Rect banner = ScreenRectOf(*toast, "banner");
        const float unit
            = banner.width / Find(*toast, "banner")->GetComponent<Engine::UI::RectTransform>()->GetRect().width;
        for (const char* name : { "attackerNameText", "defenderNameText", "useDebuffText" }) {
            const auto label = Find(*toast, name)->GetComponent<Engine::UI::Label>();
            const auto transform = label->GetNode().GetComponent<Engine::UI::RectTransform>();
            const auto layout = label->LayoutInfo();
            const Engine::Rect box = transform->ScreenRect();
            const float scale = box.height / transform->GetRect().height;
            const float foot = box.Top() - (layout->Y + layout->Height) * scale;
            EXPECT_GE(foot, banner.Bottom() + Border * unit) << name << " on the border, " << where;
        }
    });
    toast->Destroy();
}

/// A summon's banner, the player's own or the partner's, stands under the co-op top bar, clear of the wave, the lives
/// and the damage share under them, in both languages and on every window: the player's own stood over the share's
/// bar for its seconds.
TEST_F(BattleToastsTest, TheSummonBannersKeepClearOfTheDamageShare)
{
    const Engine::Ref<Engine::Node> hud = BuildAsRoot("ui/battle/BattleHud");
    ASSERT_TRUE(hud);
    const Engine::Ref<Engine::Node> layer = canvas->GetNode().CreateChild("toasts");
    Engine::UI::RectTransform::Ensure(*layer)->Stretch({ 0, 0 }, { 0, 0 });
    EachToastInEveryWindow(*layer,
        { "toasts/Toast_HeroSummon", "toasts/Toast_SpellSummon_Epic", "toasts/Toast_SpellSummon_Legendary",
            "toasts/Toast_SpellSummon_Mythic", "toasts/Toast_SpellSummon_Legendary_Coop" },
        [&](const char* name, const Engine::Node& toast, ELocalization language, int width, int height) {
            const Engine::Rect placed = PlacedClearOfTheMarks(ScreenRectOf(toast, "banner"), height);
            for (const char* kept : { "wavePanel", "lifePanel", "dealShareSlider" })
                EXPECT_FALSE(Overlap(placed, ScreenRectOf(*hud, kept)))
                    << name << " over " << kept << " at " << WindowIn(width, height, language);
        });
}

/// A refusal (not enough coins, a full board) stands in the top bar, over the lives, clear of the corners' cards and
/// buttons, in co-op and in a duel, whose settings and leave buttons stand in the top bar: in the middle of the screen
/// it hid the field's path. Its longest battle texts fit it in both languages.
TEST_F(BattleToastsTest, ARefusalStandsInTheTopBarAboveTheField)
{
    const Engine::Ref<Engine::Node> coop = BuildAsRoot("ui/battle/BattleHud");
    const Engine::Ref<Engine::Node> duel = BuildAsRoot("battle/scenes/Dungeon - PvP");
    ASSERT_TRUE(coop && duel);
    const Engine::Ref<Engine::Node> layer = canvas->GetNode().CreateChild("toasts");
    Engine::UI::RectTransform::Ensure(*layer)->Stretch({ 0, 0 }, { 0, 0 });
    for (const char* name : { "toasts/Toast_Negative", "toasts/Toast_Negative_NoneTouch" }) {
        const Engine::Ref<Engine::Node> toast = Engine::TemplateLibrary::Instantiate(name, layer.Get()).root;
        ASSERT_TRUE(toast) << name;
        for (const ELocalization language : { ELocalization::En, ELocalization::Kr }) {
            setting->SetLanguage(language);
            for (const char* key : { "toast_max_spell_count", "toast_field_full", "toast_not_enough_currency" }) {
                Find(*toast, "toastMsg")->GetComponent<LocalizedText>()->SetKey(key);
                for (const auto [width, height] : PhoneWindows) {
                    ShowIn(width, height);
                    const std::string where
                        = std::string(name) + " with " + key + " at " + WindowIn(width, height, language);
                    const Engine::Rect banner = ScreenRectOf(*toast, "banner");
                    ExpectSideButtonsClearOf(banner, *coop, where);
                    ExpectSideButtonsClearOf(banner, *duel, where);
                    for (const auto& hud : { coop, duel })
                        for (const char* card : { "myProfile", "partnerProfile" })
                            EXPECT_FALSE(Overlap(banner, ScreenRectOf(*hud, card))) << card << ", " << where;
                    EXPECT_GE(banner.Bottom(), ScreenRectOf(*coop, "topHud").Bottom()) << where;
                    const auto layout = Find(*toast, "toastMsg")->GetComponent<Engine::UI::Label>()->LayoutInfo();
                    EXPECT_TRUE(layout && layout->Fits) << where;
                }
            }
        }
        toast->Destroy();
    }
}

/// What the partner's card and a notice tell of a partner whose game dropped out fits, in both languages: each notice
/// in the plain banner, the card's "away" and "bot" within the card at their size.
TEST_F(BattleToastsTest, ThePartnersAbsenceFitsItsNoticesAndCard)
{
    const Engine::Ref<Engine::Node> hud = BuildAsRoot("ui/battle/BattleHud");
    ASSERT_TRUE(hud);
    const Engine::Ref<Engine::Node> card = Find(*hud, "partnerProfile");
    for (const char* mark : { "partnerAwayMark", "partnerAwayText", "partnerBotText" })
        Find(*card, mark)->SetActive(true);
    const Engine::Ref<Engine::Node> layer = canvas->GetNode().CreateChild("toasts");
    Engine::UI::RectTransform::Ensure(*layer)->Stretch({ 0, 0 }, { 0, 0 });
    const Engine::Ref<Engine::Node> toast
        = Engine::TemplateLibrary::Instantiate("toasts/Toast_Default", layer.Get()).root;
    ASSERT_TRUE(toast);
    ForEachLanguageAndWindow([&](const ELocalization, const int, const int, const std::string& where) {
        for (const char* key : { "toast_partner_away", "toast_partner_bot", "toast_partner_back" }) {
            Find(*toast, "toastMsg")->GetComponent<LocalizedText>()->SetKey(key);
            Find(*toast, "toastMsg")->GetComponent<LocalizedText>()->SetParameter("30"); // the bot's grace
            Tick();
            const auto layout = Find(*toast, "toastMsg")->GetComponent<Engine::UI::Label>()->LayoutInfo();
            EXPECT_TRUE(layout && layout->Fits) << key << " at " << where;
        }
        for (const char* mark : { "partnerAwayText", "partnerBotText" }) {
            const auto label = Find(*card, mark)->GetComponent<Engine::UI::Label>();
            const auto layout = label->LayoutInfo();
            EXPECT_TRUE(layout && layout->Fits && layout->FontSize == label->FontSize())
                << label->ShownText() << " at " << where;
            const Engine::Rect rect = ScreenRectOf(*card, mark);
            const Engine::Rect frame = card->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
            EXPECT_TRUE(rect.Left() >= frame.Left() && rect.Right() <= frame.Right()) << mark << " at " << where;
        }
    });
    toast->Destroy();
}

/// A duel's ban list names each banned hero under its portrait at the list's size, whole, in both languages: the
/// longest names ("Grand Trick Ghost", "Thunderfleece") shrank far below their neighbours' in a slot as narrow as the
/// portrait. Three heroes are banned at most, and their slots stay inside the banner.
TEST_F(BattleToastsTest, TheBanListShowsEveryHerosNameWholeAtItsSize)
{
    std::vector<std::string> keys;
    const nlohmann::json heroTexts
        = nlohmann::json::parse(std::ifstream(MorvaneSourceDir() / "content" / "text" / "heroes.json"));
    for (const auto& entry : heroTexts.items())
        if (entry.key().starts_with("hero_name_"))
            keys.push_back(entry.key());
    ASSERT_GT(keys.size(), 20u);

    const Engine::Ref<Engine::Node> layer = canvas->GetNode().CreateChild("toasts");
    Engine::UI::RectTransform::Ensure(*layer)->Stretch({ 0, 0 }, { 0, 0 });
    const Engine::Ref<Engine::Node> toast
        = Engine::TemplateLibrary::Instantiate("toasts/Toast_BanList", layer.Get()).root;
    ASSERT_TRUE(toast);
    std::vector<Engine::Ref<Engine::Node>> slots;
    for (int i = 0; i < 3; ++i)
        slots.push_back(
            Engine::TemplateLibrary::Instantiate("ui/toolkit/BanHeroSlot", Find(*toast, "slotContainer").Get()).root);
    ForEachLanguageAndWindow([&](const ELocalization language, const int width, const int height, const std::string&) {
        const Engine::Rect banner = ScreenRectOf(*toast, "banner");
        for (size_t first = 0; first < keys.size(); first += slots.size()) {
            for (size_t i = 0; i < slots.size(); ++i)
                Find(*slots[i], "nameText")->GetComponent<LocalizedText>()->SetKey(keys[(first + i) % keys.size()]);
            Ticks(2);
            for (size_t i = 0; i < slots.size(); ++i) {
                const std::string where = keys[(first + i) % keys.size()] + " at " + WindowIn(width, height, language);
                const auto label = Find(*slots[i], "nameText")->GetComponent<Engine::UI::Label>();
                const auto layout = label->LayoutInfo();
                EXPECT_TRUE(layout->Fits) << where;
                EXPECT_FLOAT_EQ(layout->FontSize, label->FontSize()) << label->ShownText() << ", " << where;
                EXPECT_GE(label->FontSize(), 28.0f) << where;
                const Engine::Rect rect = ScreenRectOf(*slots[i], "nameText");
                EXPECT_TRUE(rect.Left() >= banner.Left() && rect.Right() <= banner.Right()) << where;
                EXPECT_TRUE(rect.Bottom() >= banner.Bottom() && rect.Top() <= banner.Top()) << where;
            }
        }
    });
    toast->Destroy();
}

} // namespace
} // namespace Morvane::Template::Testing
