/*
 * Holds the account's saved state in one struct and lets callers read it through getters and
 * change it through methods that work on that struct. Level and experience have relative forms
 * that go through their setters, so the setters' rules and events apply to them as well. The
 * ticket's carry-over approval is kept apart from the struct, as a one-time signal between two
 * callers.
 */
#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/IDailyResettable.h"
#include "game/player/UserModel.h"

namespace Morvane::Template {

struct UserInfoData {
    int _level = 1;
    int _exp = 0;
    bool _firstPlayDone = false;
    Engine::DateTime _createdDateUtc;
    bool _accountLinkRewardClaimed = false;
    bool _discordRewardClaimed = false;
    bool _isSpeedTicketAdWatched = false;
    bool _isSpeedTicketUsed = false;
    // Outlives the daily reset, unlike the two flags above, because it belongs to a match and not
    // to a day.
    bool _isSpeedTicketMatchActive = false;
    Engine::DateTime _speedTicketLastResetDate;
    // Names each member of the struct, so a new saved member belongs in this list too.
    FIELDS(UserInfoData, _level, _exp, _firstPlayDone, _createdDateUtc, _accountLinkRewardClaimed,
        _discordRewardClaimed, _isSpeedTicketAdWatched, _isSpeedTicketUsed, _isSpeedTicketMatchActive,
        _speedTicketLastResetDate)
};

/// The account's level and experience, one-time flags, its creation date and the daily speed ticket.
class UserInfoModel final : public UserModel<UserInfoData>, public IDailyResettable {
public:
    explicit UserInfoModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    int Level() const noexcept { return _data._level; }
    int Exp() const noexcept { return _data._exp; }
    bool FirstPlayDone() const noexcept { return _data._firstPlayDone; }
    const Engine::DateTime& CreatedDate() const noexcept { return _data._createdDateUtc; }
    bool AccountLinkRewardClaimed() const noexcept { return _data._accountLinkRewardClaimed; }
    bool DiscordRewardClaimed() const noexcept { return _data._discordRewardClaimed; }
    bool IsSpeedTicketAdWatched() const noexcept { return _data._isSpeedTicketAdWatched; }
    bool IsSpeedTicketUsed() const noexcept { return _data._isSpeedTicketUsed; }
    bool IsSpeedTicketMatchActive() const noexcept { return _data._isSpeedTicketMatchActive; }
    // A reservation does not change the answer: with the ad watched and a match active it stays
    // true until ConfirmSpeedTicketUsed sets the used flag.
    bool CanConsumeSpeedTicket() const noexcept { return IsSpeedTicketAdWatched() && !IsSpeedTicketUsed(); }

    void SetLevel(int level);
    void LevelUp(int amount) { SetLevel(_data._level + amount); }
    /// Never below 0.
    void SetExp(int exp);
    // A loss larger than the stored amount ends at 0: 30 experience and an amount of -50 give
    // SetExp(-20), which stores 0.
    void AddExp(int amount) { SetExp(_data._exp + amount); }
    void SetFirstPlayDone(bool done);
    void SetAccountLinkRewardClaimed(bool claimed);
    void SetDiscordRewardClaimed(bool claimed);
    void EnsureCreatedDate(const Engine::DateTime& now);
    /// The backend's creation time as ISO text; ignored when absent or unreadable.
    void ApplyServerCreatedDate(const std::optional<std::string>& isoCreatedAt);

    void SetSpeedTicketAdWatched(bool watched);
    // Does nothing without a watched ad, with a used ticket or with a reservation already active.
    // It raises no event.
    void ReserveSpeedTicketForMatch();
    void ConfirmSpeedTicketUsed();
    void ClearSpeedTicketMatchActive();
    void ApproveSpeedTicketCarryOver() noexcept { _speedTicketCarryOverApproved = true; }
    // Reads and clears the approval in one step, so one approval gives true once and the next call
    // gives false.
    bool ConsumeSpeedTicketCarryOver() noexcept { return std::exchange(_speedTicketCarryOverApproved, false); }

    void PerformDailyResetIfNeeded(const Engine::DateTime& currentTime) override;
    void OnDataLoaded() override;
    void ResetData() override;

    Engine::Event<int> OnLevelChanged;
    Engine::Event<int> OnExpChanged;
    Engine::Event<bool> OnFirstPlayDoneChanged;
    Engine::Event<bool> OnAccountLinkRewardClaimedChanged;
    Engine::Event<bool> OnDiscordRewardClaimedChanged;
    Engine::Event<> OnSpeedTicketStateChanged;

private:
    void RaiseAll();

    // Not part of UserInfoData, so it is not among the fields listed for saving.
    bool _speedTicketCarryOverApproved = false;
};

} // namespace Morvane::Template
