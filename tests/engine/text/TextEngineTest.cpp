#include "engine/text/TextEngine.h"

#include "engine/base/NoThreadStarts.h"

#include <atomic>
#include <cairo.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

// The work with fonts that Pango asks of cairo, seen on its way in: these stand in for cairo's own functions in this
// program and pass every call on to them.
namespace {
std::atomic<int> fontWorkInside { 0 };
thread_local int fontWorkInsideHere = 0;
std::atomic<int> fontWorkAtOnce { 0 }; // the most calls under way at one time
std::atomic<int> fontWorkOnMain { 0 };
std::atomic<int> fontWorkElsewhere { 0 };
const std::thread::id mainThread = std::this_thread::get_id();
// Fonts whose last reference went, outside a clear of the text engine's cache; of them, those that went while another
// thread was at work with fonts.
std::atomic<bool> clearing { false };
std::atomic<int> fontsLetGo { 0 };
std::atomic<int> fontsLetGoBesideWork { 0 };

template <typename Function> Function* Cairos(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

struct AtWorkWithFonts {
    AtWorkWithFonts()
    {
        const int inside = ++fontWorkInside;
        int most = fontWorkAtOnce;
        while (inside > most && !fontWorkAtOnce.compare_exchange_weak(most, inside)) { }
        ++fontWorkInsideHere;
        ++(std::this_thread::get_id() == mainThread ? fontWorkOnMain : fontWorkElsewhere);
    }
    ~AtWorkWithFonts()
    {
        --fontWorkInsideHere;
        --fontWorkInside;
    }
    AtWorkWithFonts(const AtWorkWithFonts&) = delete;
    AtWorkWithFonts& operator=(const AtWorkWithFonts&) = delete;
};
} // namespace

extern "C" void cairo_show_glyphs(cairo_t* cr, const cairo_glyph_t* glyphs, int count)
{
    static auto* const real = Cairos<decltype(cairo_show_glyphs)>("cairo_show_glyphs");
    const AtWorkWithFonts work;
    real(cr, glyphs, count);
}

extern "C" void cairo_glyph_path(cairo_t* cr, const cairo_glyph_t* glyphs, int count)
{
    static auto* const real = Cairos<decltype(cairo_glyph_path)>("cairo_glyph_path");
    const AtWorkWithFonts work;
    real(cr, glyphs, count);
}

extern "C" cairo_scaled_font_t* cairo_scaled_font_create(cairo_font_face_t* face, const cairo_matrix_t* matrix,
    const cairo_matrix_t* transform, const cairo_font_options_t* options)
{
    static auto* const real = Cairos<decltype(cairo_scaled_font_create)>("cairo_scaled_font_create");
    const AtWorkWithFonts work;
    return real(face, matrix, transform, options);
}

extern "C" void cairo_scaled_font_destroy(cairo_scaled_font_t* font)
{
    static auto* const real = Cairos<decltype(cairo_scaled_font_destroy)>("cairo_scaled_font_destroy");
    if (font && cairo_scaled_font_get_reference_count(font) == 1 && !clearing) {
        ++fontsLetGo;
        if (fontWorkInside > fontWorkInsideHere)
            ++fontsLetGoBesideWork;
    }
    real(font);
}

extern "C" void cairo_scaled_font_glyph_extents(
    cairo_scaled_font_t* font, const cairo_glyph_t* glyphs, int count, cairo_text_extents_t* extents)
{
    static auto* const real = Cairos<decltype(cairo_scaled_font_glyph_extents)>("cairo_scaled_font_glyph_extents");
    const AtWorkWithFonts work;
    real(font, glyphs, count, extents);
}

namespace Engine {
namespace {

TextSettings Sentence(std::string text, float width = 0, std::string language = "en")
{
    TextSettings settings;
    settings.Text = std::move(text);
    settings.Style = TextStyle::OnCream(32);
    settings.Style.Language = std::move(language);
    settings.Width = width;
    return settings;
}

int OpaquePixels(const RenderedText& text)
{
    int count = 0;
    for (size_t i = 3; i < text.Pixels.pixels.size(); i += 4)
        count += text.Pixels.pixels[i] > 128;
    return count;
}

constexpr const char* LongSentence
    = "Summon three equal spells and merge them into a stronger one before the next wave reaches the goal.";

TEST(TextEngine, MeasuresPreferredSizeWithinAWidth)
{
    auto& engine = TextEngine::Instance();
    const float shortWidth = engine.PreferredWidth("Merge", TextStyle::OnCream(32));
    const float longWidth = engine.PreferredWidth("Merge them all", TextStyle::OnCream(32));
    EXPECT_GT(shortWidth, 40);
    EXPECT_GT(longWidth, shortWidth * 2);
    EXPECT_GT(engine.PreferredWidth("Merge", TextStyle::OnCream(64)), shortWidth * 1.9f);

    const auto oneLine = engine.Layout(Sentence(LongSentence));
    const auto wrapped = engine.Layout(Sentence(LongSentence, 400));
    EXPECT_EQ(oneLine->LineCount, 1);
    EXPECT_GE(wrapped->LineCount, 3);
    EXPECT_LE(wrapped->Width, 400);
    EXPECT_GT(wrapped->Height, oneLine->Height * 2.5f);
    EXPECT_TRUE(wrapped->Fits);
}

TEST(TextEngine, WrapsEveryScriptWithinTheWidth)
{
    auto& engine = TextEngine::Instance();
    const std::pair<const char*, const char*> texts[] = {
        { "ko", "세 개의 같은 주문을 합쳐서 더 강한 주문을 만들고 다음 웨이브가 도착하기 전에 길을 지키세요." },
        { "ja", "同じ呪文を三つ合わせて、次の波が来る前にもっと強い呪文にしましょう。" },
        { "th", "รวมคาถาที่เหมือนกันสามอันให้เป็นคาถาที่แข็งแกร่งกว่าก่อนที่คลื่นถัดไปจะมาถึง" },
        { "zh-CN", "把三个相同的法术合成一个更强的法术，在下一波敌人到达之前守住道路。" },
    };
    for (const auto& [language, text] : texts) {
        const auto layout = engine.Layout(Sentence(text, 360, language));
        EXPECT_GE(layout->LineCount, 2) << language;
        EXPECT_LE(layout->Width, 360) << language;
        EXPECT_EQ(layout->MissingGlyphCount, 0) << language;
    }
}

TEST(TextEngine, KoreanWrapsBetweenWordsAndJapaneseBetweenCharacters)
{
    auto& engine = TextEngine::Instance();
    const float word = engine.PreferredWidth("주문을합쳐", TextStyle::OnCream(32));
    const float syllable = engine.PreferredWidth("주", TextStyle::OnCream(32));

    // Room for a word and a half: the second word moves down whole instead of leaving syllables behind.
    const auto korean = engine.Layout(Sentence("주문을합쳐 영웅도함께", word * 1.6f, "ko"));
    EXPECT_EQ(korean->LineCount, 2);
    EXPECT_LE(korean->Width, word + 1);

    // A Korean word within English text keeps whole too.
    const auto mixed = engine.Layout(Sentence("Merge 영웅도함께", word * 1.6f, "en"));
    EXPECT_EQ(mixed->LineCount, 2);
    EXPECT_LE(mixed->Width, word + 1);

    // A word longer than the line still breaks inside, as a last resort.
    const auto overlong = engine.Layout(Sentence("주문을합쳐영웅도함께싸워요", syllable * 4.5f, "ko"));
    EXPECT_GE(overlong->LineCount, 3);
    EXPECT_TRUE(overlong->Fits);

    // Japanese and Chinese have no spaces between words and keep breaking between characters.
    for (const auto& [language, text] :
        { std::pair { "ja", "あいうえおかきくけこ" }, { "zh-CN", "把三个相同的法术合成" } }) {
        const float five = engine.PreferredWidth(std::string(text).substr(0, 15), TextStyle::OnCream(32));
        const auto layout = engine.Layout(Sentence(text, five * 1.1f, language));
        EXPECT_EQ(layout->LineCount, 2) << language;
        EXPECT_GT(layout->Width, five * 0.9f) << language;
    }
}

TEST(TextEngine, NoBreakSpaceKeepsANumberWithItsWords)
{
    // A line just too short for the sentence: a plain space leaves the number alone on the second line, a no-break
    // space takes the word before it down too.
    auto& engine = TextEngine::Instance();
    const float head = engine.PreferredWidth("Battles needed to open this:", TextStyle::OnCream(32));
    const float width = head + engine.PreferredWidth(" ", TextStyle::OnCream(32));
    const auto plain = engine.Layout(Sentence("Battles needed to open this: 1", width));
    EXPECT_EQ(plain->LineCount, 2);
    EXPECT_GT(plain->Width, head - 1);
    const auto kept = engine.Layout(Sentence("Battles needed to open this:\u00a01", width));
    EXPECT_EQ(kept->LineCount, 2);
    EXPECT_LT(kept->Width, head - 20);
    EXPECT_EQ(kept->MissingGlyphCount, 0);
}

TEST(TextEngine, ShapesThaiAndKoreanIntoVisibleGlyphs)
{
    auto& engine = TextEngine::Instance();
    // Korean words appear in every language, so Hangul must draw whatever the language is.
    for (const char* language : { "ko", "en", "th", "zh-TW", "de-DE" }) {
        TextSettings settings = Sentence("완료 파괴 ชัยชนะ", 0, language);
        settings.Style = TextStyle::Outlined(40);
        settings.Style.Language = language;
        const auto rendered = engine.Render(settings);
        EXPECT_EQ(rendered->Layout.MissingGlyphCount, 0) << language;
        EXPECT_GT(OpaquePixels(*rendered), 1000) << language;
    }
    // Thai clusters (consonant with its marks) count as one character each.
    const auto thai = engine.Layout(Sentence("ที่", 0, "th"));
    EXPECT_EQ(thai->CharacterCount, 1);
    EXPECT_EQ(engine.Layout(Sentence("한국어"))->CharacterCount, 3);
}

// Hangul has no face as heavy as the Black one, so the digits of a Korean name ("플레이어0d60") take the weight of its
// syllables: the name's digits are as wide as the same digits in Bold, not in Black. A text without Hangul keeps
// Black, in a Korean game too.
TEST(TextEngine, LettersBesideHangulTakeTheWeightOfTheHangul)
{
    auto& engine = TextEngine::Instance();
    for (const char* language : { "ko", "en" }) {
        TextStyle black = TextStyle::Outlined(40);
        black.Language = language;
        TextStyle bold = TextStyle::OnCream(40);
        bold.Language = language;
        const float boldDigits = engine.PreferredWidth("<b>0d60</b>", bold);
        const float blackDigits = engine.PreferredWidth("0d60", black);
        ASSERT_GT(blackDigits, boldDigits + 1) << language;
        const float besideHangul
            = engine.PreferredWidth("플레이어0d60", black) - engine.PreferredWidth("플레이어", black);
        EXPECT_NEAR(besideHangul, boldDigits, 0.5f) << language;
        const float boldBesideHangul
            = engine.PreferredWidth("<b>플레이어0d60</b>", black) - engine.PreferredWidth("<b>플레이어</b>", black);
        EXPECT_NEAR(boldBesideHangul, boldDigits, 0.5f) << language;
    }
}

TEST(TextEngine, LinksGiveRectanglesThatTapsHit)
{
    auto& engine = TextEngine::Instance();
    const auto layout
        = engine.Layout(Sentence("Read the <link=\"terms\"><u>terms</u></link> and <link=privacy>policy</link>"));
    ASSERT_EQ(layout->Links.size(), 2u);
    const auto& terms = layout->Links[0];
    EXPECT_EQ(terms.Id, "terms");
    EXPECT_GT(terms.X, 50);
    EXPECT_GT(terms.Width, 30);
    EXPECT_EQ(layout->LinkAt(terms.X + terms.Width / 2, terms.Y + terms.Height / 2), "terms");
    const auto& policy = layout->Links[1];
    EXPECT_EQ(layout->LinkAt(policy.X + 1, policy.Y + 1), "privacy");
    EXPECT_EQ(layout->LinkAt(1, terms.Y + 1), std::nullopt);
    EXPECT_EQ(layout->LinkAt(terms.X + 1, terms.Y + terms.Height + 5), std::nullopt);

    const auto wrapped = engine.Layout(Sentence("Tap <link=long>this rather long link that has to wrap</link>", 220));
    EXPECT_GE(wrapped->Links.size(), 2u);
    for (const auto& box : wrapped->Links)
        EXPECT_EQ(wrapped->LinkAt(box.X + box.Width / 2, box.Y + box.Height / 2), "long");
}

TEST(TextEngine, EmptyAndBlankTextsDrawNothing)
{
    auto& engine = TextEngine::Instance();
    for (const char* text : { "", " ", "<br>", "<b></b>" }) {
        const auto rendered = engine.Render(Sentence(text, 300));
        EXPECT_LT(rendered->Layout.Width, 10) << '"' << text << '"'; // a space at most
        EXPECT_GT(rendered->Layout.Height, 0) << '"' << text << '"'; // an empty label still has a line's height
        EXPECT_EQ(OpaquePixels(*rendered), 0) << '"' << text << '"';
    }
}

TEST(TextEngine, TagsOffShowsMarkupAsTyped)
{
    auto& engine = TextEngine::Instance();
    TextSettings chat = Sentence("<b>hi</b> <link=x>there</link>");
    chat.RichText = false;
    const auto literal = engine.Layout(chat);
    EXPECT_EQ(literal->CharacterCount, static_cast<int>(chat.Text.size()));
    EXPECT_TRUE(literal->Links.empty());
    const auto tagged = engine.Layout(Sentence(chat.Text));
    EXPECT_EQ(tagged->CharacterCount, 8);
    EXPECT_GT(literal->Width, tagged->Width * 2);
}

TEST(TextEngine, ShrinksLongTextToFitItsBox)
{
    auto& engine = TextEngine::Instance();
    TextSettings settings = Sentence(LongSentence, 300);
    settings.Style = TextStyle::Outlined(48);
    settings.Height = 120;
    settings.ShrinkToFit = true;
    settings.MinSize = 28;
    const auto layout = engine.Layout(settings);
    EXPECT_TRUE(layout->Fits);
    EXPECT_LT(layout->FontSize, 48);
    EXPECT_LE(layout->Height, 120);
    EXPECT_LE(layout->Width, 300);

    // A single word too wide for the box shrinks rather than breaking inside the word.
    TextSettings word = Sentence("Unbelievable", 150);
    word.ShrinkToFit = true;
    word.MinSize = 10;
    const auto shrunk = engine.Layout(word);
    EXPECT_EQ(shrunk->LineCount, 1);
    EXPECT_LE(shrunk->Width, 150);

    // Nothing is clipped without shrinking either: the text says it does not fit.
    TextSettings tight = Sentence(LongSentence, 300);
    tight.Height = 40;
    EXPECT_FALSE(engine.Layout(tight)->Fits);
}

// The shrinking lays out only the sizes in doubt; the size it settles on is still the search's own: a size of its half
// unit steps that fits its box, where half a unit more does not.
TEST(TextEngine, ShrunkSizeIsTheLargestThatFits)
{
    struct Case {
        const char* text;
        float width, height, minSize;
        const char* language = "en";
    };
    const Case cases[] = {
        { "Unbelievable", 150, 0, 10 }, // one word, too wide
        { "WAVE 71", 90, 30, 8 }, // too wide and too high
        { "Gold\n+1,250", 200, 50, 8 }, // two paragraphs, too high
        { "<size=150%>x</size>2 Speed", 80, 0, 8 }, // a tagged size shrinks with the rest
        { "웨이브 71", 70, 0, 8, "ko" }, // another script
        { "Sprout Ranger summoned!", 120, 0, 20 }, // fits only below its minimum
        { LongSentence, 300, 120, 20 }, // wraps: every size is laid out
    };
    auto& engine = TextEngine::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextSettings settings = Sentence(c.text, c.width, c.language);
        settings.Style = TextStyle::Outlined(40);
        settings.Height = c.height;
        settings.Wrap = c.height > 0;
        settings.ShrinkToFit = true;
        settings.MinSize = c.minSize;
        const auto shrunk = engine.Layout(settings);
        ASSERT_TRUE(shrunk->Fits);
        ASSERT_LT(shrunk->FontSize, 40);
        EXPECT_EQ(shrunk->FontSize * 2, std::round(shrunk->FontSize * 2));

        settings.ShrinkToFit = false;
        settings.Style.Size = shrunk->FontSize;
        const auto at = engine.Layout(settings);
        EXPECT_TRUE(at->Fits);
        EXPECT_FLOAT_EQ(at->Width, shrunk->Width);
        EXPECT_FLOAT_EQ(at->Height, shrunk->Height);
        settings.Style.Size = shrunk->FontSize + 0.5f;
        EXPECT_FALSE(engine.Layout(settings)->Fits);
    }
}

// A text warmed for a box is laid out on each thread and drawn, for nobody, on the engine's: its picture asked for
// later is drawn on the engine's thread from the layout it kept, laying it out on the main thread finds that thread's
// own, and a picture of it that the main thread draws itself (a notice set up while hidden and shown at once) strokes
// no outline, also after a scene change's clearing that keeps the strokes: the warm-up stroked them at the picture's
// scale.
TEST(TextEngine, AWarmedTextIsLaidOutOnEachThreadAndItsOutlinesStrokedAhead)
{
    auto& engine = TextEngine::Instance();
    engine.ClearCache();
    TextSettings number = Sentence("0", 320);
    number.Style = TextStyle::Outlined(56);
    number.Height = 70;
    number.Wrap = false;
    number.ShrinkToFit = true;
    number.MinSize = 28;
    const int layouts = engine.LayoutCount();
    const int renders = engine.RenderCount();
    const int onMain = engine.MainThreadRenderCount();
    engine.Warm(number, 2);
    engine.WaitForPrepared();
    EXPECT_EQ(engine.LayoutCount(), layouts + 2);
    EXPECT_EQ(engine.RenderCount(), renders + 1);
    EXPECT_EQ(engine.MainThreadRenderCount(), onMain);

    EXPECT_LT(engine.Layout(number)->FontSize, 56) << "it shrinks to its box's height";
    PreparedText prepared = engine.Prepare(number, 2);
    engine.WaitForPrepared();
    EXPECT_GT(OpaquePixels(*engine.Render(number, std::move(prepared))), 0);
    EXPECT_EQ(engine.LayoutCount(), layouts + 2);
    EXPECT_EQ(engine.RenderCount(), renders + 2);
    EXPECT_EQ(engine.MainThreadRenderCount(), onMain);

    TextSettings title = Sentence("Bounty claimed!", 840);
    title.Style = TextStyle::Outlined(62);
    title.Height = 180;
    title.ShrinkToFit = true;
    engine.Warm(title, 0.5f);
    engine.WaitForPrepared();
    engine.ClearCache(true);
    const int stroked = engine.OutlineCount();
    const int laidOut = engine.LayoutCount();
    EXPECT_GT(OpaquePixels(*engine.Render(title, 0.5f)), 0);
    EXPECT_EQ(engine.MainThreadRenderCount(), onMain + 1);
    EXPECT_EQ(engine.OutlineCount(), stroked) << "the main thread stroked outlines the warm-up had kept";
    EXPECT_EQ(engine.LayoutCount(), laidOut) << "the main thread drew from the layout the warm-up had kept";
}

// A loading warms a few hundred texts and the clear that follows it comes at once, while the engine's thread is still
// stroking them: that clear lets the thread finish what was warmed first, so a notice warmed last, shown in the next
// scene and drawn by the main thread, strokes nothing.
TEST(TextEngine, AClearKeepingWhatWasWarmedLetsTheWarmUpStillUnderWayFinish)
{
    auto& engine = TextEngine::Instance();
    engine.ClearCache();
    const auto notice = [](int i) {
        TextSettings settings = Sentence("Summoned " + std::to_string(i) + "!", 840);
        settings.Style = TextStyle::Outlined(62);
        return settings;
    };
    constexpr int Warmed = 40;
    for (int i = 0; i < Warmed; ++i)
        engine.Warm(notice(i), 0.5f);
    engine.ClearCache(true);
    const int stroked = engine.OutlineCount();
    const int onMain = engine.MainThreadRenderCount();
    EXPECT_GT(OpaquePixels(*engine.Render(notice(Warmed - 1), 0.5f)), 0);
    EXPECT_EQ(engine.MainThreadRenderCount(), onMain + 1);
    EXPECT_EQ(engine.OutlineCount(), stroked) << "the last text warmed was stroked before the clear";
    engine.ClearCache();
}

// A text warmed again, as one label of each of a board's slots is, takes one place among the warmed layouts that the
// clear keeps: warmed between every other text, it pushes none of them out.
TEST(TextEngine, ATextWarmedAgainTakesOnePlaceAmongTheWarmedLayoutsAClearKeeps)
{
    auto& engine = TextEngine::Instance();
    engine.ClearCache();
    const auto text = [](const std::string& words) { return Sentence(words, 300); };
    constexpr int Others = 200; // with a copy of the mark each, past the bound of what is kept
    for (int i = 0; i < Others; ++i) {
        engine.Warm(text("MERGE"));
        engine.Warm(text("Tab " + std::to_string(i)));
    }
    engine.WaitForPrepared();
    engine.ClearCache(true);
    for (const std::string& words : { std::string("MERGE"), std::string("Tab 0"), std::string("Tab 199") }) {
        const int layouts = engine.LayoutCount();
        engine.Layout(text(words));
        EXPECT_EQ(engine.LayoutCount(), layouts) << words << " was kept";
    }
    engine.ClearCache();
}

// The clear that follows a loading keeps the main thread's layouts of the texts warmed since the last clear, the
// latest few hundred: a warmed notice shown after the scene change is not laid out again, however many damage values
// pass meanwhile. It keeps them over that one clear, and a whole clear lets them go.
TEST(TextEngine, AClearKeepingWhatWasWarmedKeepsTheLatestWarmedLayoutsOverOneClear)
{
    auto& engine = TextEngine::Instance();
    engine.ClearCache();
    const auto notice = [](int i) {
        TextSettings settings = Sentence("Notice " + std::to_string(i), 600);
        settings.Style = TextStyle::Outlined(48);
        return settings;
    };
    constexpr int Warmed = 300; // past the bound of what is kept
    for (int i = 0; i < Warmed; ++i)
        engine.Warm(notice(i));
    engine.WaitForPrepared();
    engine.ClearCache(true);

    const struct {
        int notice;
        bool kept;
    } cases[] = { { Warmed - 1, true }, { Warmed - 256, true }, { Warmed - 257, false }, { 0, false } };
    for (const auto& c : cases) {
        const int layouts = engine.LayoutCount();
        engine.Layout(notice(c.notice));
        EXPECT_EQ(engine.LayoutCount(), layouts + (c.kept ? 0 : 1)) << "notice " << c.notice;
    }
    for (int i = 0; i < 600; ++i)
        engine.Layout(Sentence("Hit " + std::to_string(i), 200));
    int layouts = engine.LayoutCount();
    engine.Layout(notice(Warmed - 2));
    EXPECT_EQ(engine.LayoutCount(), layouts) << "a stream of texts shown once does not push a warmed one out";

    engine.ClearCache(true);
    layouts = engine.LayoutCount();
    engine.Layout(notice(Warmed - 2));
    EXPECT_EQ(engine.LayoutCount(), layouts + 1) << "kept over one clear only";

    engine.Warm(notice(Warmed - 2));
    engine.WaitForPrepared();
    engine.ClearCache();
    layouts = engine.LayoutCount();
    engine.Layout(notice(Warmed - 2));
    EXPECT_EQ(engine.LayoutCount(), layouts + 1) << "a whole clear drops what was warmed";
}

// A text warmed with its picture kept, as a hidden menu's label is, is drawn once, on the engine's thread: after the
// clear that follows the loading and a battle's run of new pictures that pushes it out of the cache, its label's first
// show takes that picture, asked for ahead or not, and draws nothing, where a text warmed without it is drawn again.
// It is kept over that one clear, and a whole clear lets it go.
TEST(TextEngine, AWarmedPictureKeptIsTakenAsItWasDrawnUntilTheSecondClear)
{
    auto& engine = TextEngine::Instance();
    engine.ClearCache();
    const auto label = [](const std::string& words) {
        TextSettings settings = Sentence(words, 136);
        settings.Style = TextStyle::Outlined(30);
        return settings;
    };
    const auto pushedOut = [&] {
        for (int hit = 0; hit < 600; ++hit)
            engine.Render(label(std::to_string(hit)), 0.5f);
    };
    engine.Warm(label("Lv.2"), 0.5f, true);
    engine.Warm(label("Lv.3"), 0.5f, true);
    engine.Warm(label("Lv.4"), 0.5f);
    engine.ClearCache(true);
    pushedOut();

    int renders = engine.RenderCount();
    EXPECT_GT(OpaquePixels(*engine.Render(label("Lv.2"), 0.5f)), 0);
    PreparedText asked = engine.Prepare(label("Lv.3"), 0.5f);
    EXPECT_GT(OpaquePixels(*engine.Render(label("Lv.3"), std::move(asked))), 0);
    EXPECT_EQ(engine.RenderCount(), renders) << "the kept pictures are taken as they were drawn";
    engine.Render(label("Lv.4"), 0.5f);
    EXPECT_EQ(engine.RenderCount(), renders + 1) << "a picture not kept is drawn again";

    engine.ClearCache(true);
    renders = engine.RenderCount();
    engine.Render(label("Lv.2"), 0.5f);
    EXPECT_EQ(engine.RenderCount(), renders + 1) << "kept over one clear only";

    engine.Warm(label("Lv.2"), 0.5f, true);
    engine.WaitForPrepared();
    engine.ClearCache();
    renders = engine.RenderCount();
    engine.Render(label("Lv.2"), 0.5f);
    EXPECT_EQ(engine.RenderCount(), renders + 1) << "a whole clear drops what was warmed";
}

TEST(TextEngine, AlignsWithinTheBox)
{
    auto& engine = TextEngine::Instance();
    TextSettings settings = Sentence("Go", 400);
    settings.Height = 200;
    const auto left = engine.Layout(settings);
    settings.Align = TextAlign::Center;
    settings.VerticalAlign = TextVerticalAlign::Middle;
    const auto centred = engine.Layout(settings);
    settings.Align = TextAlign::Right;
    settings.VerticalAlign = TextVerticalAlign::Bottom;
    const auto right = engine.Layout(settings);
    EXPECT_NEAR(left->X, 0, 0.5f);
    EXPECT_NEAR(centred->X + centred->Width / 2, 200, 1);
    EXPECT_NEAR(centred->Y + centred->Height / 2, 100, 1);
    EXPECT_NEAR(right->X + right->Width, 400, 1);
    EXPECT_NEAR(right->Y + right->Height, 200, 1);
}

TEST(TextEngine, HangingIndentPutsWrappedLinesUnderTheBody)
{
    auto& engine = TextEngine::Instance();
    const auto layout = engine.Layout(
        Sentence("• <indent=40><link=body>A bullet whose sentence is long enough to wrap twice at least</link>", 360));
    ASSERT_GE(layout->Links.size(), 2u);
    for (const auto& box : layout->Links)
        EXPECT_NEAR(box.X, 40, 0.5f);
    // The closing tag ends the indent for the lines after it.
    const auto closed = engine.Layout(Sentence("<indent=50>in</indent><br><link=out>out</link>"));
    ASSERT_EQ(closed->Links.size(), 1u);
    EXPECT_NEAR(closed->Links[0].X, 0, 0.5f);
}

TEST(TextEngine, TypewriterRevealDrawsOnlyTheFirstCharacters)
{
    auto& engine = TextEngine::Instance();
    TextSettings settings = Sentence("Victory<br>완료");
    settings.Style = TextStyle::Outlined(40);
    const auto full = engine.Render(settings);
    EXPECT_EQ(full->Layout.CharacterCount, 9);
    settings.MaxVisibleCharacters = 0;
    EXPECT_EQ(OpaquePixels(*engine.Render(settings)), 0);
    settings.MaxVisibleCharacters = 3;
    const auto part = engine.Render(settings);
    EXPECT_GT(OpaquePixels(*part), 0);
    EXPECT_LT(OpaquePixels(*part), OpaquePixels(*full) / 2);
    EXPECT_EQ(part->Pixels.width, full->Pixels.width);
    EXPECT_FLOAT_EQ(part->Layout.Height, full->Layout.Height);
}

TEST(TextEngine, GradientRunsFromTopColourToBottomColour)
{
    TextSettings settings = Sentence("IIIIII");
    settings.Style.Size = 80;
    settings.Style.Color = Color::FromPacked(0xff0000ff);
    settings.Style.GradientBottom = Color::FromPacked(0x0000ffff);
    const auto rendered = TextEngine::Instance().Render(settings);
    const Image& image = rendered->Pixels;
    const auto redOverBlueInRow = [&](int y) {
        long red = 0, blue = 0;
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* pixel = image.At(x, y);
            red += pixel[0];
            blue += pixel[2];
        }
        return static_cast<double>(red) / static_cast<double>(blue + 1);
    };
    EXPECT_GT(redOverBlueInRow(image.height / 4), 1.5);
    EXPECT_LT(redOverBlueInRow(image.height * 3 / 4), 0.67);
}

TEST(TextEngine, UnchangedTextDoesNoTextWork)
{
    auto& engine = TextEngine::Instance();
    TextSettings settings = Sentence("Cached <color=#ffcc00>gold</color> 123", 500);
    engine.Render(settings, 2);
    const int layouts = engine.LayoutCount();
    const int renders = engine.RenderCount();
    const auto again = engine.Render(settings, 2);
    engine.Layout(settings);
    EXPECT_EQ(engine.LayoutCount(), layouts);
    EXPECT_EQ(engine.RenderCount(), renders);
    // A new reveal step draws again but lays nothing out again.
    settings.MaxVisibleCharacters = 4;
    engine.Render(settings, 2);
    EXPECT_EQ(engine.LayoutCount(), layouts);
    EXPECT_EQ(engine.RenderCount(), renders + 1);
    // Drawing at twice the scale gives twice the pixels for the same layout.
    const auto single = engine.Render(Sentence(settings.Text, 500), 1);
    EXPECT_NEAR(again->Pixels.width, single->Pixels.width * 2, 4);
    EXPECT_FLOAT_EQ(again->Layout.Width, single->Layout.Width);
}

// A picture is found again only for settings equal in everything it is drawn from: a damage number repeats, and one
// in another colour, size, font or language must not take the picture cached for the first.
TEST(TextEngine, EachSettingThatDrawsGivesAPictureOfItsOwn)
{
    auto& engine = TextEngine::Instance();
    engine.ClearCache();
    TextSettings base = Sentence("1234");
    base.Style = TextStyle::Outlined(40);
    using Change = void (*)(TextSettings&, float&);
    const std::vector<std::pair<const char*, Change>> changes = {
        { "text", [](TextSettings& s, float&) { s.Text = "1235"; } },
        { "longer text", [](TextSettings& s, float&) { s.Text = "12345"; } },
        { "language", [](TextSettings& s, float&) { s.Style.Language = "ko"; } },
        { "families", [](TextSettings& s, float&) { s.Style.Families = "Noto Sans"; } },
        { "weight", [](TextSettings& s, float&) { s.Style.Weight = FontWeight::Medium; } },
        { "size", [](TextSettings& s, float&) { s.Style.Size = 41; } },
        { "colour", [](TextSettings& s, float&) { s.Style.Color = Color::FromHex(0xff3040); } },
        { "colour by one step", [](TextSettings& s, float&) { s.Style.Color.b = 254.0f / 255; } },
        { "outline colour", [](TextSettings& s, float&) { s.Style.OutlineColor = Color::FromHex(0x3040ff); } },
        { "outline alpha", [](TextSettings& s, float&) { s.Style.OutlineColor.a = 0.5f; } },
        { "outline width", [](TextSettings& s, float&) { s.Style.OutlineWidth = 5; } },
        { "gradient", [](TextSettings& s, float&) { s.Style.GradientBottom = Color::FromHex(0xff3040); } },
        { "tags off", [](TextSettings& s, float&) { s.RichText = false; } },
        { "width", [](TextSettings& s, float&) { s.Width = 300; } },
        { "alignment", [](TextSettings& s, float&) { s.Align = TextAlign::Right; } },
        { "reveal", [](TextSettings& s, float&) { s.MaxVisibleCharacters = 2; } },
        { "scale", [](TextSettings&, float& scale) { scale = 2; } },
    };
    const auto first = engine.Render(base, 1);
    for (const auto& [name, change] : changes) {
        TextSettings changed = base;
        float scale = 1;
        change(changed, scale);
        const int pictures = engine.RenderCount();
        const auto picture = engine.Render(changed, scale);
        EXPECT_EQ(engine.RenderCount(), pictures + 1) << name << ": drawn anew";
        EXPECT_NE(picture, first) << name;
        EXPECT_EQ(engine.Render(changed, scale), picture) << name << ": found again";
    }
    const int pictures = engine.RenderCount();
    EXPECT_EQ(engine.Render(base, 1), first);
    EXPECT_EQ(engine.RenderCount(), pictures);
}

// An outline is merged from strokes of single glyphs that outlast the pictures drawn with them: a text drawn after
// others that left their glyphs' strokes behind is the very picture drawn from nothing, whatever differs from them.
TEST(TextEngine, AnOutlineDrawnFromKeptGlyphsIsTheOneDrawnAfresh)
{
    auto& engine = TextEngine::Instance();
    TextSettings base = Sentence("4195 Wave", 300);
    base.Style = TextStyle::Outlined(36);
    base.Align = TextAlign::Center;
    using Change = void (*)(TextSettings&, float&);
    const std::vector<std::pair<const char*, Change>> changes = {
        { "same text", [](TextSettings&, float&) {} },
        { "other glyphs", [](TextSettings& s, float&) { s.Text = "5195 Wave 보상"; } },
        { "a character no font has", [](TextSettings& s, float&) { s.Text = "41\U000F0041 95"; } },
        { "place within a pixel across", [](TextSettings& s, float&) { s.Width = 301; } },
        { "place within a pixel down",
            [](TextSettings& s, float&) { s.Height = 91, s.VerticalAlign = TextVerticalAlign::Middle; } },
        { "language", [](TextSettings& s, float&) { s.Style.Language = "ja"; } },
        { "families", [](TextSettings& s, float&) { s.Style.Families = "Noto Sans"; } },
        { "weight", [](TextSettings& s, float&) { s.Style.Weight = FontWeight::Medium; } },
        { "size", [](TextSettings& s, float&) { s.Style.Size = 37; } },
        { "outline width", [](TextSettings& s, float&) { s.Style.OutlineWidth = 6; } },
        { "colour by one step", [](TextSettings& s, float&) { s.Style.Color.b = 254.0f / 255; } },
        { "outline colour", [](TextSettings& s, float&) { s.Style.OutlineColor = Color::FromHex(0x3040ff); } },
        { "outline alpha", [](TextSettings& s, float&) { s.Style.OutlineColor.a = 0.5f; } },
        { "shrunk to fit", [](TextSettings& s, float&) { s.Height = 20, s.ShrinkToFit = true; } },
        { "scale", [](TextSettings&, float& scale) { scale = 0.75f; } },
    };
    for (const auto& [name, change] : changes) {
        TextSettings changed = base;
        float scale = 0.5f;
        change(changed, scale);
        engine.ClearCache();
        const auto afresh = engine.Render(changed, scale);
        engine.ClearCache();
        engine.Render(base, 0.5f);
        TextSettings digits = base;
        digits.Text = "0123456789 보상";
        engine.Render(digits, 0.5f);
        const auto kept = engine.Render(changed, scale);
        ASSERT_NE(kept, afresh) << name;
        EXPECT_EQ(kept->Pixels.width, afresh->Pixels.width) << name;
        EXPECT_EQ(kept->Pixels.height, afresh->Pixels.height) << name;
        EXPECT_TRUE(kept->Pixels.pixels == afresh->Pixels.pixels) << name << ": the pixels differ";
    }
}

// A picture that the main thread draws itself, as the engine's thread had not begun it (a busy frame's new damage
// number), takes the outlines of the glyphs that thread stroked already: none is stroked twice, and the picture is the
// one drawn afresh.
TEST(TextEngine, OutlinesStrokedAheadServeThePicturesDrawnOnTheSpot)
{
    auto& engine = TextEngine::Instance();
    TextSettings number = Sentence("31.4K");
    number.Style = TextStyle::Outlined(40);
    TextSettings critical = number;
    critical.Style.Color = Color::FromHex(0xffd040);
    engine.ClearCache();
    const auto afresh = engine.Render(critical, 0.5f);

    engine.ClearCache();
    engine.Prepare(number, 0.5f);
    engine.WaitForPrepared();
    const int stroked = engine.OutlineCount();
    const int onMain = engine.MainThreadRenderCount();
    const auto drawn = engine.Render(critical, 0.5f);
    EXPECT_EQ(engine.MainThreadRenderCount(), onMain + 1);
    EXPECT_EQ(engine.OutlineCount(), stroked) << "the main thread stroked outlines the engine's thread had kept";
    EXPECT_EQ(drawn->Pixels.width, afresh->Pixels.width);
    EXPECT_EQ(drawn->Pixels.height, afresh->Pixels.height);
    EXPECT_TRUE(drawn->Pixels.pixels == afresh->Pixels.pixels) << "the pixels differ";
}

// A font's own families choose other letters than the language's defaults: its text is laid out and drawn apart.
TEST(TextEngine, AFontsFamiliesAreLaidOutApartFromTheDefaults)
{
    auto& engine = TextEngine::Instance();
    TextSettings defaults = Sentence("Merge the spells");
    TextSettings plain = defaults;
    plain.Style.Families = "Noto Sans";
    const auto first = engine.Render(defaults, 1);
    const int layouts = engine.LayoutCount();
    const auto second = engine.Render(plain, 1);
    EXPECT_EQ(engine.LayoutCount(), layouts + 1);
    EXPECT_NE(first->Layout.Width, second->Layout.Width);
}

// The texts drawn ahead: a counter's outlined value, colour, underline, Korean and Thai, a gradient, a reveal, a shrunk
// title, each at a scale of its own.
std::vector<std::pair<TextSettings, float>> AheadCases()
{
    std::vector<std::pair<TextSettings, float>> cases;
    TextSettings coin = Sentence("12,345", 230);
    coin.Style = TextStyle::Outlined(40);
    coin.Align = TextAlign::Right;
    cases.emplace_back(coin, 1.0f);
    cases.emplace_back(coin, 1.5f);
    TextSettings marked = Sentence("<color=#ffcc00>Gold</color> <u>x2</u> 보상 ชัยชนะ", 300);
    marked.Style.OutlineWidth = 3;
    cases.emplace_back(marked, 2.0f);
    TextSettings gradient = Sentence("Wave 71", 0, "ja");
    gradient.Style = TextStyle::Outlined(48);
    gradient.Style.GradientBottom = Color::FromHex(0xff3040);
    gradient.MaxVisibleCharacters = 4;
    cases.emplace_back(gradient, 0.75f);
    TextSettings shrunk = Sentence(LongSentence, 300);
    shrunk.Height = 80;
    shrunk.ShrinkToFit = true;
    cases.emplace_back(shrunk, 1.25f);
    return cases;
}

void ExpectSamePicture(const RenderedText& ahead, const RenderedText& spot, size_t index)
{
    EXPECT_EQ(ahead.Pixels.width, spot.Pixels.width) << index;
    EXPECT_EQ(ahead.Pixels.height, spot.Pixels.height) << index;
    EXPECT_TRUE(ahead.Pixels.pixels == spot.Pixels.pixels) << index << ": the pixels differ";
    EXPECT_EQ(ahead.ImageX, spot.ImageX) << index;
    EXPECT_EQ(ahead.ImageY, spot.ImageY) << index;
    EXPECT_EQ(ahead.Scale, spot.Scale) << index;
    EXPECT_EQ(ahead.Layout.Width, spot.Layout.Width) << index;
    EXPECT_EQ(ahead.Layout.Height, spot.Layout.Height) << index;
    EXPECT_EQ(ahead.Layout.FontSize, spot.Layout.FontSize) << index;
    EXPECT_EQ(ahead.Layout.CharacterCount, spot.Layout.CharacterCount) << index;
    EXPECT_EQ(ahead.Layout.LineCount, spot.Layout.LineCount) << index;
}

TEST(TextEngine, APictureDrawnAheadIsTheOneDrawnOnTheSpot)
{
    auto& engine = TextEngine::Instance();
    const auto cases = AheadCases();
    std::vector<std::shared_ptr<const RenderedText>> spot;
    const int drawnOnMain = engine.MainThreadRenderCount();
    for (const auto& [settings, scale] : cases) {
        engine.ClearCache();
        spot.push_back(engine.Render(settings, scale));
    }
    EXPECT_EQ(engine.MainThreadRenderCount(), drawnOnMain + static_cast<int>(cases.size()));

    // Drawn on the engine's thread and taken finished, by the settings or by what preparing them gave: the main
    // thread draws nothing more.
    engine.ClearCache();
    const int before = engine.RenderCount();
    std::vector<PreparedText> prepared;
    for (const auto& [settings, scale] : cases)
        prepared.push_back(engine.Prepare(settings, scale));
    engine.WaitForPrepared();
    ASSERT_EQ(engine.RenderCount(), before + static_cast<int>(cases.size())) << "each picture is drawn once";
    const int onMain = engine.MainThreadRenderCount();
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(prepared[i].Scale(), cases[i].second) << i;
        ExpectSamePicture(i % 2 ? *engine.Render(cases[i].first, cases[i].second)
                                : *engine.Render(cases[i].first, std::move(prepared[i])),
            *spot[i], i);
    }
    EXPECT_EQ(engine.RenderCount(), before + static_cast<int>(cases.size()));
    EXPECT_EQ(engine.MainThreadRenderCount(), onMain) << "the pictures came from the engine's thread";
    const PreparedText again = engine.Prepare(cases[0].first, cases[0].second);
    EXPECT_EQ(engine.RenderCount(), before + static_cast<int>(cases.size())) << "a cached picture is not asked again";
    EXPECT_EQ(engine.Render(cases[0].first, again), engine.Render(cases[0].first, cases[0].second))
        << "what preparing a cached picture gave takes the cached one";
    EXPECT_EQ(engine.Render(cases[0].first, PreparedText {}), engine.Render(cases[0].first, 1.0f))
        << "nothing prepared draws at scale 1";

