#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/battle/rules/pvp/PvpLaneNicknameResolver.h"
#include "game/battle/units/heroes/HeroManager.h"
#include "lockstep/EventDispatcher.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Morvane::Template {

class SpecData_HeroDef;
class ToastBase;
class ToastEventChannel;

/// Turns the simulation's hero events into hero manager calls while enabled.
class HeroQuantumCallbacks final : public Engine::Component {
public:
    FIELDS(HeroQuantumCallbacks, _heroManager, _summonTitleLocalKey)

    /// For the battle's loading (`ToastManager::WarmTextsAsync`): the summon notice set up as it shows for each of
    /// these heroes, under its summoner's name.
    std::vector<std::function<void(ToastBase&)>> SummonToastSetups(const std::vector<HeroManager::MatchHero>& heroes);
    /// As `SummonToastSetups`, the notice's title alone for each of these heroes: neither its icon nor a name, for
    /// a summoner whose heroes' pictures the loading does not ready.
    std::vector<std::function<void(ToastBase&)>> SummonTitleSetups(const std::vector<int32_t>& heroes);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowSummonToast(int32_t heroIndex, int32_t playerIndex);
    void HandleUserSlotResolved();

    Engine::Ref<HeroManager> _heroManager;
    std::string _summonTitleLocalKey = "toast_hero_summon";
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    std::shared_ptr<const SpecData_HeroDef> _specHeroDef;
    std::optional<SummonToastNicknameResolver> _nicknameResolver;
    int32_t _localPlayerIndex = -1; // one-based, as the simulation numbers players
    std::vector<Lockstep::Subscription> _subscriptions;
};

} // namespace Morvane::Template
