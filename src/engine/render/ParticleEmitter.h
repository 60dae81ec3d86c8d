#pragma once

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {

/// A particle effect of a family at its node's place: the scene's face of ParticleSystem, also inside the UI (set
/// its layer and order there). Enabling plays it from the start when `_playOnEnable` (so switching the node off and
/// on restarts it); disabling stops and clears it. It advances in the frame's scaled time, or unscaled when
/// `_unscaledTime`. `OnStopped` is raised once per play, when emission has ended and the last particle is gone.
/// Draws only while a Renderer exists at enable time. Main thread only.
class ParticleEmitter final : public Component {
public:
    FIELDS(ParticleEmitter, _family, _tint, _scale, _playOnEnable, _unscaledTime, _layer, _order)

    ParticleEmitter();

    /// A built-in family by name ("spark"); an unknown name logs an error and keeps the family it had.
    void SetFamily(std::string name);
    void SetFamily(const ParticleFamily& family);
    void SetTint(const Color& tint);
    void SetScale(float scale);
    void SetLayer(int layer);
    void SetOrder(int order);

    /// Each also reaches the emitters of active descendants when `withChildren`.
    void Play(bool withChildren = true);
    void Stop(ParticleStop how = ParticleStop::Emitting, bool withChildren = true);
    void Clear(bool withChildren = true);
    bool IsEmitting() const { return _system.IsEmitting(); }
    bool IsAlive() const { return _system.IsAlive(); }
    size_t ParticleCount() const { return _system.ParticleCount(); }

    ParticleSystem& System() { return _system; }
    Event<> OnStopped;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    template <typename Action> void ForEach(bool withChildren, Action&& action);

    std::string _family = "spark";
    Color _tint;
    float _scale = 1;
    bool _playOnEnable = true;
    bool _unscaledTime = false;
    int _layer = 0;
    int _order = 0;
    std::string _appliedFamily;
    ParticleSystem _system;
};

} // namespace Engine
