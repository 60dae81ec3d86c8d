#include "engine/ui/KitGallery.h"

#include "UiFixture.h"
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
    return MORVANE_SOURCE_DIR;
}

// Renders the gallery in a 1080 × 1920 window from the real content; MORVANE_KIT_GALLERY=FILE keeps the picture
// (the one in docs/ comes from here).
TEST_F(UiFixture, KitGalleryShowsEveryWidgetInTheKitsLook)
{
    WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    options.width = 1080;
    options.height = 1920;
    Window window(options);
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

} // namespace
} // namespace Engine::Testing
