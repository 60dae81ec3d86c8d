/*
 * Follows texts from the dictionary up to what a label shows. The lower tests look up keys by
 * language, parse the shipped JSON and count change events; the upper ones go through
 * LocalizationService, GameText and LocalizedText, which depend on the dictionary's answers.
 * Setting, dictionary and service come from LocalizationStage and start in English. A language set
 * on the shared setting reaches the dictionary, labels and formatted texts without any further
 * call. Teardown order matters, because labels and the service locator both lead to objects the
 * stage owns.
 */
#include "SourceDir.h"
#include "engine/base/BaseFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "game/core/LocalizationStage.h"
#include "game/core/LoginLanguagePrefs.h"
#include "game/core/localize/GameText.h"
#include "game/core/localize/LocalizationDictionary.h"
#include "game/core/localize/LocalizationService.h"
#include "game/core/localize/LocalizationSetting.h"
#include "game/core/localize/LocalizedText.h"
#include "game/core/patterns/GlobalServiceLocator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

// Builds one dictionary row. A language left out of the list is absent, which the tests keep apart
// from one given as an empty string.
LocalizationData Entry(std::string key, std::vector<LocalizationData::LocalizationSet> texts)
{
    LocalizationData entry;
    entry.SetKey(std::move(key));
    entry.LanguageList = std::move(texts);
    return entry;
}

// Counts how often an event is raised. It needs no scene, so it is a plain engine object held by
// the test.
class Counter final : public Engine::Object {
public:
    void Count() { ++count; }
    int count = 0;
};

class LocalizationTest : public Engine::Testing::BaseFixture, protected Testing::LocalizationStage {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTexts();
    }
    // Undoes the setup from the outside in. The locator is cleared first so that nothing going
    // down later finds the service through it. Scenes are unloaded while the dictionary and
    // service still exist, since their labels and LocalizedText components read from them. The
    // base fixture goes last, as it came up first.
    void TearDown() override
    {
        GlobalServiceLocator::Instance().Clear();
        Engine::Testing::UnloadScenes();
        CloseTexts();
        BaseFixture::TearDown();
    }

    Engine::Ref<LocalizedText> MakeText(std::string key = {})
    {
        const auto node = Engine::SceneManager::ActiveScene().CreateRoot("label");
        node->AddComponent<Engine::UI::Label>();
        auto text = node->AddComponent<LocalizedText>();
        // Without a key the component is left as created, which the test for ready text relies on.
        if (!key.empty())
            text->SetKey(std::move(key));
        return text;
    }
};

TEST_F(LocalizationTest, LookupFollowsKeysLanguagesAndDuplicates)
{
    dictionary->AddLocalization(Entry("hello", { { ELocalization::En, "Hello" }, { ELocalization::Kr, "" } }));
    dictionary->AddLocalization(Entry("hello", { { ELocalization::En, "Second" } }));
    dictionary->AddLocalization(Entry("only_en", { { ELocalization::En, "English" } }));

    EXPECT_EQ(dictionary->GetText("hello"), "Hello");
    // The duplicate "hello" loses the lookup to the first entry but is still counted: two "hello"
    // and one "only_en" make 3.
    EXPECT_EQ(dictionary->GetCount(), 3);
    EXPECT_EQ(dictionary->GetText("HELLO"), "HELLO"); // case matters: a missing key shows itself
    EXPECT_EQ(dictionary->GetText("hello", ELocalization::Kr), ""); // an empty text stays empty
    // Three outcomes are kept apart: an unknown key answers the key itself, a known key lacking
    // the language answers nothing, and an empty text answers "".
    EXPECT_EQ(dictionary->GetText("only_en", ELocalization::Kr), std::nullopt); // no English fallback here

    dictionary->ReplaceAll(std::make_shared<LocalizationDictionary::EntryList>());
    // Replacing the list also drops the old lookups, so "hello" is now an unknown key and answers
    // itself.
    EXPECT_EQ(dictionary->GetText("hello"), "hello");
}