    // Taken at once, while the thread is still on them or before it began them: the same pictures.
    engine.ClearCache();
    for (const auto& [settings, scale] : cases)
        engine.Prepare(settings, scale);
    for (size_t i = cases.size(); i-- > 0;)
        ExpectSamePicture(*engine.Render(cases[i].first, cases[i].second), *spot[i], i);
}

TEST(TextEngine, WhereItsThreadCannotStartEveryPictureIsDrawnOnTheSpot)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(60); // a wait for pictures nobody draws would never end
            auto& engine = TextEngine::Instance();
            const auto cases = AheadCases();
            // Pango starts threads of its own as it meets the fonts, and a GLib thread that cannot start ends the
            // process: those run first.
            for (const auto& [settings, scale] : cases)
                engine.Render(settings, scale);
            engine.ClearCache();
            Testing::NoThreadStarts none;
            for (const auto& [settings, scale] : cases)
                engine.Prepare(settings, scale);
            engine.WaitForPrepared();
            const int onMain = engine.MainThreadRenderCount();
            bool drawn = true;
            for (const auto& [settings, scale] : cases) {
                const auto picture = engine.Render(settings, scale);
                drawn = drawn && picture && picture->Pixels.width > 0;
            }
            std::exit(drawn && engine.MainThreadRenderCount() == onMain + int(cases.size()) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "the drawing thread cannot start");
}

