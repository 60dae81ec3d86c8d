#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace Morvane::Template {

class UserDataManager;

/// The game's logo in the player's language, for the splash screen: hidden until `UpdateLogo` shows it. Korean,
/// Japanese and the two Chinese scripts have their own wordmarks; every other language shows the English one.
class LocalizedLogo final : public Engine::Component {
public:
    FIELDS(LocalizedLogo, _logoImage, _koreanLogo, _englishLogo, _japaneseLogo, _traditionalChineseLogo,
        _simplifiedChineseLogo)

    void UpdateLogo();

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::UI::Image> _logoImage;
    std::string _koreanLogo;
    std::string _englishLogo;
    std::string _japaneseLogo;
    std::string _traditionalChineseLogo;
    std::string _simplifiedChineseLogo;
    Engine::Ref<UserDataManager> _userDataManager;
};

} // namespace Morvane::Template
