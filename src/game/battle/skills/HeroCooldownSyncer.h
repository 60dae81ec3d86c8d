#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

namespace Morvane::Template {

class HeroController;
class UnitBuffHandler;

/// Reports to the simulation the attack-speed buffs on a hero whose casters this client decides for. The simulation
/// keeps one pair of rates per sending slot and combines them, so no buff counts twice; a stat change sends the new
/// pair, and a resync sends it when the simulation holds another.
class HeroCooldownSyncer final : public Engine::Object {
public:
    /// The simulation's largest total speed rate.
    static constexpr float MAX_SEND_RATE = 4.0f;

    explicit HeroCooldownSyncer(Engine::Ref<HeroController> hero)
        : _hero(std::move(hero))
    {
    }

    void Reset(Engine::Ref<UnitBuffHandler> buffHandler, bool hasAttackComponent);
    void OnEntityLinked() { ResyncWithSimulation(); }
    void ResyncWithSimulation();
    void Dispose();

private:
    struct Rates {
        float Stack = 0.0f;
        float NonStack = 0.0f;
    };

    void HandleStatChanged();
    Rates LocalRates() const;
    void Send(Rates rates);

    Engine::Ref<HeroController> _hero;
    Engine::Ref<UnitBuffHandler> _buffHandler;
    bool _hasAttackComponent = false;
    float _lastSentStackRate = 0.0f;
    float _lastSentNonStackRate = 0.0f;
};

} // namespace Morvane::Template
