#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "lockstep/EntityHandle.h"

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <utility>
#include <vector>

namespace Lockstep {
class Frame;
}

namespace Morvane::Template {

class HeroController;
class IHeroService;
class TrailEffectEventChannel;

/// Moves hero views into the pentagram and back as the simulation's six hero slots change: in, a hero stands
/// enlarged at its slot's anchor (this device's player's on the left); out, it returns to a free cell of its board,
/// or back in when none is free. A hero already in a slot when the view first looks is placed without a trail.
class PentagramHeroCoordinator final : public Engine::Component {
public:
    FIELDS(PentagramHeroCoordinator, _leftHeroAnchors, _rightHeroAnchors, _heroScaleMultiplier, _heroSpawnOffset)

    static constexpr int32_t SLOTS_PER_PLAYER = 3;
    static constexpr int32_t TOTAL_SLOTS = 6;

    /// One pass over the slots against a frame; what each frame does.
    void Sync(const Lockstep::Frame& frame, int32_t localPlayerIndex);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    enum class Outcome { Done, Wait };
    struct HandleLess {
        bool operator()(Lockstep::EntityHandle a, Lockstep::EntityHandle b) const
        {
            return std::pair(a.Index, a.Version) < std::pair(b.Index, b.Version);
        }
    };

    Outcome Enter(const Lockstep::Frame& frame, Lockstep::EntityHandle hero, int32_t slot, int32_t localPlayerIndex,
        bool playTrail);
    Outcome Leave(const Lockstep::Frame& frame, Lockstep::EntityHandle hero, int32_t slot, int32_t localPlayerIndex);
    void ReturnToBoard(HeroController& hero, int32_t localPlayerIndex);
    void PlaceRemote(const Lockstep::Frame& frame, HeroController& hero, Lockstep::EntityHandle entity);
    Engine::Ref<Engine::Node> MapEntrance();
    Engine::Ref<IHeroService> HeroService();

    std::vector<Engine::Ref<Engine::Node>> _leftHeroAnchors;
    std::vector<Engine::Ref<Engine::Node>> _rightHeroAnchors;
    float _heroScaleMultiplier = 2.0f;
    glm::vec3 _heroSpawnOffset { 0, 0.3f, 0 };
    std::array<Lockstep::EntityHandle, TOTAL_SLOTS> _slotCache {};
    std::map<Lockstep::EntityHandle, glm::vec3, HandleLess> _originalHeroScales;
    Engine::Ref<IHeroService> _heroService;
    Engine::Ref<TrailEffectEventChannel> _trailEventChannel;
    Engine::Ref<Engine::Node> _mapEntrance;
    bool _entranceLookedUp = false;
    std::array<bool, TOTAL_SLOTS> _slotSynced {};
};

} // namespace Morvane::Template
