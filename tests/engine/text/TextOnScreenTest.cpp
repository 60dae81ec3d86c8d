#include "engine/render/RenderFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/TextEngine.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// A label drawn the way the UI hands text to the renderer: rasterised at the window's scale, uploaded as a
// premultiplied texture and shown by a sprite whose frame is the whole texture.
class TextOnScreen : public RenderTest::RenderFixture {
protected:
    // `left` and `top` place the text box on the canvas (units, y up).
    void Show(const TextSettings& settings, float left, float top)
    {
        const float scale = window->Scale();
        const auto text = TextEngine::Instance().Render(settings, scale);
        auto texture = Texture::FromPixels(
            text->Pixels.width, text->Pixels.height, text->Pixels.pixels, RenderedText::Premultiplied);
        auto sprite = std::make_unique<Sprite>(*renderer);
        sprite->SetFrame(SpriteFrame::WholeTexture(texture, scale));
        const glm::vec2 size { text->Pixels.width / scale, text->Pixels.height / scale };
        sprite->SetPosition({ left + text->ImageX + size.x / 2, top - text->ImageY - size.y / 2 });
        _sprites.push_back(std::move(sprite));
    }

private:
    std::vector<std::unique_ptr<Sprite>> _sprites;
};

TEST_F(TextOnScreen, OutlinedTextShowsWhiteFillAndPlumOutlineInEveryLanguage)
{
    renderer->SetClearColor(Color::FromPacked(0x5b4a8aff));
    const std::pair<const char*, const char*> lines[] = {
        { "ko", "승리! 보상을 받으세요" },
        { "en", "Victory! Claim your reward" },
        { "ja", "勝利！報酬を受け取ってください" },
        { "zh-TW", "勝利！領取你的獎勵" },
        { "zh-CN", "胜利！领取你的奖励" },
        { "vi", "Chiến thắng! Nhận phần thưởng" },
        { "th", "ชัยชนะ! รับรางวัลของคุณ" },
        { "id", "Kemenangan! Ambil hadiahmu" },
        { "de-DE", "Sieg! Hol dir die Belohnung" },
        { "fr", "Victoire ! Votre récompense" },
        { "es", "¡Victoria! Tu recompensa" },
        { "pt", "Vitória! Sua recompensa 완료" },
    };
    float top = 1880;
    for (const auto& [language, text] : lines) {
        TextSettings settings;
        settings.Text = text;
        settings.Style = TextStyle::Outlined(64);
        settings.Style.Language = language;
        settings.Width = 1000;
        settings.Height = 120;
        settings.ShrinkToFit = true;
        settings.MinSize = 28;
        Show(settings, 40, top);
        top -= 150;
    }
    Frame();
    Keep("text-languages");

    // Glyph fills come out white and their outlines plum, not darkened or fringed by a wrong alpha.
    const auto text = RenderTest::CountOutlinedTextPixels(image);
    EXPECT_GT(text.white, 20000);
    EXPECT_GT(text.plum, 10000);
}

} // namespace
} // namespace Engine