TEST_F(LocalizationTest, LanguageChangeAndReplacementRaiseOnce)
{
    auto counter = Engine::New<Counter>();
    dictionary->OnChangeLanguage.Subscribe(counter.Get(), &Counter::Count);
    // English is already the current language, so setting it again raises nothing.
    dictionary->SetLanguage(ELocalization::En);
    EXPECT_EQ(counter->count, 0);
    dictionary->SetLanguage(ELocalization::Kr);
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(dictionary->GetLanguage(), ELocalization::Kr);
    dictionary->ReplaceAll(std::make_shared<LocalizationDictionary::EntryList>());
    // Replacing the entries raises the language event too, although the language is still Korean
    // and the new list is empty. Clear, below, stays silent.
    EXPECT_EQ(counter->count, 2);
    dictionary->Clear();
    EXPECT_EQ(counter->count, 2);
}

TEST_F(LocalizationTest, ShippedTextFilesFillMissingLanguagesFromEnglish)
{
    // The fallback to English happens while parsing, not at lookup: "b" has no Korean, so the
    // parsed entry carries "Back" for it. "c" has no English to copy from, so its English stays
    // absent.
    const auto entries = LocalizationDictionary::ParseTextJson(
        R"({"a": {"en": "Attack", "ko": "공격"}, "b": {"en": "Back"}, "c": {"ko": "한국어만"}})");
    for (const auto& entry : entries)
        dictionary->AddLocalization(entry);
    EXPECT_EQ(dictionary->GetText("a", ELocalization::Kr), "공격");
    EXPECT_EQ(dictionary->GetText("b", ELocalization::Kr), "Back");
    EXPECT_EQ(dictionary->GetText("b", ELocalization::Th), "Back");
    EXPECT_EQ(dictionary->GetText("c", ELocalization::En), std::nullopt);
}

TEST_F(LocalizationTest, ShippedTextFolderLoadsWithoutErrors)
{
    const std::filesystem::path folder = MorvaneSourceDir() / "content" / "text";
    // Requiring a positive count keeps a wrong or empty folder from passing just because it gave
    // no errors.
    ASSERT_GT(dictionary->LoadTextFolder(folder), 0);
    EXPECT_TRUE(errors.empty());
    ASSERT_GT(dictionary->GetCount(), 0);
}

// A spell is 주문 in Korean wherever the game names one; 마법 stays only in the words for magic itself (magic
// stones, mages, magical damage and the magic-named items).
TEST(ShippedKoreanTextTest, SpellsAreNamedWithOneWord)
{
    const std::filesystem::path folder = MorvaneSourceDir() / "content" / "text";
    std::vector<std::string> mixed;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        // Reads each file whole and parses it without a dictionary, so no service or language
        // setting is involved.
        std::ifstream in(file.path());
        const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const auto& entry : LocalizationDictionary::ParseTextJson(json)) {
            const auto english = entry.GetText(ELocalization::En);
            const auto korean = entry.GetText(ELocalization::Kr);
            // Only entries with both texts can be compared. One that lacks Korean in the file
            // arrives with its English copied in, so it cannot contain the Korean word and passes.
            if (!english || !korean)
                continue;
            std::string lower = *english;
            // The unsigned char parameter matters: std::tolower is undefined for negative values,
            // which bytes of non-ASCII text can be.
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
            // Only English texts that say "spell" and never "magic" are judged, since the Korean
            // word for magic may be right in the others.
            if (lower.find("spell") == std::string::npos || lower.find("magic") != std::string::npos)
                continue;
            // The allowed words are cut out of a copy first, because both begin with the word
            // looked for. In "마법사 마법" the first word goes and the second is left to be reported.
            std::string rest = *korean;
            // Lengths and positions are in bytes, which works because the whole UTF-8 word is
            // searched and erased. The search starts again from the front after each cut until
            // none is left.
            for (const std::string word : { "마법석", "마법사" })
                for (auto at = rest.find(word); at != std::string::npos; at = rest.find(word))
                    rest.erase(at, word.size());
            if (rest.find("마법") != std::string::npos)
                mixed.push_back(entry.Key + ": " + *korean);
        }
    }
    EXPECT_TRUE(mixed.empty()) << ::testing::PrintToString(mixed);
}

