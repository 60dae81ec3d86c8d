#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/rules/OnceAfterDelivery.h"
#include "game/core/patterns/Callback.h"

#include <glm/vec3.hpp>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class IHeroSkillCostService;
class IronManTransformUIHandler;
class WorldUIEventChannel;

/// The soda hero's change button: the cost in magic stones, pressable while a change is allowed and affordable, shown
/// locked while it is not allowed.
class SodaZoneButtonPresenter final : public Engine::Object {
public:
    SodaZoneButtonPresenter(Engine::Ref<IHeroSkillCostService> costService,
        Engine::Ref<WorldUIEventChannel> worldUIEventChannel, int magicStoneCost, Callback<void()> onClicked,
        Callback<bool()> canChange, const Engine::TemplateRef<>& prefab, const Engine::Ref<Engine::Node>& owner,
        glm::vec3 offset);

    void Refresh();
    void SetVisible(bool visible);
    void Release();

private:
    void HandleClicked();
    void HandleBalanceChanged() { _balanceRefresh.Request<SodaZoneButtonPresenter, &SodaZoneButtonPresenter::Refresh>(*this); }

    Engine::Ref<IHeroSkillCostService> _costService;
    Engine::Owned<IronManTransformUIHandler> _uiHandler;
    int _magicStoneCost = 0;
    Callback<void()> _onClicked;
    Callback<bool()> _canChange;
    OnceAfterDelivery _balanceRefresh;
};

} // namespace Morvane::Template
