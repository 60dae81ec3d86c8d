#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Window.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/KitGallery.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFixture.h"
#include "game/core/localize/ILocalizationService.h"
#include "game/core/localize/LocalizationDictionary.h"
#include "game/core/localize/LocalizationService.h"
#include "game/core/localize/LocalizationSetting.h"
#include "game/core/localize/LocalizedText.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/ui/toolkit/popup/UI_CommonAlert02PopupController.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace Morvane::Template::Testing {

using Engine::Ref;

class ToolkitLookTest : public Engine::Testing::UiFixture { };

// Renders the toolkit's gallery page (a common alert and toasts where they stand on a screen) in the game's texts, at
// the reference size; MORVANE_TOOLKIT_GALLERY=FILE keeps the picture.
TEST_F(ToolkitLookTest, TheToolkitGalleryShowsPopupsAndToastsInTheGamesTexts)
{
    const auto content = std::filesystem::path(MORVANE_SOURCE_DIR) / "content";
    Engine::WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    options.width = 1080;
    options.height = 1920;
    Engine::Window window(options);
    Engine::Renderer renderer(window);
    Engine::SpriteAtlas atlas(content / "sprites", window.Scale());
    Engine::TemplateLibrary::SetRoot(content / "templates");

    const auto setting = Engine::New<LocalizationSetting>();
    setting->SetLanguage(ELocalization::En);
    const auto dictionary = Engine::New<LocalizationDictionary>(Ref<LocalizationSetting>(setting));
    dictionary->Enable();
    ASSERT_GT(dictionary->LoadTextFolder(content / "text"), 0);
    const auto service
        = Engine::New<LocalizationService>(Ref<LocalizationDictionary>(dictionary), Ref<LocalizationSetting>(setting));
    GlobalServiceLocator::Instance().Register<ILocalizationService>(static_cast<ILocalizationService*>(service.Get()));

    canvas = Engine::UI::Canvas::CreateOverlay("Canvas", 0);
    const Ref<Engine::Node> page = Engine::UI::BuildKitGallery(canvas->GetNode(), 2);
    ASSERT_TRUE(page);
    for (const Engine::TemplateError& problem : Engine::TemplateLibrary::Check("kit/Gallery2"))
        ADD_FAILURE() << problem.Text();
    const auto alert = page->Find("galleryAlert")->GetComponent<UI_CommonAlert02PopupController>();
    ASSERT_TRUE(alert);
    alert->Show("toast_wave_start", { "7" }, {});
    const Ref<Engine::Node> summon = page->Find("gallerySummonToast/banner/content");
    summon->Find("titleText")->GetComponent<LocalizedText>()->SetLocalizedParameter("spell_grade_mythic");
    summon->Find("nicknameText")->GetComponent<Engine::UI::Label>()->SetText("Mirelle");
    Ticks(30);
    renderer.Render();
    if (const char* file = std::getenv("MORVANE_TOOLKIT_GALLERY"))
        Engine::SavePng(window.ReadPixels(), file);
    EXPECT_TRUE(atlas.Errors().empty()) << atlas.Errors().front();

    // Every text found its key and fits.
    for (const Ref<Engine::UI::Label>& label : page->GetComponentsInChildren<Engine::UI::Label>()) {
        if (!label->Text().starts_with('@'))
            EXPECT_EQ(label->Text().find('_'), std::string::npos) << "a key shows: " << label->Text();
        if (const auto info = label->LayoutInfo())
            EXPECT_TRUE(info->Fits) << label->Text();
    }
    EXPECT_TRUE(errors.empty()) << errors.front();

    GlobalServiceLocator::Instance().Clear();
    Engine::SceneManager::UnloadAll();
    service->DestroyImmediate();
    dictionary->DestroyImmediate();
}

} // namespace Morvane::Template::Testing
