#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/tables/SpecRow.h"

namespace Morvane::Template {

class UserDataManager;

/// What the out-game event managers share with the player data. A manager's `Initialize` calls `BindUserData`,
/// which drops the subscriptions of an earlier binding, runs `Prepare` if the scene has not created the component
/// yet, and subscribes; from then on the manager listens while it is enabled. A manager lists its handlers in
/// `Subscribe` and `Unsubscribe`: each runs once per binding or enable, `Subscribe` only once bound, `Unsubscribe`
/// only after a `Subscribe`. A manager that overrides `OnEnable` or `OnDisable` calls these first. Main thread only.
class EventManagerBase : public Engine::Component {
protected:
    void OnCreate() final;
    void OnEnable() override;
    void OnDisable() override;

    /// Reads the tables and channels the manager needs; once, at creation or at the first binding before it.
    virtual void Prepare() = 0;
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;

    void BindUserData(Engine::Ref<UserDataManager> userDataManager);

    Engine::Ref<UserDataManager> _userDataManager;

private:
    void StartListening();
    void StopListening();

    bool _isPrepared = false;
    bool _subscribed = false;
};

/// An event manager that runs by seasons of one schedule table and serves them as `Service`: the change events, the
/// active season's row with its period, and the accessors of the service over them. Main thread only.
template <typename Service, typename ScheduleRow>
class SeasonEventManagerBase : public EventManagerBase, public Service {
public:
    Engine::Event<>& OnChanged() override { return _onChanged; }
    Engine::Event<>& OnSeasonChanged() override { return _onSeasonChanged; }
    Engine::Event<>& OnEventActiveChanged() override { return _onEventActiveChanged; }
    SpecRow<ScheduleRow> ActiveSeason() override { return _activeSeason; }
    Engine::DateTime GetSeasonEndTime() override
    {
        return _activeSeason ? _activeSeasonEnd : Engine::DateTime::MinValue();
    }

protected:
    Engine::Event<> _onChanged;
    Engine::Event<> _onSeasonChanged;
    Engine::Event<> _onEventActiveChanged;
    // A handle: an override replaces the row lists under a running season.
    SpecRow<ScheduleRow> _activeSeason;
    Engine::DateTime _activeSeasonStart;
    Engine::DateTime _activeSeasonEnd;
};

} // namespace Morvane::Template
