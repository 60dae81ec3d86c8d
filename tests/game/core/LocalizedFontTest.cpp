/*
 * Checks how fonts and outline materials are found, loaded, shared and put on labels as the
 * language changes. Most tests run against a small content folder written by the fixture; one
 * loads the shipped content. Loads finish on worker threads and are taken up in later frames, so a
 * test asks first, runs frames, and then reads the results. LocalizedFontManager has to be
 * initialised with the addressable service before it loads anything, and labels use it only once
 * it is registered with the global services.
 */
#include "SourceDir.h"
#include "engine/base/BaseFixture.h"
#include "engine/base/Worker.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/FontAsset.h"
#include "engine/ui/Label.h"
#include "game/core/GameEventHub.h"
#include "game/core/LocalizationStage.h"
#include "game/core/localize/LocalizedFontManager.h"
#include "game/core/localize/LocalizedText.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/AddressableManager.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace Morvane::Template {
namespace {


class LocalizedFontTest : public Engine::Testing::BaseFixture, protected Testing::LocalizationStage {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        // The process id keeps test processes running side by side out of each other's folder; the
        // removal below clears what an earlier process with the same id may have left.
        root = std::filesystem::temp_directory_path() / ("fonts-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "fonts");
        const LocalizedFontKeyResolver keys;
        // Only three languages get files, so any language with another font key, such as Th,
        // stands for a missing font.
        for (ELocalization language : { ELocalization::Kr, ELocalization::En, ELocalization::Ja }) {
            // The family name is built from the key, so a test can tell from a label's style which
            // file it came from. The font's own material has outline width 0 and the separate one
            // below has 1, which tells the two apart.
            Write(keys.GetFontKey(language) + ".font",
                R"({"families": "Family )" + keys.GetFontKey(language)
                    + R"(", "material": {"floats": {"_OutlineWidth": 0}}})");
            Write(keys.GetMaterialKey(language) + ".material", R"({"floats": {"_OutlineWidth": 1}})");
        }
        // Japanese has no outline material: outlined labels take the font's own one.
        std::filesystem::remove(root / "fonts" / (keys.GetMaterialKey(ELocalization::Ja) + ".material"));

        hub = Testing::AddGameEventHub();
        auto boot = Engine::SceneManager::ActiveScene().CreateRoot("boot");
        addressable = boot->AddComponent<AddressableManager>();
        // Points the catalogue at the folder just written. The font manager is left uninitialised,
        // because one test needs the state before Initialize and some prepare the catalogue first.
        addressable->SetContentRoot(root);
        fonts = boot->AddComponent<LocalizedFontManager>();

        OpenTexts();
    }
    // Goes from users to owners: locator, scenes with their labels, then the texts. The label
    // default language is shared by all labels and is put back by hand. The folder goes only after
    // the scenes that load from it.
    void TearDown() override
    {
        GlobalServiceLocator::Instance().Clear();
        Engine::Testing::UnloadScenes();
        CloseTexts();
        Engine::UI::Label::SetDefaultLanguage("en");
        std::filesystem::remove_all(root);
        BaseFixture::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it. An existing file is overwritten.
    void Write(const std::string& name, const std::string& text) { std::ofstream(root / "fonts" / name) << text; }
    Engine::Ref<IAddressableService> Service() { return { addressable.Get(), addressable.Get() }; }
    /// Counts the catalogue's font loads, which stay under way until the frames after.
    void CountFontLoads()
    {
        // Puts a loader of the test's own behind the Font kind. It must be in place before the
        // first request, or that load goes uncounted.
        addressable->Catalogue().AddKind<Engine::FontAsset>(
            "Font", "fonts", { ".font" }, [this](Engine::AssetLocation location) {
                // Counted outside the worker job, when the load is asked for, so the plain int is
                // not touched from a worker thread.
                ++fontLoads;
                // The job may outlive this call, so it takes the location by value.
                return Engine::RunOnWorker([location] {
                    auto font = std::make_shared<Engine::FontAsset>();
                    font->name = location.key;
                    return std::shared_ptr<const Engine::FontAsset>(font);
                });
            });
    }
    void Run(int frames = 50)
    {
        for (int i = 0; i < frames; ++i) {
            // Waits for the workers before each frame, so the frame finds their results ready and
            // the outcome does not depend on timing. Many frames are run because a load may need
            // several steps.
            Engine::WorkerThreads::WaitIdle();
            Tick();
        }
    }
    Engine::Ref<Engine::UI::Label> MakeLabel(float outline)
    {
        const auto node = Engine::SceneManager::ActiveScene().CreateRoot("label");
        auto label = node->AddComponent<Engine::UI::Label>();
        // The outline is set before LocalizedText joins the node, so the component meets a label
        // that is already outlined or plain.
        label->SetOutline(outline);
        node->AddComponent<LocalizedText>();
        return label;
    }

    std::filesystem::path root;
    Engine::Ref<EventHub> hub;
    Engine::Ref<AddressableManager> addressable;
    Engine::Ref<LocalizedFontManager> fonts;
    int fontLoads = 0;
};

