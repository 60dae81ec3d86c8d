#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/rules/OnceAfterDelivery.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/HeroFormButtonSkillBase.h"
#include "game/core/sound/ESoundType.h"

#include <glm/vec3.hpp>
#include <optional>

namespace Morvane::Template {

class EffectEventChannel;
class IHeroSkillCostService;
class IronManTransformUIHandler;

/// A tap on the button over the hero pays magic stones and turns it, after a short wait, into one of the forms its
/// row names, each equally likely. Values: 0 magic-stone cost, 1 … the candidate forms' hero indices.
class NineTailEvolveSkill final : public HeroFormButtonSkillBase {
public:
    FIELDS(NineTailEvolveSkill, _transformUIPrefab, _evolveEffectType, _evolveSoundType)

    static constexpr int CandidateStartIndex = 1;

    void SetUIVisible(bool visible) override;
    void HandleEvolveClicked();

    int TargetHeroIndex() const noexcept { return _targetHeroIndex; }
    bool IsEvolved() const noexcept { return _isEvolved; }

protected:
    void OnPassiveActivate() override;
    void OnEquip(const Engine::Ref<IUnit>& owner) override;
    void OnUnequip(const Engine::Ref<IUnit>& owner) override;

private:
    int PickCandidate() const;
    void RefreshUI();
    void HandleBalanceChanged() { _balanceRefresh.Request<NineTailEvolveSkill, &NineTailEvolveSkill::RefreshUI>(*this); }
    void CompleteEvolve();

    Engine::TemplateRef<> _transformUIPrefab;
    EEffectType _evolveEffectType = EEffectType::None;
    ESoundType _evolveSoundType = ESoundType::None;

    int _magicStoneCost = 0;
    int _targetHeroIndex = 0;
    bool _isEvolved = false;
    Engine::Ref<IHeroSkillCostService> _costService;
    OnceAfterDelivery _balanceRefresh;
    Engine::Ref<EffectEventChannel> _effectEventChannel;
    Engine::Owned<IronManTransformUIHandler> _uiHandler;
};

} // namespace Morvane::Template