TEST(TextEngine, PicturesAskedForAheadInABusyFrameWaitForTheirLabels)
{
    // A tick that lands a crowd of hits asks for a hundred new numbers before its canvases take any: none of the
    // pictures already drawn is let go meanwhile, and none is drawn twice.
    auto& engine = TextEngine::Instance();
    engine.ClearCache();
    std::vector<TextSettings> numbers;
    for (int value = 0; value < 200; ++value) {
        TextSettings number = Sentence(std::to_string(31000 + value));
        number.Style = TextStyle::Outlined(40);
        numbers.push_back(number);
    }
    const int before = engine.RenderCount();
    const auto prepareAndWait = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            engine.Prepare(numbers[i], 0.5f);
        engine.WaitForPrepared();
        ASSERT_EQ(engine.RenderCount(), before + static_cast<int>(to));
    };
    prepareAndWait(0, 100);
    prepareAndWait(100, numbers.size());
    for (const TextSettings& number : numbers)
        engine.Render(number, 0.5f);
    EXPECT_EQ(engine.RenderCount(), before + static_cast<int>(numbers.size())) << "each picture is drawn once";
}

TEST(TextEngine, PicturesUsedAgainOutlastARunOfNewOnes)
{
    // A wave timer's digits come back while a coin total passes through new values, each shown once.
    auto& engine = TextEngine::Instance();
    engine.ClearCache();
    TextSettings timer = Sentence("00:41");
    timer.Style = TextStyle::Outlined(46);
    TextSettings once = Sentence("shown once");
    engine.Render(timer, 1);
    engine.Render(timer, 1);
    engine.Render(once, 1);
    for (int coin = 1000; coin < 1600; ++coin) {
        TextSettings value = Sentence(std::to_string(coin));
        value.Style = TextStyle::Outlined(40);
        engine.Render(value, 1);
    }
    const int pictures = engine.RenderCount();
    engine.Render(timer, 1);
    EXPECT_EQ(engine.RenderCount(), pictures) << "the timer's picture is kept";
    engine.Render(once, 1);
    EXPECT_EQ(engine.RenderCount(), pictures + 1) << "a picture used once makes room";
}

