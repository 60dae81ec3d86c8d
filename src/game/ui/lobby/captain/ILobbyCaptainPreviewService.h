#pragma once

#include "engine/base/Event.h"
#include "engine/base/Task.h"
#include "game/tables/enums/ESpellElement.h"

namespace Morvane::Template {

/// The lobby's captain model: shows a captain skin and plays its motions, for the lobby itself, the skin screen's
/// preview and the event screens that stage the captain.
class ILobbyCaptainPreviewService {
public:
    /// Raised after a skin has been set up, also when it was the one already shown.
    virtual Engine::Event<>& OnSkinApplied() = 0;
    /// Takes the skin model and table and sets the equipped skin up.
    virtual Engine::Task<> Initialize() = 0;
    /// Sets the skin up without waiting; an unknown or hidden skin shows the default one.
    virtual void ShowSkin(int skinIdx) = 0;
    virtual void ShowEquippedSkin() = 0;
    virtual void PlayBasicAttack() = 0;
    virtual void PlayAttack(ESpellElement element) = 0;
    virtual void PlayFly() = 0;
    virtual void PlayEasterEgg() = 0;
    /// Seconds of the skin's easter-egg clip; 0 when it has none.
    virtual float EasterEggLength() const = 0;
    /// Seconds of the skin's longest attack clip.
    virtual float AttackLength() const = 0;
    virtual float AnimationSpeed() const = 0;
    virtual void SetAnimationSpeed(float speed) = 0;
    virtual void PlayIdle() = 0;

protected:
    ~ILobbyCaptainPreviewService() = default;
};

} // namespace Morvane::Template
