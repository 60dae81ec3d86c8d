#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "lockstep/EntityHandle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Morvane::Template {

class HeroController;
class IHero;
class MapCell;
template <typename T> class IFactory;

/// The battle's hero views: one per simulation hero of every player, made, placed, moved, told to attack and removed
/// by the simulation's hero events.
class IHeroService {
public:
    virtual Engine::Task<> Initialize(std::shared_ptr<IFactory<IHero>> factory) = 0;
    /// The effect at every hero of the local slot; nothing while that slot is unknown.
    virtual void PlayEffectOnLocalHeroes(int32_t effectType) = 0;
    /// The cells, in order, on which the local player's next heroes go.
    virtual void SetHeroPlacementSequence(const std::vector<Engine::Ref<MapCell>>& cells) = 0;
    virtual Engine::Ref<HeroController> GetHeroController(Lockstep::EntityHandle entity) const = 0;
    /// The local zero-based slot, -1 until known.
    virtual int32_t LocalPlayerIndex() const = 0;
    virtual void Clear() = 0;

protected:
    ~IHeroService() = default;
};

} // namespace Morvane::Template