TEST(TextEngine, RefusesOtherThreads)
{
    TextEngine::Instance();
    bool refused = false;
    std::thread([&] {
        try {
            TextEngine::Instance().Layout(Sentence("off the main thread"));
        } catch (const std::logic_error&) {
            refused = true;
        }
    }).join();
    EXPECT_TRUE(refused);
}

TEST(TextEngine, TheFontsThatAFontMapStillKeepsStayHeldOverAClear)
{
    // A font map keeps the fonts of the last few hundred sizes and styles asked of it, past a clear, and lets go of the
    // older ones later, on its own thread, while the other thread may take them up again. Before, the clear let every
    // font go: each font that a font map let go afterwards lost its last reference on that thread.
    auto& engine = TextEngine::Instance();
    engine.ClearCache();
    for (int i = 0; i < 10; ++i) {
        TextSettings number = Sentence("12345 hit");
        number.Style.Size = 10 + 0.5f * static_cast<float>(i);
        engine.Render(number, 1);
    }
    const int drawnWith = engine.HeldFontCount();
    EXPECT_GE(drawnWith, 10);
    engine.ClearCache();
    EXPECT_EQ(engine.HeldFontCount(), drawnWith);
    engine.ClearCache();
    EXPECT_EQ(engine.HeldFontCount(), drawnWith);
}

