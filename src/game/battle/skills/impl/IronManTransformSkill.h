#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/PassiveSkillBase.h"

#include <glm/vec3.hpp>
#include <optional>
#include <string>

namespace Morvane::Template {

class HeroController;
class IAnimationStatePlayer;
class IHeroSkillCostService;
class ISoundService;
class IronManTransformUIHandler;

/// The paid transform: a press on the button over the hero pays magic stones, plays the suit-up and, after a short
/// wait, turns the hero into its target hero index. Once per hero. Values: 0 magic-stone cost, 1 the hero index.
class IronManTransformSkill final : public PassiveSkillBase, public ISkillResultPending {
public:
    FIELDS(IronManTransformSkill, _transformUIPrefab, _uiOffset, _transformStateName, _processDelay)

    bool IsResultPending() const override { return _isPlayingAnim; }
    void SetUIVisible(bool visible) override;
    void HandleTransformClicked();
    bool IsTransformed() const noexcept { return _isTransformed; }

protected:
    void OnPassiveActivate() override;
    void OnPassiveDeactivate() override;
    void OnEquip(const Engine::Ref<IUnit>& owner) override;
    void OnUnequip(const Engine::Ref<IUnit>& owner) override;

private:
    void RefreshUI();
    void CompleteTransform();

    Engine::TemplateRef<> _transformUIPrefab;
    glm::vec3 _uiOffset { 0.0f, -0.5f, 0.0f };
    std::string _transformStateName = "IronMan_Transform";
    float _processDelay = 0.5f; // seconds of game time

    int _magicStoneCost = 0;
    int _targetHeroIndex = 0;
    bool _isTransformed = false;
    bool _isPlayingAnim = false;
    std::optional<Engine::CancellationSource> _cts;
    Engine::Ref<IHeroSkillCostService> _costService;
    Engine::Ref<ISoundService> _soundService;
    Engine::Owned<IronManTransformUIHandler> _uiHandler;
    Engine::Ref<HeroController> _heroController;
    Engine::Ref<IAnimationStatePlayer> _animController;
};

} // namespace Morvane::Template
