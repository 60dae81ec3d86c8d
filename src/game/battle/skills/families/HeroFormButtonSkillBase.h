#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/reflect/GlmTypes.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/PassiveSkillBase.h"
#include "game/core/patterns/Callback.h"

#include <glm/vec3.hpp>
#include <optional>
#include <string>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class HeroController;
class IAnimationStatePlayer;
class ISoundService;

/// The base of passive skills whose button over the hero plays a clip and, once `_processDelay` of game time has
/// passed, changes the hero's form. It finds the hero and its animator while equipped and drops the pending change
/// when the skill is switched off; its result is pending from the clip to the change.
class HeroFormButtonSkillBase : public PassiveSkillBase, public ISkillResultPending {
public:
    FIELDS(HeroFormButtonSkillBase, _uiOffset, _processDelay)

    bool IsResultPending() const override { return _isPlayingAnim; }

protected:
    void OnPassiveDeactivate() override;
    /// Renews the wait's cancellation and finds the sound service: call from `OnPassiveActivate`.
    void PrepareForm();
    /// Finds the owner's hero controller and animator; returns the owner's node, where the button goes.
    Engine::Ref<Engine::Node> BindOwner(const Engine::Ref<IUnit>& owner);
    void ReleaseOwner();
    /// Plays `stateName` (when set) and calls `complete` after the wait; the result is pending meanwhile.
    void PlayThenComplete(const std::string& stateName, const Callback<void()>& complete);
    /// Calls `complete` once `_processDelay` of game time has passed, at once for none; a switched-off skill never.
    void ProcessAfterDelay(const Callback<void()>& complete);

    glm::vec3 _uiOffset { 0.0f, -0.5f, 0.0f };
    float _processDelay = 0.5f; // seconds of game time
    bool _isPlayingAnim = false;
    Engine::Ref<HeroController> _heroController;
    Engine::Ref<IAnimationStatePlayer> _animController;
    Engine::Ref<ISoundService> _soundService;

private:
    std::optional<Engine::CancellationSource> _cts;
};

} // namespace Morvane::Template
