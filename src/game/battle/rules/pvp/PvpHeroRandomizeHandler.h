#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/core/effects/EEffectType.h"
#include "lockstep/EventDispatcher.h"

#include <memory>
#include <vector>

struct EventPvpHeroRandomizeEvent;

namespace Morvane::Template {

class EffectEventChannel;
class HeroManager;
class SpecData_HeroDef;
struct HeroDefData;

/// Carries out the random-hero curse: every client shows its effect on the struck hero, and the one client that
/// plays the struck lane (its human, or the bot this client runs there) picks the new base hero from the
/// simulation's random value and sends the transform.
class PvpHeroRandomizeHandler final : public Engine::Component {
    FIELDS(PvpHeroRandomizeHandler, _heroManager, _randomizeEffect)

public:
    /// The base heroes other than `currentBase` and the banned ones, in table order.
    static void CollectCandidates(const SpecData_HeroDef& heroes, int currentBase, std::vector<const HeroDefData*>& out);
    /// floor(count × value), kept within the list.
    static int PickIndex(int count, float randomValue);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { _subscriptions.clear(); }

private:
    void HandleRandomize(const EventPvpHeroRandomizeEvent& e);
    static bool IsOwnedHere(int lane);

    Engine::Ref<HeroManager> _heroManager;
    EEffectType _randomizeEffect = EEffectType::Effect_HeroSpawn;
    std::shared_ptr<SpecData_HeroDef> _specHero;
    Engine::Ref<EffectEventChannel> _effectEventChannel;
    std::vector<const HeroDefData*> _candidates;
    std::vector<Lockstep::Subscription> _subscriptions;
};

/// Shows the stun effect on every enemy the simulation holds stunned, a tenth of a game second at a time; outside a
/// duel it stays idle.
class PvpStunEffectSync final : public Engine::Component {
    FIELDS(PvpStunEffectSync)

public:
    static constexpr float SyncIntervalSeconds = 0.1f;

protected:
    void OnUpdate() override;

private:
    void Sync();

    bool _matchResolved = false;
    bool _isPvp = false;
    float _syncTimer = 0;
};

} // namespace Morvane::Template