TEST(LocalizedFontKeyResolverTest, EveryLanguageHasAFontAndAnOutlineMaterial)
{
    const LocalizedFontKeyResolver keys;
    // Names are written out in full because they follow no single pattern. Vi and Th share one
    // pair, while None, Id and Pt get the English pair.
    const std::vector<std::tuple<ELocalization, std::string, std::string>> table {
        { ELocalization::Kr, "Aggro M SDF", "Aggro M SDF - Outline" },
        { ELocalization::En, "FredokaOne-Regular SDF", "FredokaOne-Regular SDF Material - Outline" },
        { ELocalization::Ja, "MPLUSRounded1c-Bold SDF", "MPLUSRounded1c-Bold SDF Material - Outline" },
        { ELocalization::Cn, "ZCOOLKuaiLe-Regular SDF", "ZCOOLKuaiLe-Regular Atlas Material - Outline" },
        { ELocalization::Tw, "jf-openhuninn-2", "jf-openhuninn-2 Material - Outline" },
        { ELocalization::Vi, "Mitr SemiBold SDF", "Mitr SemiBold Atlas Material - Outline" },
        { ELocalization::Th, "Mitr SemiBold SDF", "Mitr SemiBold Atlas Material - Outline" },
        { ELocalization::None, "FredokaOne-Regular SDF", "FredokaOne-Regular SDF Material - Outline" },
        { ELocalization::Id, "FredokaOne-Regular SDF", "FredokaOne-Regular SDF Material - Outline" },
        { ELocalization::Pt, "FredokaOne-Regular SDF", "FredokaOne-Regular SDF Material - Outline" },
    };
    for (const auto& [language, font, material] : table) {
        EXPECT_EQ(keys.GetFontKey(language), font);
        EXPECT_EQ(keys.GetMaterialKey(language), material);
    }
}