TEST_F(LocalizationTest, ServiceRefusesMissingAssetsAndResolvesLabelKeys)
{
    // An empty reference in either place makes the constructor throw, so a service never runs with
    // half of what it needs.
    EXPECT_THROW(LocalizationService({}, Engine::Ref<LocalizationSetting>(setting)), std::invalid_argument);
    EXPECT_THROW(LocalizationService(Engine::Ref<LocalizationDictionary>(dictionary), {}), std::invalid_argument);

    dictionary->AddLocalization(
        Entry("common_confirm", { { ELocalization::En, "OK" }, { ELocalization::Kr, "확인" } }));
    const auto node = Engine::SceneManager::ActiveScene().CreateRoot("label");
    auto label = node->AddComponent<Engine::UI::Label>();
    // The leading "@" marks the rest as a key. The label keeps the raw text and shows its
    // translation.
    label->SetText("@common_confirm");
    EXPECT_EQ(label->ShownText(), "OK");
    // The label itself is not touched: changing the setting alone alters what it shows and also
    // moves the labels' default language to "ko".
    setting->SetLanguage(ELocalization::Kr);
    EXPECT_EQ(label->ShownText(), "확인");
    EXPECT_EQ(Engine::UI::Label::DefaultLanguage(), "ko");
    service->DestroyImmediate();
    // With the service gone nothing resolves keys, and the raw text appears again.
    EXPECT_EQ(label->ShownText(), "@common_confirm");
    // The default language belongs to the Label class, not to this label, and would carry over
    // into later tests.
    Engine::UI::Label::SetDefaultLanguage("en");
}

TEST_F(LocalizationTest, ATornDownServiceLeavesTheLabelTextsOfTheServiceAfterIt)
{
    dictionary->AddLocalization(Entry("common_confirm", { { ELocalization::En, "OK" } }));
    const auto node = Engine::SceneManager::ActiveScene().CreateRoot("label");
    auto label = node->AddComponent<Engine::UI::Label>();
    label->SetText("@common_confirm");
    ASSERT_EQ(label->ShownText(), "OK");

    // The game's next texts come up before the last ones go, as when the game starts again in the same process.
    Engine::Owned<LocalizationDictionary> next
        = Engine::New<LocalizationDictionary>(Engine::Ref<LocalizationSetting>(setting));
    next->Enable();
    next->AddLocalization(Entry("common_confirm", { { ELocalization::En, "Confirm" } }));
    Engine::Owned<LocalizationService> nextService = Engine::New<LocalizationService>(
        Engine::Ref<LocalizationDictionary>(next), Engine::Ref<LocalizationSetting>(setting));
    // The newest service takes over key lookup as soon as it is constructed, while the older one
    // is still alive.
    EXPECT_EQ(label->ShownText(), "Confirm");
    // The older service must withdraw only its own lookup. If it cleared whatever is installed,
    // the label would fall back to "@common_confirm" here.
    service->DestroyImmediate();
    EXPECT_EQ(label->ShownText(), "Confirm");
    nextService->DestroyImmediate();
    EXPECT_EQ(label->ShownText(), "@common_confirm");
    // Destroyed by hand, since CloseTexts knows only the stage's own dictionary.
    next->DestroyImmediate();
}

