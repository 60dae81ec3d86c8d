#pragma once

#include "engine/scene/TemplateRef.h"
#include "game/battle/rules/OnceAfterDelivery.h"
#include "game/battle/skills/families/HeroFormButtonSkillBase.h"

#include <string>

namespace Morvane::Template {

class IHeroSkillCostService;
class IronManTransformUIHandler;

/// The paid transform: a press on the button over the hero pays magic stones, plays the suit-up and, after a short
/// wait, turns the hero into its target hero index. Once per hero. Values: 0 magic-stone cost, 1 the hero index.
class IronManTransformSkill final : public HeroFormButtonSkillBase {
public:
    FIELDS(IronManTransformSkill, _transformUIPrefab, _transformStateName)

    void SetUIVisible(bool visible) override;
    void HandleTransformClicked();
    bool IsTransformed() const noexcept { return _isTransformed; }

protected:
    void OnPassiveActivate() override;
    void OnEquip(const Engine::Ref<IUnit>& owner) override;
    void OnUnequip(const Engine::Ref<IUnit>& owner) override;

private:
    void RefreshUI();
    void HandleBalanceChanged() { _balanceRefresh.Request<IronManTransformSkill, &IronManTransformSkill::RefreshUI>(*this); }
    void CompleteTransform();

    Engine::TemplateRef<> _transformUIPrefab;
    std::string _transformStateName = "IronMan_Transform";

    int _magicStoneCost = 0;
    int _targetHeroIndex = 0;
    bool _isTransformed = false;
    Engine::Ref<IHeroSkillCostService> _costService;
    OnceAfterDelivery _balanceRefresh;
    Engine::Owned<IronManTransformUIHandler> _uiHandler;
};

} // namespace Morvane::Template
