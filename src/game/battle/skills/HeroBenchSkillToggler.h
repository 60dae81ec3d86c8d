#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

namespace Morvane::Template {

class HeroController;
class HeroHandlerInstaller;

/// Removes a hero's skills while it stands on a bench cell and reinstalls them when it leaves.
class HeroBenchSkillToggler final : public Engine::Object {
public:
    explicit HeroBenchSkillToggler(Engine::Ref<HeroHandlerInstaller> handlerInstaller)
        : _handlerInstaller(std::move(handlerInstaller))
    {
    }

    /// Follows the hero's bench state; tracking a hero again replaces the earlier subscription.
    void Track(const Engine::Ref<HeroController>& controller);

private:
    void HandleBenchStateChanged(const Engine::Ref<HeroController>& controller, const bool& benched);

    Engine::Ref<HeroHandlerInstaller> _handlerInstaller;
};

} // namespace Morvane::Template
