#include "engine/ui/KitGallery.h"

#include "SourceDir.h"
#include "UiFixture.h"
#include "engine/render/OffscreenWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Window.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace Engine::Testing {
namespace {

using namespace Engine::UI;

std::filesystem::path SourceDir()
{
    return MorvaneSourceDir();
}

// Windows here are off screen at the reference size, so that a window pixel is a canvas unit.

// Renders the gallery in a 1080 × 1920 window from the real content; MORVANE_KIT_GALLERY=FILE keeps the picture
// (the one in docs/ comes from here).
TEST_F(UiFixture, KitGalleryShowsEveryWidgetInTheKitsLook)
{
    Window window(RenderTest::OffscreenWindow(1080, 1920));
    Renderer renderer(window);
    SpriteAtlas atlas(SourceDir() / "content" / "sprites", window.Scale());
    TemplateLibrary::SetRoot(SourceDir() / "content" / "templates");

    for (const std::string& name : TemplateLibrary::Names())
        if (name.starts_with("kit/"))
            for (const TemplateError& error : TemplateLibrary::Check(name))
                ADD_FAILURE() << error.Text();

    canvas = Canvas::CreateOverlay("Canvas", 0);
    const Ref<Node> gallery = BuildKitGallery(canvas->GetNode());
    ASSERT_TRUE(gallery);
    Tick();
    renderer.Render();
    const Engine::Image picture = window.ReadPixels();
    if (const char* file = std::getenv("MORVANE_KIT_GALLERY"))
        SavePng(picture, file);
    EXPECT_TRUE(atlas.Errors().empty()) << atlas.Errors().front();

    // A still screen draws again without laying out or rasterising any text.
    const int layouts = Canvas::LayoutRuns(), pictures = TextEngine::Instance().RenderCount();
    for (int i = 0; i < 3; ++i) {
        Tick();
        renderer.Render();
    }
    EXPECT_EQ(Canvas::LayoutRuns(), layouts);
    EXPECT_EQ(TextEngine::Instance().RenderCount(), pictures);
    EXPECT_TRUE(errors.empty()) << errors.front();

    // Every language's sentence found its fonts and fits its cell.
    int sentences = 0;
    for (const Ref<Label>& label :
        gallery->Find("galleryScroll/galleryContent/languages/languageGrid")->GetComponentsInChildren<Label>()) {
        const auto info = label->LayoutInfo();
        EXPECT_EQ(info->MissingGlyphCount, 0) << label->Text();
        EXPECT_TRUE(info->Fits) << label->Text();
        ++sentences;
    }
    EXPECT_EQ(sentences, 12);

    // Touch targets are at least 96 units.
    for (const char* path : { "primaryButton", "confirmButton", "warnButton", "musicCheck" }) {
        const Ref<Node> node = gallery->FindInChildren([&](const Node& n) { return n.Name() == path; });
        ASSERT_TRUE(node) << path;
        const Rect rect = node->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(rect.width, 96) << path;
        EXPECT_GE(rect.height, 96) << path;
    }
    // The gold of the main action shows where it stands.
    const Ref<Node> primary = gallery->FindInChildren([](const Node& n) { return n.Name() == "primaryButton"; });
    const Rect face = primary->GetComponent<RectTransform>()->ScreenRect();
    const uint8_t* pixel
        = picture.At(static_cast<int>(face.x + 14), picture.height - 1 - static_cast<int>(face.y + 30));
    EXPECT_GT(pixel[0], 200);
    EXPECT_GT(pixel[1], 150);
    EXPECT_LT(pixel[2], 120);
}

// A coloured input blocker is the dim behind a popup: it draws its colour over what is behind it; a clear one, a
// busy screen's, draws nothing.
TEST_F(UiFixture, AColouredInputBlockerDimsWhatStandsBehindIt)
{
    Window window(RenderTest::OffscreenWindow(1080, 1920));
    Renderer renderer(window);
    const Ref<Node> root = Build(R"(
<RectTransform fill="true">
  <Image id="back" fill="true" color="#ffffff"/>
  <InputBlocker id="dim" coverParent="false" anchorMin="0, 0" anchorMax="0.5, 1" sizeDelta="0, 0" color="#000000ff"/>
  <InputBlocker id="busy" coverParent="false" anchorMin="0.5, 0" anchorMax="1, 1" sizeDelta="0, 0"/>
</RectTransform>)");
    ASSERT_TRUE(root);
    Tick();
    renderer.Render();
    const Engine::Image picture = window.ReadPixels();
    const uint8_t* dimmed = picture.At(270, 960);
    const uint8_t* clear = picture.At(810, 960);
    EXPECT_LT(dimmed[0], 10) << "behind the coloured blocker";
    EXPECT_GT(clear[0], 245) << "behind the clear blocker";
}

// A camera canvas sits in a world layer and maps through that layer's view, for hits and for screen points alike.
TEST_F(UiFixture, CameraCanvasesMapThroughTheirLayersView)
{
    Window window(RenderTest::OffscreenWindow(1080, 1920));
    Renderer renderer(window);
    renderer.SetLayerView(3, Affine2::Translation({ 50, 0 }) * Affine2::Scale({ 2, 2 }));

    const Ref<Node> root = SceneManager::ActiveScene().CreateRoot("WorldCanvas");
    root->SetActive(false);
    RectTransform::Ensure(*root)->SetSizeDelta({ 100, 60 });
    const Ref<Canvas> world = root->AddComponent<Canvas>();
    world->SetMode(CanvasMode::Camera);
    world->SetCameraLayer(3);
    root->AddComponent<UI::Image>();
    root->SetLocalPosition({ 100, 200, 0 });
    root->SetActive(true);
    Canvas::ForceUpdateCanvases();

    const Rect screen = root->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(screen.x, 150, 0.5f);
    EXPECT_NEAR(screen.width, 200, 0.5f);
    EXPECT_NEAR(screen.y, 340, 0.5f);
    EXPECT_EQ(EventSystem::RaycastAll({ 250, 400 }).size(), 1u);
    EXPECT_TRUE(EventSystem::RaycastAll({ 120, 400 }).empty());
    EXPECT_EQ(root->GetComponent<UI::Image>()->DrawSprite().Layer(), 3);
}

} // namespace
} // namespace Engine::Testing
