#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/battle/rules/pvp/PvpBattlePointService.h"
#include "game/battle/rules/pvp/PvpLaneNicknameResolver.h"
#include "lockstep/EventDispatcher.h"

#include <memory>
#include <optional>
#include <vector>

struct EventPvpBattleActionAppliedEvent;
struct EventPvpBanAppliedEvent;

namespace Morvane::Template {

class SpecData_PvPLaneProfile;
class ToastEventChannel;

/// Shows on every client the toast of every attack of one lane on another: both players' names and portraits and
/// the curse sent.
class PvpAttackToastPresenter final : public Engine::Component {
    FIELDS(PvpAttackToastPresenter)

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { _subscriptions.clear(); }

private:
    void HandleActionApplied(const EventPvpBattleActionAppliedEvent& e);

    Engine::Ref<ToastEventChannel> _toastEventChannel;
    std::shared_ptr<SpecData_PvPLaneProfile> _laneProfiles;
    std::optional<PvpBattlePointService> _battlePointService;
    std::optional<PvpLaneNicknameResolver> _nicknameResolver;
    std::vector<Lockstep::Subscription> _subscriptions;
};

/// Lists the duel's hero bans in a toast once they apply.
class PvpBanToastPresenter final : public Engine::Component {
    FIELDS(PvpBanToastPresenter)

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { _subscriptions.clear(); }

private:
    void HandleBanApplied(const EventPvpBanAppliedEvent& e);

    Engine::Ref<ToastEventChannel> _toastEventChannel;
    std::vector<int> _bannedHeroes;
    std::vector<Lockstep::Subscription> _subscriptions;
};

} // namespace Morvane::Template
