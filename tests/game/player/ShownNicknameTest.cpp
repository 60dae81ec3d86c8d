#include "game/player/profile/ShownNickname.h"

#include "SourceDir.h"
#include "engine/base/BaseFixture.h"
#include "game/backend/account/ServerMy.h"
#include "game/core/LocalizationStage.h"
#include "game/player/profile/NicknameRules.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

/// The signed-in account "a661f0…" over the game's own texts.
class ShownNicknameTest : public Engine::Testing::BaseFixture, protected Testing::LocalizationStage {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTexts();
        ASSERT_GT(dictionary->LoadTextFolder(MorvaneSourceDir() / "content" / "text"), 0);
        ServerMy::Init();
        ServerMy::Info().GamerId = Mine;
    }
    void TearDown() override
    {
        ServerMy::Init();
        GlobalServiceLocator::Instance().Clear();
        CloseTexts();
        BaseFixture::TearDown();
    }

    static constexpr const char* Mine = "a661f03c9e";
};

TEST_F(ShownNicknameTest, OnlyTheSignedInAccountsGivenNameIsShownInTheLanguageOnShow)
{
    const std::string given = NicknameRules::GuestNickname(Mine);
    ASSERT_EQ(given, "Playera661");
    struct Case {
        ELocalization language;
        std::string nickname, gamerId, shown;
    };
    const Case cases[] = {
        { ELocalization::En, given, Mine, "Playera661" },
        { ELocalization::Kr, given, Mine, "플레이어a661" },
        // A name the player chose, even one that reads like a given one, and another account's given name stay.
        { ELocalization::Kr, "Moss Wren", Mine, "Moss Wren" },
        { ELocalization::Kr, "Playerb123", Mine, "Playerb123" },
        { ELocalization::Kr, "Playerb123", "b1234567", "Playerb123" },
        { ELocalization::Kr, given, "", given },
    };
    for (const Case& c : cases) {
        setting->SetLanguage(c.language);
        EXPECT_EQ(ShownNickname::Of(c.nickname, c.gamerId), c.shown) << c.nickname << " of " << c.gamerId;
    }

    // The account keeps the name it was given: only the showing changes.
    ServerMy::Info().SetNickName(given);
    EXPECT_EQ(ShownNickname::Mine(), "플레이어a661");
    EXPECT_EQ(ServerMy::Info().NickName(), "Playera661");
    setting->SetLanguage(ELocalization::En);
    EXPECT_EQ(ShownNickname::Mine(), "Playera661");
}

} // namespace
} // namespace Morvane::Template