TEST(TextEngine, BothThreadsDrawWhileTheCacheIsCleared)
{
    // A busy wave: the main thread draws the numbers its thread had not begun while that thread draws the others, in
    // the same fonts at the same sizes, and a scene change clears the cache between them. Each clear lets go of the
    // fonts on both threads while the other may be drawing with them.
    auto& engine = TextEngine::Instance();
    engine.ClearCache();
    const std::vector<std::pair<std::string, TextStyle>> kinds { { "en", TextStyle::Outlined(40) },
        { "ko", TextStyle::Outlined(28) }, { "en", TextStyle::OnCream(22) }, { "th", TextStyle::OnCream(30) } };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int value = 0;
    int drawn = 0;
    for (int round = 0; std::chrono::steady_clock::now() < deadline; ++round) {
        std::vector<std::pair<TextSettings, float>> batch;
        for (int i = 0; i < 24; ++i, ++value) {
            const auto& [language, style] = kinds[static_cast<size_t>(value) % kinds.size()];
            TextSettings number
                = Sentence(std::to_string(10000 + value) + (language == "ko" ? " 피해" : " hit"), 0, language);
            number.Style = style;
            number.Style.Language = language;
            number.Style.Size += static_cast<float>(value % 40) / 2;
            batch.emplace_back(std::move(number), 0.5f + 0.25f * static_cast<float>(value % 3));
        }
        for (const auto& [settings, scale] : batch)
            engine.Prepare(settings, scale);
        for (size_t i = batch.size(); i-- > 0;) {
            const auto picture = engine.Render(batch[i].first, batch[i].second);
            ASSERT_GT(OpaquePixels(*picture), 0) << batch[i].first.Text;
            ++drawn;
        }
        if (round % 3 == 2)
            engine.ClearCache();
    }
    engine.WaitForPrepared();
    EXPECT_GT(drawn, 0);
}

