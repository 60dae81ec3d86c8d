/*
 * Holds the player's profile items and what is equipped, and keeps both in line with the clock and
 * the server's profile. Counts, seen flags and equipped indices live in _data, while expiry dates
 * sit beside it in _expireAt. Loading makes the model ready, which starts the per-second expiry
 * watch and the subscription to server changes; server data is not applied before that. Each tick
 * takes off expired items and recounts them. Dispose undoes both subscriptions.
 */
#include "game/player/profile/UserProfileModel.h"

#include "game/backend/account/ServerMy.h"
#include "game/backend/account/ServerProfile.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"

#include <algorithm>
#include <stdexcept>

namespace Morvane::Template {

UserProfileSlotData& UserProfileModel::Slot(int profileIndex)
{
    if (auto* slot = Find(profileIndex))
        return *slot;
    // A lookup through here adds an empty slot for an unknown item; the const readers use Find and
    // add nothing.
    return _data._slots.emplace_back(UserProfileSlotData { ._profileIndex = profileIndex });
}

std::optional<UserProfileSlotData> UserProfileModel::FindSlotData(int profileIndex) const
{
    const auto* slot = Find(profileIndex);
    return slot ? std::optional(*slot) : std::nullopt;
}

int UserProfileModel::GetCount(int profileIndex) const
{
    const auto* slot = Find(profileIndex);
    return slot ? slot->_count : 0;
}

bool UserProfileModel::IsSeen(int profileIndex) const
{
    const auto* slot = Find(profileIndex);
    return slot && slot->_seen;
}

Engine::DateTime UserProfileModel::GetExpireAt(int profileIndex) const
{
    const auto found = _expireAt.find(profileIndex);
    // The smallest date stands for "no expiry", and IsExpired relies on that.
    return found == _expireAt.end() ? Engine::DateTime::MinValue() : found->second;
}

bool UserProfileModel::IsExpired(int profileIndex, const Engine::DateTime& now) const
{
    const auto expireAt = GetExpireAt(profileIndex);
    // The expiry instant itself already counts as expired.
    return expireAt != Engine::DateTime::MinValue() && now >= expireAt;
}

void UserProfileModel::AddCount(int profileIndex, int amount)
{
    Slot(profileIndex)._count += amount;
    OnProfileCountChanged.Raise(profileIndex);
    Save();
}

void UserProfileModel::MarkSeen(int profileIndex)
{
    auto& slot = Slot(profileIndex);
    if (slot._seen)
        return;
    slot._seen = true;
    OnProfileSeenChanged.Raise(profileIndex);
    Save();
}

bool UserProfileModel::TryGetNow(Engine::DateTime& now) const
{
    const auto clock = _timeEventChannel ? _timeEventChannel : EventHub::Instance()->GetEvent<TimeEventChannel>();
    return clock && clock->TryGetNow(now);
}

void UserProfileModel::SetExpireAt(int profileIndex, const Engine::DateTime& expireAtUtc)
{
    // Makes sure the item has a slot, even when the date turns out to be unchanged.
    Slot(profileIndex);
    const auto stored = GetExpireAt(profileIndex);
    if (stored == expireAtUtc)
        return;
    Engine::DateTime now;
    // With no time it can't be told whether the item had expired, so the date is stored and the
    // seen flag left alone; the next tick recounts.
    if (!TryGetNow(now)) {
        _expireAt[profileIndex] = expireAtUtc;
        Save();
        return;
    }
    const bool hadExpired = IsExpired(profileIndex, now);
    _expireAt[profileIndex] = expireAtUtc;
    bool clearedSeen = false;
    // A renewed item counts as unseen again. If it expired at 10:00 and at 12:00 gets 15:00 as its
    // new date, it was expired and now is not, so the flag is dropped; extending a still valid
    // item keeps it.
    if (hadExpired && !IsExpired(profileIndex, now)) {
        auto& slot = Slot(profileIndex);
        clearedSeen = slot._seen;
        slot._seen = false;
    }
    Save();
    RecountExpired(now);
    // Raised last, so that listeners find the new date, flag and expired count in place.
    if (clearedSeen)
        OnProfileSeenChanged.Raise(profileIndex);
}

int& UserProfileModel::EquippedField(EProfileType type)
{
    switch (type) {
    case EProfileType::Profile:
        return _data._equippedProfileIndex;
    case EProfileType::Frame:
        return _data._equippedFrameIndex;
    case EProfileType::Title:
        // The title is kept in the field named for the prefix; the name prefix has its own field
        // below. Mixing them up would swap the two in existing records.
        return _data._equippedPrefixIndex;
    case EProfileType::Prefix:
        return _data._equippedNamePrefixIndex;
    case EProfileType::Suffix:
        return _data._equippedNameSuffixIndex;
    default:
        throw std::out_of_range("장착 대상이 아닌 프로필 타입 (type)");
    }
}

int UserProfileModel::GetEquippedIndex(EProfileType type) const
{
    // The cast only lets reading share the switch above; nothing is written. Types without an
    // equip slot throw here too.
    return const_cast<UserProfileModel*>(this)->EquippedField(type);
}

void UserProfileModel::SetEquipped(EProfileType type, int profileIndex)
{
    int& field = EquippedField(type);
    if (field == profileIndex)
        return;
    field = profileIndex;
    OnEquippedChanged.Raise(type);
    Save();
}

void UserProfileModel::Unequip(EProfileType type)
{
    // Unlike SetEquipped, this raises and saves even if nothing was equipped.
    EquippedField(type) = 0;
    OnEquippedChanged.Raise(type);
    Save();
}

int UserProfileModel::GetDisplayIndex(EProfileType type, const Engine::DateTime& now) const
{
    const int index = GetEquippedIndex(type);
    if (index < 1)
        return index;
    // Hides an expired item even before a tick has unequipped it.
    return IsExpired(index, now) ? 0 : index;
}

void UserProfileModel::FromString(const std::optional<std::string>& text)
{
    // Absent text leaves the record and its expiry dates as they are.
    if (!text)
        return;
    UserModel::FromString(text);
    // The dates are not part of _data, so those of the previous record would otherwise carry over
    // to the loaded one.
    _expireAt.clear();
}

void UserProfileModel::StartExpiryWatch()
{
    // Guards against a second subscription, as readiness can be reached from loading and from
    // EnsureDefaultEquipped.
    if (_isWatching)
        return;
    _isWatching = true;
    _timeEventChannel = EventHub::Instance()->GetEvent<TimeEventChannel>();
    if (_timeEventChannel)
        _timeEventChannel->OnSecondChanged.Subscribe(this, &UserProfileModel::HandleSecondChanged);
}

void UserProfileModel::FollowServerProfile()
{
    // A restart or an account switch replaces the account state, and with it the list to follow.
    if (_serverProfile)
        return;
    _serverProfile = Engine::Ref<ServerProfile>(&ServerMy::Profile(), &ServerMy::Profile());
    _serverProfile->OnChangedProfileData.Subscribe(this, &UserProfileModel::HandleServerProfileChanged);
}

void UserProfileModel::BecomeReady()
{
    _isReady = true;
    StartExpiryWatch();
    FollowServerProfile();
}

void UserProfileModel::ApplyServerProfile()
{
    // Nothing is applied until the server's list has arrived.
    if (!_serverProfile || !_serverProfile->HasData())
        return;
    _serverProfile->ApplyToModel(*this);
}

void UserProfileModel::UnequipExpired(const Engine::DateTime& now)
{
    for (const auto type : WatchedTypes) {
        const int index = GetEquippedIndex(type);
        if (index >= 1 && IsExpired(index, now))
            Unequip(type);
    }
}

void UserProfileModel::RecountExpired(const Engine::DateTime& now)
{
    int expired = 0;
    // Items that are not owned don't count, even with a past date.
    for (const auto& slot : _data._slots)
        if (slot._count > 0 && IsExpired(slot._profileIndex, now))
            ++expired;
    // This runs every second, so listeners are told only when the number differs.
    if (expired == _expiredCount)
        return;
    _expiredCount = expired;
    OnProfileExpireChanged.Raise();
}

void UserProfileModel::HandleSecondChanged(const Engine::DateTime& now)
{
    // The list being followed is gone or was never found. Changes made before subscribing raised
    // no event here, so its data is taken over at once.
    if (!_serverProfile) {
        FollowServerProfile();
        if (_isReady)
            HandleServerProfileChanged();
    }
    UnequipExpired(now);
    RecountExpired(now);
}

void UserProfileModel::HandleServerProfileChanged()
{
    // Server changes before readiness are skipped; OnDataLoaded calls this itself at its end to
    // catch up.
    if (!_isReady)
        return;
    ApplyServerProfile();
    Engine::DateTime now;
    if (TryGetNow(now))
        UnequipExpired(now);
}

void UserProfileModel::OnDataLoaded()
{
    BecomeReady();
    const auto removed = std::erase_if(_data._slots, [this](const UserProfileSlotData& slot) {
        // Only slots that carry no information go: a seen flag or an expiry date keeps a slot even
        // at count 0.
        return slot._count <= 0 && !slot._seen && !_expireAt.contains(slot._profileIndex);
    });
    if (removed > 0)
        Save();
    HandleServerProfileChanged();
}

void UserProfileModel::EnsureDefaultEquipped(int profile, int frame, int title, int prefix, int suffix)
{
    // If no load has made the model ready, the server's data is applied first, so that the
    // defaults below only fill what is still empty.
    if (!_isReady) {
        BecomeReady();
        ApplyServerProfile();
    }
    bool applied = false;
    const auto ownSeen = [this](int index) {
        auto& slot = Slot(index);
        // Keeps a higher count; only 0 or less is raised to 1.
        slot._count = std::max(slot._count, 1);
        slot._seen = true;
    };
    const std::pair<EProfileType, int> defaults[] = { { EProfileType::Profile, profile },
        { EProfileType::Frame, frame }, { EProfileType::Prefix, prefix }, { EProfileType::Suffix, suffix } };
    for (const auto& [type, index] : defaults) {
        int& equipped = EquippedField(type);
        // An index below 1 means there is no default, and a nonzero field means something is
        // already equipped.
        if (index < 1 || equipped != 0)
            continue;
        ownSeen(index);
        equipped = index;
        applied = true;
    }
    // The title goes by a one-time flag instead of an empty field. A title taken off later
    // therefore stays off, while the four types above get their default back whenever their field
    // is 0.
    if (!_data._defaultPrefixApplied) {
        _data._defaultPrefixApplied = true;
        applied = true;
        if (title > 0) {
            ownSeen(title);
            _data._equippedPrefixIndex = title;
        }
    }
    if (applied)
        Save();
}

void UserProfileModel::Dispose()
{
    if (_timeEventChannel)
        _timeEventChannel->OnSecondChanged.Unsubscribe(this, &UserProfileModel::HandleSecondChanged);
    if (_serverProfile)
        _serverProfile->OnChangedProfileData.Unsubscribe(this, &UserProfileModel::HandleServerProfileChanged);
    _timeEventChannel = {};
    // Must be emptied, or FollowServerProfile would return early and never subscribe again.
    _serverProfile = {};
    _isWatching = false;
}

} // namespace Morvane::Template
