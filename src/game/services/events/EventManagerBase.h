#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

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

} // namespace Morvane::Template
