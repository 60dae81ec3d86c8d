/*
 * Presses the buttons and moves the slider of the battle's settings popup, then checks both the
 * saved settings model and what the popup displays. The fixture prepares the user data, builds the
 * popup, ticks once and calls Setup before a test touches a control. No test ticks again, so each
 * press must update model and display within the click itself.
 */
#include "HudFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/player/models/UserSettingModel.h"
#include "game/ui/battle/UI_InGameSettingPopupController.h"
#include "game/ui/toolkit/button/CustomButton.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

/// The battle's settings popup built from its template over a new player's saved settings.
class SettingPopupTest : public Testing::HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        UseUserData();
        root = Build("popups/Popup_InGameSetting");
        Tick();
        root->GetComponent<UI_InGameSettingPopupController>()->Setup();
        settings = userData->UserSettingModel();
    }
    // Hides the fixture's own Find, hence the qualified call inside; this one searches the popup
    // and returns the component of the wanted type.
    template <typename T> Engine::Ref<T> Find(std::string_view name) const
    {
        return HudFixture::Find(*root, name)->template GetComponent<T>();
    }
    // Raises the click event directly, so layout and pointer hits play no part.
    void Press(std::string_view button) const { Find<CustomButton>(button)->OnClick.Raise(); }

    Engine::Ref<Engine::Node> root;
    Engine::Ref<UserSettingModel> settings;
};

TEST_F(SettingPopupTest, MuteSilencesAndThenRestoresFullVolume)
{
    const auto slider = Find<Engine::UI::Slider>("settingBgmSlider");
    slider->SetValue(0.6f);
    EXPECT_FLOAT_EQ(settings->BgmSound(), 0.6f);
    Press("settingBgmMute");
    // Mute moves the slider to zero along with the saved volume, so the two can't disagree.
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    EXPECT_FLOAT_EQ(settings->BgmSound(), 0.0f);
    Press("settingBgmMute");
    EXPECT_FLOAT_EQ(settings->BgmSound(), 1.0f); // full volume, not the 0.6 before
    EXPECT_FLOAT_EQ(settings->SfxSound(), 1.0f); // the other row is untouched
}

TEST_F(SettingPopupTest, OnOffRowsWriteTheSavedSettings)
{
    Press("settingShakeOff");
    EXPECT_FALSE(settings->IsCameraShake());
    // Green marks the chosen side of a row and grey the other; the two buttons set fixed values
    // and don't toggle.
    EXPECT_EQ(Find<Engine::UI::Image>("settingShakeOn")->SpriteKey(), "ui/buttons/grey");
    EXPECT_EQ(Find<Engine::UI::Image>("settingShakeOff")->SpriteKey(), "ui/buttons/green");
    Press("settingShakeOn");
    EXPECT_TRUE(settings->IsCameraShake());
    // Nothing has pressed this row yet, so its green comes from the popup's starting state.
    EXPECT_EQ(Find<Engine::UI::Image>("settingDamageOn")->SpriteKey(), "ui/buttons/green"); // shown on by default
    Press("settingDamageOff");
    EXPECT_FALSE(settings->ShowDamageFloating());
    EXPECT_EQ(Find<Engine::UI::Image>("settingDamageOff")->SpriteKey(), "ui/buttons/green");
    Press("settingVibrationOff");
    EXPECT_FALSE(settings->IsVibration());
    EXPECT_EQ(Find<Engine::UI::Image>("settingVibrationOff")->SpriteKey(), "ui/buttons/green");
    Press("settingVibrationOn");
    EXPECT_TRUE(settings->IsVibration());
}

} // namespace
} // namespace Morvane::Template
