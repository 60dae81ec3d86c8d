#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/core/LoginLanguagePrefs.h"
#include "game/core/localize/ELocalization.h"

#include <string>

namespace Morvane::Template {

class UserDataManager;

/// Applies the device settings and the player's stored preferences when the title starts: language, volumes,
/// effects, frame rate and screen sleep; gives a new player the first-run data and asks the store for its
/// catalogue. The title scene makes it from the "App Configuration" template.
class AppConfiguration final : public Engine::Component {
    FIELDS(AppConfiguration)

public:
    Engine::Task<> Initialize();
    void SetupLocalization() { SetDeviceLanguage(); }
    /// Takes the account's language from the backend; an unknown or empty code changes nothing.
    void ApplyServerLanguage(const std::string& serverLanguageCode);

    void SetDeviceLanguage();
    bool HasUserLocalData() const;
    /// The language of the device, English for any the game has no texts of.
    static ELocalization GetCurrentCountry();
    void SetSound();
    void SetEffect();
    void SetTargetFrame();
    void SetSleepTimeout();
    void ResetTimeScale();

protected:
    void OnCreate() override;

private:
    Engine::Task<> InitializeUserDataIfFirstTime();
    Engine::Task<> SetupIAPProductsAsync();
    void UseLanguage(ELocalization language);

    Engine::Ref<UserDataManager> _userDataManager;
    LoginLanguagePrefs _loginLanguagePrefs;
};

} // namespace Morvane::Template
