#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/services/IMembershipService.h"

#include <memory>
#include <string>

namespace Morvane::Template {

class SpecData_Membership;
class TimeEventChannel;
class UserDataManager;

/// Answers the memberships from the account data the backend sends, with the player's own store purchases as the
/// fallback where the account gives no readable date.
class MembershipManager final : public Engine::Component, public IMembershipService {
    FIELDS(MembershipManager)

public:
    Engine::Task<> Initialize(Engine::Ref<UserDataManager> userDataManager);

    Engine::Event<>& OnMembershipChanged() override { return _onMembershipChanged; }
    bool IsVipActive() const override;
    bool IsVvipActive() const override;
    bool IsMembershipActive(EMembershipType type) const override;
    Engine::DateTime GetMembershipEndDate(EMembershipType type) const override;

protected:
    void OnDestroy() override;

private:
    void HandleUserDataUpdated();
    /// The newest purchase of the type's product plus its valid days; the smallest date without one.
    Engine::DateTime EndDateFromPurchases(EMembershipType type) const;
    Engine::DateTime ParseOrPurchases(const std::string& text, EMembershipType type) const;

    Engine::Event<> _onMembershipChanged;
    std::shared_ptr<SpecData_Membership> _specMembership;
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
    bool _lastEnableSpeedPlay = false;
    std::string _lastVipExpiredDate;
    std::string _lastVvipExpiredDate;
    bool _isSubscribed = false;
};

} // namespace Morvane::Template
