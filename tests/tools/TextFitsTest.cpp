/*
 * Builds one screen from template text with the UI fixture and checks which of its labels the
 * search reports, in what order and for what reason. Misfits cuts each finding to a short string,
 * and the test compares only the parts that don't hang on measured text widths.
 */
#include "drive/TextFits.h"

#include "engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace Morvane::Tools {
namespace {

class TextFits : public Engine::Testing::UiFixture {
protected:
    /// The misfits of a screen built from template text, "name: why" each.
    std::vector<std::string> Misfits(std::string_view text)
    {
        const Engine::Ref<Engine::Node> root = Build(text);
        std::vector<std::string> named;
        // The whole canvas is searched, not just the built root. A path without a slash is kept
        // whole, since rfind then gives npos and npos + 1 wraps to 0.
        for (const TextMisfit& misfit : FindTextMisfits({ &canvas->GetNode() }, { 1080, 1920 }))
            named.push_back(misfit.path.substr(misfit.path.rfind('/') + 1) + ": " + misfit.why);
        return named;
    }
};

TEST_F(TextFits, NamesATextShrunkBelowItsLeastSizeOrRunningOutOfItsBoxOrItsParent)
{
    const std::vector<std::string> named = Misfits(R"(
<RectTransform sizeDelta="1000, 1000">
  <Label id="fits" size="36" sizeDelta="600, 60" text="Shop"/>
  <Label id="shrunk" size="36" shrink="true" minSize="30" sizeDelta="120, 60" text="First purchase +1,200"/>
  <Label id="wide" size="36" wrap="false" sizeDelta="120, 60" text="First purchase +1,200"/>
  <RectTransform id="bar" sizeDelta="200, 60">
    <Label id="grown" size="36" wrap="false" sizeDelta="0, 60" with="ContentSizeFitter" horizontal="PreferredSize" text="2000/2000 2000/2000"/>
    <Label id="caption" size="36" anchorMin="0, 0" anchorMax="1, 0" pivot="0.5, 1" sizeDelta="0, 60" text="under"/>
  </RectTransform>
  <RectTransform id="viewport" sizeDelta="10, 10" anchoredPosition="300, 300" with="RectMask">
    <Label id="clipped" size="36" wrap="false" anchoredPosition="0, 400" sizeDelta="20, 60" text="Scrolled away out of view"/>
  </RectTransform>
  <Label id="clear" size="36" wrap="false" sizeDelta="20, 60" color="#ffffff00" text="Not on show at all"/>
</RectTransform>)");
    // An assertion that stops the test, because the lines below index named[0] to named[2].
    ASSERT_EQ(named.size(), 3u) << ::testing::PrintToString(named);
    EXPECT_TRUE(named[0].starts_with("shrunk: drawn at ")) << named[0];
    EXPECT_NE(named[0].find("below its least size of 30"), std::string::npos) << named[0];
    EXPECT_TRUE(named[1].starts_with("wide: runs ")) << named[1];
    EXPECT_NE(named[1].find("past its 120 × 60 box (right)"), std::string::npos) << named[1];
    // The fitter widens this label to its text, so it is its 200 wide parent that it outgrows. The
    // caption hanging beneath the same bar must not be reported.
    EXPECT_TRUE(named[2].starts_with("grown: runs ")) << named[2];
    EXPECT_NE(named[2].find("past its parent bar (left, right)"), std::string::npos) << named[2];
}

} // namespace
} // namespace Morvane::Tools
