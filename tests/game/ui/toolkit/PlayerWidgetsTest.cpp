/*
 * Tests two widgets that react to the player's data: a logo chosen by language and a button locked
 * by level and stage. Both are built from markup, and the tests change the player's models and
 * then read the widgets' state. For the button, a recorder subscribed to the toast channel counts
 * the requests while the toast manager shows them.
 */
#include "PlayerDataFixture.h"
#include "game/core/localize/LocalizedText.h"
#include "game/player/models/UserInfoModel.h"
#include "game/player/models/UserSettingModel.h"
#include "game/player/models/UserStageRecordModel.h"
#include "game/ui/toolkit/toast/ToastBase.h"
#include "game/ui/toolkit/widget/LocalizedLogo.h"
#include "game/ui/toolkit/widget/UnlockComponent.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {

using PlayerWidgetsTest = PlayerDataFixture;

TEST_F(PlayerWidgetsTest, TheLogoFollowsThePlayersLanguageAndStaysHiddenUntilAsked)
{
    // Four languages have a sprite of their own; German and None stand for the fallback to the
    // plain logo.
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
        // The language is set first, as UpdateLogo picks the sprite when called. Only the first
        // pass proves that it also shows the logo, which stays active afterwards.
        logo->GetComponent<LocalizedLogo>()->UpdateLogo();
        EXPECT_TRUE(logo->IsActiveSelf());
        EXPECT_EQ(logo->GetComponent<Engine::UI::Image>()->SpriteKey(), sprite);
    }
}

// Keeps the requested types in order and ignores the message and the callback.
class ShownToast final : public Engine::Object {
public:
    void Request(const EToastType& type, const std::string&, const Callback<void(Engine::Ref<ToastBase>)>&)
    {
        types.push_back(type);
    }
    std::vector<EToastType> types;
};

TEST_F(PlayerWidgetsTest, ALockedButtonShowsItsLockAndSaysWhatIsMissing)
{
    toastManager->Initialize();
    const auto requests = Engine::New<ShownToast>();
    toastChannel->OnToastOpen.Subscribe(requests.Get(), &ShownToast::Request);
    const auto root = Build(R"(<CustomButton id="button" with="UnlockComponent" requiredLevel="3" requiredStage="2"
    lockTransform="#lock"><Image id="lock"/></CustomButton>)");
    Tick(); // checked before the first frame
    const auto unlock = root->GetComponent<UnlockComponent>();
    const auto lock = root->Find("lock");
    EXPECT_FALSE(unlock->IsUnlocked());
    EXPECT_TRUE(lock->IsActiveSelf());

    root->GetComponent<CustomButton>()->Click();
    Tick();
    EXPECT_EQ(requests->types, std::vector<EToastType> { EToastType::Toast_Negative });
    // Fatal, because the next check indexes the first toast.
    ASSERT_EQ(toastManager->ActiveToasts().size(), 1u);
    EXPECT_EQ(toastManager->ActiveToasts()[0]->GetNode().GetComponentInChildren<LocalizedText>()->GetText(),
        "toast_unlock_condition_level")
        << "the level is missing first (no texts are loaded here)";

    // Level 3 equals the required level, so the bound is inclusive.
    data->UserInfoModel()->SetLevel(3);
    EXPECT_TRUE(lock->IsActiveSelf()) << "the stage is still missing";
    // No Tick follows the model changes: the lock must react to them at once.
    data->UserStageRecordModel()->SetRecord(2, 10, true, 1);
    EXPECT_TRUE(unlock->IsUnlocked());
    EXPECT_FALSE(lock->IsActiveSelf());
    root->GetComponent<CustomButton>()->Click();
    EXPECT_EQ(requests->types.size(), 1u) << "an unlocked tap says nothing";
}

} // namespace Morvane::Template::Testing
