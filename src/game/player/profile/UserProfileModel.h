#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/UserModel.h"
#include "game/tables/enums/EProfileType.h"

#include <map>
#include <optional>
#include <vector>

namespace Morvane::Template {

class ServerProfile;
class TimeEventChannel;

struct UserProfileSlotData {
    int _profileIndex = 0;
    int _count = 0; // owned above 0
    bool _seen = false;
    FIELDS(UserProfileSlotData, _profileIndex, _count, _seen)
};

struct UserProfileSaveData {
    std::vector<UserProfileSlotData> _slots;
    int _equippedProfileIndex = 0; // portrait; 0: none
    int _equippedFrameIndex = 0;
    int _equippedPrefixIndex = 0; // the title, under the member's older name
    bool _defaultPrefixApplied = false; // the default title was applied once (older name likewise)
    int _equippedNamePrefixIndex = 0;
    int _equippedNameSuffixIndex = 0;
    FIELDS(UserProfileSaveData, _slots, _equippedProfileIndex, _equippedFrameIndex, _equippedPrefixIndex,
        _defaultPrefixApplied, _equippedNamePrefixIndex, _equippedNameSuffixIndex)
};

/// The profile decorations the player owns (portraits, frames, titles, name prefixes and suffixes), which were looked
/// at, and the one worn of each kind. Time-limited items take their expiry from the backend's profile list after
/// every load (it is never saved); the model takes an item off the second it expires.
class UserProfileModel final : public UserModel<UserProfileSaveData> {
public:
    explicit UserProfileModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    std::optional<UserProfileSlotData> FindSlotData(int profileIndex) const;
    int GetCount(int profileIndex) const;
    bool IsOwned(int profileIndex) const { return GetCount(profileIndex) > 0; }
    bool IsSeen(int profileIndex) const;
    /// The smallest date (never expires) when there is no slot.
    Engine::DateTime GetExpireAt(int profileIndex) const;
    bool IsExpired(int profileIndex, const Engine::DateTime& now) const;
    bool IsUsable(int profileIndex, const Engine::DateTime& now) const
    {
        return IsOwned(profileIndex) && !IsExpired(profileIndex, now);
    }
    void AddCount(int profileIndex, int amount);
    void MarkSeen(int profileIndex);
    /// A renewed item that had expired shows as new again.
    void SetExpireAt(int profileIndex, const Engine::DateTime& expireAtUtc);

    /// Refuses any kind other than the five that are worn.
    int GetEquippedIndex(EProfileType type) const;
    int GetEquippedProfileIndex() const noexcept { return _data._equippedProfileIndex; }
    int GetEquippedFrameIndex() const noexcept { return _data._equippedFrameIndex; }
    int GetEquippedTitleIndex() const noexcept { return _data._equippedPrefixIndex; }
    /// No ownership check.
    void SetEquipped(EProfileType type, int profileIndex);
    void Unequip(EProfileType type);
    /// The worn index, 0 for an expired item.
    int GetDisplayIndex(EProfileType type, const Engine::DateTime& now) const;
    /// Wears the default of each kind where nothing is worn; the default title only once per player.
    void EnsureDefaultEquipped(int profile, int frame, int title, int prefix, int suffix);
    /// Stops following the backend's profile list and the clock.
    void Dispose();

    void FromString(const std::optional<std::string>& text) override;
    void OnDataLoaded() override;
    void ResetData() override
    {
        _data = {};
        _expireAt.clear();
    }

    Engine::Event<int> OnProfileCountChanged;
    Engine::Event<int> OnProfileSeenChanged;
    Engine::Event<> OnProfileExpireChanged;
    Engine::Event<EProfileType> OnEquippedChanged;

private:
    void HandleSecondChanged(const Engine::DateTime& now);
    void HandleServerProfileChanged();
    static constexpr EProfileType WatchedTypes[] = { EProfileType::Profile, EProfileType::Frame, EProfileType::Title,
        EProfileType::Prefix, EProfileType::Suffix };

    UserProfileSlotData* Find(int profileIndex)
    {
        return FindRecord<&UserProfileSlotData::_profileIndex>(_data._slots, profileIndex);
    }
    const UserProfileSlotData* Find(int profileIndex) const
    {
        return FindRecord<&UserProfileSlotData::_profileIndex>(_data._slots, profileIndex);
    }
    /// Unsafe: dies with the next slot appended.
    UserProfileSlotData& Slot(int profileIndex);
    int& EquippedField(EProfileType type);
    void BecomeReady();
    void StartExpiryWatch();
    void FollowServerProfile();
    void ApplyServerProfile();
    void UnequipExpired(const Engine::DateTime& now);
    void RecountExpired(const Engine::DateTime& now);
    bool TryGetNow(Engine::DateTime& now) const;

    std::map<int, Engine::DateTime> _expireAt; // not saved: restored from the backend's list
    bool _isReady = false;
    bool _isWatching = false;
    int _expiredCount = 0;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
    Engine::Ref<ServerProfile> _serverProfile;
};

} // namespace Morvane::Template