TEST(TextEngine, TheTwoThreadsTakeTurnsWithCairosFonts)
{
    // Cairo keeps the glyphs of all its fonts in one cache, whose lock it takes in either order with a font's own: a
    // thread that meets a glyph its font lacks takes the cache's lock while it holds the font's, and one whose work
    // leaves the cache past its bound evicts pages of other fonts, taking each one's lock while it holds the cache's.
    // Laying out and drawing Korean and Hanja in three sizes on both threads at once, the two came to wait for each
    // other for good within seconds. So neither works with cairo's fonts while the other does, though both have work
    // here: new numbers asked for ahead while the frame lays out labels of its own, then draws those its thread has
    // not begun. Each number comes in a size of its own, so that both threads' glyphs fill the cache well past its
    // bound (512 pages, each of one font's glyphs) and both threads evict: the thread sanitizer sees cairo's two
    // orders on each of them, and may report nothing else.
    constexpr int Sizes = 720;
    auto& engine = TextEngine::Instance();
    clearing = true;
    engine.ClearCache();
    clearing = false;
    fontWorkAtOnce = 0;
    fontWorkOnMain = 0;
    fontWorkElsewhere = 0;
    fontsLetGo = 0;
    fontsLetGoBesideWork = 0;
    int value = 0;
    const auto number = [&] {
        TextSettings settings = Sentence(std::to_string(20000 + value) + " 피해", 0, "ko");
        settings.Style = value % 2 ? TextStyle::Outlined(36) : TextStyle::OnCream(30);
        settings.Style.Language = "ko";
        settings.Style.Size = 16 + 0.125f * static_cast<float>(value % Sizes);
        ++value;
        return settings;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (value < Sizes || std::chrono::steady_clock::now() < deadline) {
        std::vector<TextSettings> batch;
        for (int i = 0; i < 24; ++i)
            engine.Prepare(batch.emplace_back(number()), 1);
        for (int i = 0; i < 8; ++i)
            engine.Layout(number());
        for (size_t i = batch.size(); i-- > 0;)
            engine.Render(batch[i], 1);
    }
    engine.WaitForPrepared();
    EXPECT_GT(fontWorkOnMain, 0);
    EXPECT_GT(fontWorkElsewhere, 0);
    EXPECT_EQ(fontWorkAtOnce, 1) << "both threads were at work with cairo's fonts at once";
    // The layouts let go as the caches turn over go outside the lock, but none of them takes a font's last reference.
    EXPECT_EQ(fontsLetGoBesideWork, 0) << "a font went while the other thread was at work with fonts";
    clearing = true;
    engine.ClearCache();
    clearing = false;
}

TEST(TextEngine, AFontThatAFontMapLetsGoGoesWhileTheOtherThreadIsAwayFromFonts)
{
    // Each font map lets go of the fonts of the sizes and languages it was asked for longest ago, as it meets new ones
    // while it lays text out. The engine holds the fonts that layouts and pictures use, not those a font map loads
    // without shaping a run with them (to measure an empty line, say), which thus lose their last reference on that
    // map's thread: the other thread, taking the same font up from cairo just then, would draw with a font being
    // destroyed. Empty labels in a few hundred sizes and three languages, on both threads.
    auto& engine = TextEngine::Instance();
    clearing = true;
    engine.ClearCache();
    clearing = false;
    fontsLetGo = 0;
    fontsLetGoBesideWork = 0;
    for (const char* language : { "en", "ko", "th" }) {
        for (int i = 0; i < 230; ++i) {
            TextSettings settings = Sentence("", 0, language);
            settings.Style.Size = 10 + 0.5f * static_cast<float>(i);
            engine.Prepare(settings, 1);
            engine.Layout(settings);
        }
    }
    engine.WaitForPrepared();
    EXPECT_GT(fontsLetGo, 0) << "the font maps let go of fonts between clears";
    EXPECT_EQ(fontsLetGoBesideWork, 0) << "a font went while the other thread was at work with fonts";
}

} // namespace
} // namespace Engine
