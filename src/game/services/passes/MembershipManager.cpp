/*
 * Tells whether a membership is running by comparing its end date with the current time. The end
 * date comes from the account's text where that can be parsed, and otherwise from the purchase
 * history. Copies of three account fields are kept so that an account update raises the change
 * event only when one of them differs.
 */
#include "game/services/passes/MembershipManager.h"

#include "game/backend/account/ServerMy.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/shop/SpecData_Membership.h"

namespace Morvane::Template {

REGISTER_COMPONENT(MembershipManager);

Engine::Task<> MembershipManager::Initialize(Engine::Ref<UserDataManager> userDataManager)
{
    _userDataManager = std::move(userDataManager);
    if (const Engine::Ref<ISpecDataService> specData = GlobalServiceLocator::Instance().Get<ISpecDataService>())
        _specMembership = specData->Manager()->GetSpecData<SpecData_Membership>();
    _timeEventChannel = EventHub::Instance()->GetEvent<TimeEventChannel>();
    ServerInfo& info = ServerMy::Info();
    // Taken before subscribing, so the first update is compared with the account as it stands now
    // and not with empty fields, which would report a change that never happened.
    _lastEnableSpeedPlay = info.EnableSpeedPlay;
    _lastVipExpiredDate = info.VipExpiredDate;
    _lastVvipExpiredDate = info.VvipExpiredDate;
    // A second initialisation must not listen twice.
    info.OnUpdateUserData.Unsubscribe(this, &MembershipManager::HandleUserDataUpdated);
    info.OnUpdateUserData.Subscribe(this, &MembershipManager::HandleUserDataUpdated);
    _isSubscribed = true;
    co_return;
}

void MembershipManager::OnDestroy()
{
    if (_isSubscribed)
        ServerMy::Info().OnUpdateUserData.Unsubscribe(this, &MembershipManager::HandleUserDataUpdated);
    _isSubscribed = false;
}

void MembershipManager::HandleUserDataUpdated()
{
    const ServerInfo& info = ServerMy::Info();
    // The dates are compared as raw text. A membership that merely runs out changes none of these
    // fields, so its expiry raises no event.
    if (info.EnableSpeedPlay == _lastEnableSpeedPlay && info.VipExpiredDate == _lastVipExpiredDate
        && info.VvipExpiredDate == _lastVvipExpiredDate)
        return;
    // Stored before raising, so an update triggered by a listener is compared with the new values.
    _lastEnableSpeedPlay = info.EnableSpeedPlay;
    _lastVipExpiredDate = info.VipExpiredDate;
    _lastVvipExpiredDate = info.VvipExpiredDate;
    _onMembershipChanged.Raise();
}

bool MembershipManager::IsVipActive() const
{
    return IsMembershipActive(EMembershipType::VIP);
}

bool MembershipManager::IsVvipActive() const
{
    return IsMembershipActive(EMembershipType::VVIP);
}

bool MembershipManager::IsMembershipActive(EMembershipType type) const
{
    const Engine::DateTime now = _timeEventChannel ? _timeEventChannel->GetNow() : Engine::DateTime::DeviceUtcNow();
    // An end equal to now is already over, and MinValue, the answer for no membership, is never
    // active.
    return GetMembershipEndDate(type) > now;
}

Engine::DateTime MembershipManager::GetMembershipEndDate(EMembershipType type) const
{
    const ServerInfo& info = ServerMy::Info();
    switch (type) {
    // When the right is missing the purchases aren't consulted either, so a bought VVIP also gets
    // MinValue.
    case EMembershipType::VVIP:
        // Without the speed-play right a VVIP date means nothing.
        return info.EnableSpeedPlay ? ParseOrPurchases(info.VvipExpiredDate, type) : Engine::DateTime::MinValue();
    case EMembershipType::VIP:
        return ParseOrPurchases(info.VipExpiredDate, type);
    // Other types have no date in the account data, which leaves the purchases as the only source.
    default:
        return EndDateFromPurchases(type);
    }
}

Engine::DateTime MembershipManager::ParseOrPurchases(const std::string& text, EMembershipType type) const
{
    // Any readable date wins, even one in the past; a later purchase does not extend it.
    if (const std::optional<Engine::DateTime> parsed = Engine::DateTime::ParseIso(text))
        return parsed->ToUtc();
    return EndDateFromPurchases(type);
}

Engine::DateTime MembershipManager::EndDateFromPurchases(EMembershipType type) const
{
    const SpecRow<MembershipData> row
        = _specMembership ? _specMembership->GetDataByType(type) : SpecRow<MembershipData> {};
    if (!row || !_userDataManager)
        return Engine::DateTime::MinValue();
    const auto& history = _userDataManager->UserIapPurchaseModel()->GetPurchaseHistory();
    // Walks from the back, so the last matching entry decides; this relies on the history being in
    // purchase order. Days don't add up: with 30 valid days, purchases on 1 and 20 March end on 19
    // April.
    for (auto purchase = history.rbegin(); purchase != history.rend(); ++purchase)
        if (purchase->_productIdx == row->ProductIndex)
            return purchase->_purchaseDate.ToUtc().AddDays(row->ValidDays);
    return Engine::DateTime::MinValue();
}

} // namespace Morvane::Template