TEST_F(LocalizedFontTest, ShippedFontsAndMaterialsLoadForEveryLanguage)
{
    // Replaces the fixture's folder with the shipped content before Initialize, so that every
    // language must have its real files.
    addressable->SetContentRoot(MorvaneSourceDir() / "content");
    Finish(fonts->Initialize(Service()));
    for (const ELocalization language : Engine::EnumValues<ELocalization>()) {
        const auto font = Finish(fonts->LoadAsync(language));
        ASSERT_TRUE(font) << fonts->KeyResolver().GetFontKey(language);
        // Each family list must contain this one common family, whatever the language's own font
        // is.
        EXPECT_NE(font->families.find("M PLUS 1"), std::string::npos);
        EXPECT_EQ(font->material.GetFloat(Engine::FontMaterial::OutlineWidth), 0.0f);
        const auto material = Finish(fonts->LoadMaterialAsync(language));
        ASSERT_TRUE(material) << fonts->KeyResolver().GetMaterialKey(language);
        // Shipped files must keep the same split as the test files: width 0 in the font's own
        // material and 1 in the outline material.
        EXPECT_EQ(material->GetFloat(Engine::FontMaterial::OutlineWidth), 1.0f);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(LocalizedFontTest, ManyRequestsShareOneLoadAndLaterOnesAreAnsweredAtOnce)
{
    // The request still completes, with an empty result, so a caller that comes too early is not
    // left waiting.
    EXPECT_FALSE(Finish(fonts->LoadAsync(ELocalization::Ja))) << "before Initialize there are no caches";
    EXPECT_FALSE(fonts->Get(ELocalization::Ja));

    CountFontLoads();
    Finish(fonts->Initialize(Service()));
    std::vector<Engine::Task<std::shared_ptr<const Engine::FontAsset>>> requests;
    // All ten requests are made before any frame runs, so they meet while the first load is still
    // under way.
    for (int i = 0; i < 10; ++i)
        requests.push_back(fonts->LoadAsync(ELocalization::Ja));
    EXPECT_FALSE(requests[0].IsDone());
    Run();
    EXPECT_EQ(fontLoads, 1);
    const auto font = requests[0].Result();
    ASSERT_TRUE(font);
    for (auto& request : requests)
        EXPECT_EQ(request.Result(), font);
    auto later = fonts->LoadAsync(ELocalization::Ja);
    // No frame has run since the request, so the answer comes straight from the cache.
    EXPECT_TRUE(later.IsDone());
    EXPECT_EQ(later.Result(), font);
    EXPECT_EQ(fonts->Get(ELocalization::Ja), font);
}

TEST_F(LocalizedFontTest, AFailedLoadAnswersNothingToEveryWaiterAndLeavesNothingPending)
{
    Finish(fonts->Initialize(Service()));
    // The fixture removed this material. Both requests wait on the same failing load, which is why
    // a single error is logged.
    auto first = fonts->LoadMaterialAsync(ELocalization::Ja);
    auto second = fonts->LoadMaterialAsync(ELocalization::Ja);
    Run();
    ASSERT_TRUE(first.IsDone() && second.IsDone());
    EXPECT_FALSE(first.Result());
    EXPECT_FALSE(second.Result());
    EXPECT_FALSE(fonts->GetMaterial(ELocalization::Ja));
    EXPECT_EQ(errors.size(), 1u) << "the catalogue logs the missing key once";
    errors.clear();

    // Once the catalogue's memory of the failure is over, a request asks again.
    const LocalizedFontKeyResolver keys;
    // The file has to exist before the new request. Setting the root again and initialising once
    // more makes the catalogue look for the key afresh instead of repeating the remembered
    // failure.
    Write(keys.GetMaterialKey(ELocalization::Ja) + ".material", R"({"floats": {"_OutlineWidth": 1}})");
    addressable->SetContentRoot(root);
    Finish(fonts->Initialize(Service()));
    EXPECT_TRUE(Finish(fonts->LoadMaterialAsync(ELocalization::Ja)));
}

TEST_F(LocalizedFontTest, LabelsTakeTheCurrentLanguagesFontAndTheLastChangeWins)
{
    Finish(fonts->Initialize(Service()));
    // Registered after Initialize and before any label is made, so the labels find a service that
    // can already load.
    GlobalServiceLocator::Instance().Register<ILocalizedFontService>(
        Engine::Ref<ILocalizedFontService>(fonts.Get(), fonts.Get()));
    const auto outlined = MakeLabel(4);
    const auto plain = MakeLabel(0);
    Run();
    ASSERT_TRUE(outlined->Font());
    EXPECT_EQ(outlined->Font()->name, "FredokaOne-Regular SDF");
    EXPECT_EQ(outlined->SharedMaterial()->name, "FredokaOne-Regular SDF Material - Outline");
    // The label asks for width 4 and draws 4 with the outline material, whose own width is 1. At
    // the end of this test the same label draws 0, because the material it then has carries 0.
    EXPECT_EQ(outlined->Settings().Style.OutlineWidth, 4);
    EXPECT_EQ(outlined->Settings().Style.Families, "Family FredokaOne-Regular SDF");
    // Compares addresses: the label must use the material inside the font itself, not a copy.
    EXPECT_EQ(plain->SharedMaterial().get(), &plain->Font()->material) << "a plain label takes the font's material";
    EXPECT_EQ(plain->Settings().Style.OutlineWidth, 0);

    // Quick changes: whichever load finishes first, the last language's font stays.
    setting->SetLanguage(ELocalization::Kr);
    // No frame runs between the changes, so the loads for Kr and Ja are still open when En,
    // already cached, is asked for again. Their late results must not replace the font of the last
    // language.
    setting->SetLanguage(ELocalization::Ja);
    setting->SetLanguage(ELocalization::En);
    Run();
    EXPECT_EQ(outlined->Font()->name, "FredokaOne-Regular SDF");
    EXPECT_EQ(plain->Font()->name, "FredokaOne-Regular SDF");

    // Japanese lacks its outline material: the outlined label draws with the font's own, so without outline.
    setting->SetLanguage(ELocalization::Ja);
    Run();
    EXPECT_EQ(outlined->Font()->name, "MPLUSRounded1c-Bold SDF");
    EXPECT_EQ(outlined->SharedMaterial().get(), &outlined->Font()->material);
    EXPECT_EQ(outlined->Settings().Style.OutlineWidth, 0);
    errors.clear();
}

TEST_F(LocalizedFontTest, WithoutTheFontLabelsKeepTheirOwnFontAndMaterial)
{
    Finish(fonts->Initialize(Service()));
    GlobalServiceLocator::Instance().Register<ILocalizedFontService>(
        Engine::Ref<ILocalizedFontService>(fonts.Get(), fonts.Get()));
    // Set before the label is made, so no earlier font can be left on it, and the fixture wrote no
    // file for this language.
    setting->SetLanguage(ELocalization::Th);
    const auto outlined = MakeLabel(4);
    Run();
    EXPECT_FALSE(outlined->Font());
    // With no font to take a material from, the outlined label stays on the engine's shared
    // outlined material and keeps its width of 4.
    EXPECT_EQ(outlined->SharedMaterial(), Engine::FontMaterial::Outlined());
    EXPECT_EQ(outlined->Settings().Style.OutlineWidth, 4);
    EXPECT_TRUE(outlined->Settings().Style.Families.empty()) << "the families of its language";
    errors.clear();
}

} // namespace
} // namespace Morvane::Template