TEST_F(LocalizationTest, AKeyWithNoTextToShowAnswersTheCallersOwnText)
{
    dictionary->AddLocalization(Entry("both", { { ELocalization::En, "Both" }, { ELocalization::Kr, "둘" } }));
    dictionary->AddLocalization(Entry("korean_only", { { ELocalization::Kr, "한국어" } }));
    dictionary->AddLocalization(Entry("blank", { { ELocalization::En, "" }, { ELocalization::Kr, "" } }));
    const Engine::Ref<LocalizationDictionary> texts(dictionary);
    // Holds what Find should answer for a key in each language; no value means there is no text to
    // show.
    struct Case {
        std::string key;
        std::optional<std::string> english, korean;
    };
    const Case cases[] = {
        { "both", "Both", "둘" },
        { "korean_only", std::nullopt, "한국어" },
        { "missing", std::nullopt, std::nullopt },
        // An entry written empty is shown so.
        { "blank", "", "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameText::Find(texts, c.key, ELocalization::En), c.english) << c.key;
        EXPECT_EQ(GameText::Find(texts, c.key, ELocalization::Kr), c.korean) << c.key;
        setting->SetLanguage(ELocalization::Kr);
        // This form of Or takes the registered service and the current language, hence the switch
        // to Korean. For "korean_only" it gives the Korean text, for "missing" the "-". For
        // "blank" the empty text counts as a value, so the fallback is not used.
        EXPECT_EQ(GameText::Or(c.key, "-"), c.korean.value_or("-")) << c.key;
        // Back to English for the form below, which is given the dictionary directly, and for the
        // next row.
        setting->SetLanguage(ELocalization::En);
        EXPECT_EQ(GameText::Or(texts, c.key, "-"), c.english.value_or("-")) << c.key;
    }
    // An empty dictionary reference gives the caller's text instead of failing.
    EXPECT_EQ(GameText::Or({}, "both", "-"), "-");
    GlobalServiceLocator::Instance().Clear();
    // With no service registered, Find answers nothing and Or its fallback, so both may be called
    // before the texts are up.
    EXPECT_EQ(GameText::Find("both"), std::nullopt);
    EXPECT_EQ(GameText::Or("both", "-"), "-");
}

TEST_F(LocalizationTest, ParametersAreReplacedInOrder)
{
    dictionary->AddLocalization(Entry("vs", { { ELocalization::En, "{0} vs {1}" } }));
    dictionary->AddLocalization(Entry("far", { { ELocalization::En, "<{100}>" } }));
    dictionary->AddLocalization(Entry("name", { { ELocalization::En, "Mage" } }));
    dictionary->AddLocalization(Entry("hi", { { ELocalization::En, "Hi {0}" } }));
    auto text = MakeText("vs");
    EXPECT_EQ(text->GetText(), "{0} vs {1}");
    text->SetParameter("A{1}", "B");
    // Placeholders are filled one after another over the whole text. {0} first gives "A{1} vs
    // {1}", then {1} becomes B everywhere, including inside the first parameter: "AB vs B".
    EXPECT_EQ(text->GetText(), "AB vs B");

    std::vector<std::string> many(101, "x");
    // Index 100 is the last of 101 parameters. The value "far" is also a key, yet it appears as
    // written, because plain parameters are not looked up.
    many[100] = "far";
    text->SetKey("far");
    text->SetParameter(many);
    EXPECT_EQ(text->GetText(), "<far>");

    text->SetKey("hi");
    text->SetLocalizedParameter("name");
    EXPECT_EQ(text->GetText(), "Hi Mage");
    // A localized parameter with an unknown key shows the key, as the dictionary does.
    text->SetLocalizedParameter("no_such_key");
    EXPECT_EQ(text->GetText(), "Hi no_such_key");
}

TEST_F(LocalizationTest, ReadyTextKeepsParametersForTheNextKey)
{
    dictionary->AddLocalization(Entry("hi", { { ELocalization::En, "Hi {0}" }, { ELocalization::Kr, "안녕 {0}" } }));
    auto text = MakeText();
    text->SetText("ready");
    // The ready text has no place for the parameter, but it is kept and fills "Hi {0}" once a key
    // is set.
    text->SetParameter("Mia");
    EXPECT_EQ(text->GetText(), "ready");
    text->SetKey("hi");
    EXPECT_EQ(text->GetText(), "Hi Mia");

    setting->SetLanguage(ELocalization::Kr);
    // A language change formats the text anew with the parameter kept from before.
    EXPECT_EQ(text->GetText(), "안녕 Mia");
    text->NodeRef()->SetActive(false);
    setting->SetLanguage(ELocalization::En);
    EXPECT_EQ(text->GetText(), "안녕 Mia"); // a disabled label catches up when enabled
    text->NodeRef()->SetActive(true);
    EXPECT_EQ(text->GetText(), "Hi Mia");
}

TEST(LoginLanguagePrefsTest, ServerCodesRoundTripExactly)
{
    // Every value from 1 to 12 needs a code, and two languages must not share one: parsing a
    // shared code could give back only one of them.
    for (int value = 1; value <= 12; ++value) {
        const auto language = static_cast<ELocalization>(value);
        const auto code = LoginLanguagePrefs::ToServerCode(language);
        ASSERT_TRUE(code);
        EXPECT_EQ(LoginLanguagePrefs::TryParseServerCode(*code), language);
    }
    EXPECT_EQ(LoginLanguagePrefs::ToServerCode(ELocalization::None), std::nullopt);
    EXPECT_EQ(LoginLanguagePrefs::TryParseServerCode("zh-CN"), ELocalization::Cn);
    // Codes are compared with case, so a differently written code is refused rather than guessed.
    EXPECT_EQ(LoginLanguagePrefs::TryParseServerCode("ZH-CN"), std::nullopt);
}

} // namespace
} // namespace Morvane::Template
