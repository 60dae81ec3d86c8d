/*
 * Keeps two separate things in one saved record: a claim mark per difficulty, which Claim only
 * moves upward, and the reward box's counters for the current day. Each has its own event. The
 * daily reset touches the counters alone, while ResetData wipes both.
 */
#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/IDailyResettable.h"
#include "game/player/UserModel.h"
#include "game/tables/enums/EDifficultyLevel.h"

#include <map>

namespace Morvane::Template {

struct UserLobbyRewardData {
    std::map<EDifficultyLevel, int> _lastClaimedIndices; // highest slot claimed per difficulty's track
    // Grows by the amount added, while the ad counter grows by one per call; no daily limit is
    // enforced here.
    int _difficultyBoxObtainedToday = 0;
    int _difficultyBoxAdWatchedToday = 0;
    // Governs the box counters only; the claim marks have no date and outlast the day.
    Engine::DateTime _difficultyBoxLastResetDate;
    FIELDS(UserLobbyRewardData, _lastClaimedIndices, _difficultyBoxObtainedToday, _difficultyBoxAdWatchedToday,
        _difficultyBoxLastResetDate)
};

/// The lobby reward track of each difficulty and today's counters of the difficulty reward box.
class UserLobbyRewardModel final : public UserModel<UserLobbyRewardData>, public IDailyResettable {
public:
    explicit UserLobbyRewardModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    /// -1 when nothing was claimed on that track.
    int GetLastClaimedIndex(EDifficultyLevel difficulty) const;
    /// Only upward.
    void Claim(EDifficultyLevel difficulty, int slotIndex);
    int DifficultyBoxObtainedToday() const noexcept { return _data._difficultyBoxObtainedToday; }
    int DifficultyBoxAdWatchedToday() const noexcept { return _data._difficultyBoxAdWatchedToday; }
    const Engine::DateTime& DifficultyBoxLastResetDate() const noexcept { return _data._difficultyBoxLastResetDate; }
    void AddDifficultyBoxObtained(int amount);
    // Counts the ad alone; boxes are counted only through AddDifficultyBoxObtained.
    void AddDifficultyBoxAdWatched();

    void PerformDailyResetIfNeeded(const Engine::DateTime& now) override;
    void OnDataLoaded() override;
    void ResetData() override
    {
        _data = {};
        OnDifficultyBoxDailyChanged.Raise();
    }

    // Carries the difficulty and the slot just stored; a claim at or below the stored slot does
    // not raise it.
    Engine::Event<EDifficultyLevel, int> OnLastClaimedIndexChanged;
    Engine::Event<> OnDifficultyBoxDailyChanged;
};

} // namespace Morvane::Template
