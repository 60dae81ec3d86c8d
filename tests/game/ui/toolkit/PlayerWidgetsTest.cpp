#include "PlayerDataFixture.h"
#include "game/player/models/UserSettingModel.h"
#include "game/ui/toolkit/widget/LocalizedLogo.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {

using PlayerWidgetsTest = PlayerDataFixture;

TEST_F(PlayerWidgetsTest, TheLogoFollowsThePlayersLanguageAndStaysHiddenUntilAsked)
{
    const std::vector<std::pair<ELocalization, std::string>> cases {
        { ELocalization::Kr, "branding/logo_ko" },
        { ELocalization::Ja, "branding/logo_ja" },
        { ELocalization::Cn, "branding/logo_zh_hans" },
        { ELocalization::Tw, "branding/logo_zh_hant" },
        { ELocalization::De, "branding/logo" },
        { ELocalization::None, "branding/logo" },
    };
    const auto logo = Build(R"(<GameLogo/>)");
    EXPECT_FALSE(logo->IsActiveSelf());
    for (const auto& [language, sprite] : cases) {
        data->UserSettingModel()->SetLanguage(language);
        logo->GetComponent<LocalizedLogo>()->UpdateLogo();
        EXPECT_TRUE(logo->IsActiveSelf());
        EXPECT_EQ(logo->GetComponent<Engine::UI::Image>()->SpriteKey(), sprite);
    }
}

} // namespace Morvane::Template::Testing
