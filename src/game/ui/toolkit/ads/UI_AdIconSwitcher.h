#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/ui/toolkit/ads/AdIconSpriteSet.h"

namespace Engine::UI {
class Image;
}

namespace Morvane::Template {

class IMembershipService;

/// Shows the ad icon on a rewarded-ad button, or the VVIP icon while the VVIP membership is active (an ad action
/// then completes at once without an ad). Every membership change re-applies it. Without `iconImage` it takes the
/// image on its own object.
class UI_AdIconSwitcher final : public Engine::Component {
public:
    FIELDS(UI_AdIconSwitcher, _spriteSet, _iconImage)

    /// Re-applies the icon.
    void Refresh();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Initialize();

    AdIconSpriteSet _spriteSet;
    Engine::Ref<Engine::UI::Image> _iconImage;
    Engine::Ref<IMembershipService> _membershipService;
    bool _initialized = false;
};

} // namespace Morvane::Template
