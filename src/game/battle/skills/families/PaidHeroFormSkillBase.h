#pragma once

#include "engine/scene/TemplateRef.h"
#include "game/battle/rules/OnceAfterDelivery.h"
#include "game/battle/skills/families/HeroFormButtonSkillBase.h"

namespace Morvane::Template {

class IHeroSkillCostService;
class IronManTransformUIHandler;

/// The base of form skills whose button over the hero costs magic stones, the skill's value 0: the button shows the
/// price, can be pressed while the player holds it and until the form has changed, and hands a press to
/// `HandleButtonPressed`.
class PaidHeroFormSkillBase : public HeroFormButtonSkillBase {
public:
    FIELDS(PaidHeroFormSkillBase, _transformUIPrefab)

    void SetUIVisible(bool visible) override;

protected:
    /// Reads the price, renews the form's wait and makes the button: call from `OnPassiveActivate`.
    void PreparePaidButton();
    void OnEquip(const Engine::Ref<IUnit>& owner) override;
    void OnUnequip(const Engine::Ref<IUnit>& owner) override;
    /// Spends the price; false when the player cannot pay it.
    bool TryPay();
    void RefreshUI();

    virtual void HandleButtonPressed() = 0;
    /// The form has changed: the button stays greyed.
    virtual bool IsFormChanged() const = 0;

    Engine::TemplateRef<> _transformUIPrefab;
    int _magicStoneCost = 0;

private:
    void HandleBalanceChanged()
    {
        _balanceRefresh.Request<PaidHeroFormSkillBase, &PaidHeroFormSkillBase::RefreshUI>(*this);
    }

    Engine::Ref<IHeroSkillCostService> _costService;
    OnceAfterDelivery _balanceRefresh;
    Engine::Owned<IronManTransformUIHandler> _uiHandler;
};

} // namespace Morvane::Template
