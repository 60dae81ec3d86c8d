#pragma once

#include "engine/reflect/Reflect.h"
#include "game/player/UserPreferenceModel.h"
#include "game/player/journals/PendingResultCipher.h"

namespace Morvane::Template {

struct UserPendingResultData {
    bool _hasPending = false;
    int _matchType = 0;
    int _wave = 0;
    int _difficulty = 0;
    int _energyMultiplier = 0;
    int _pvpRank = 0;
    bool _isBotMatch = false;
    bool _serverReported = false;
    int64_t _savedUtcTicks = 0;
    int64_t _matchStartServerTicks = 0;
    int64_t _savedServerTicks = 0;
    /// The result screen's reward ad was watched: its rewards are paid doubled.
    bool _adsRewardGranted = false;
    FIELDS(UserPendingResultData, _hasPending, _matchType, _wave, _difficulty, _energyMultiplier, _pvpRank, _isBotMatch,
        _serverReported, _savedUtcTicks, _matchStartServerTicks, _savedServerTicks, _adsRewardGranted)
};

/// The progress of the match in play, sealed on the device, so a match cut short can still be settled in the lobby.
class UserPendingResultModel final : public UserPreferenceModel<UserPendingResultData> {
public:
    static constexpr int PvpMatchType = 4;
    static constexpr int BotMatchType = 1;

    UserPendingResultModel(Engine::Ref<ISaveService> saveService, PendingResultCipher cipher)
        : UserPreferenceModel(std::move(saveService))
        , _cipher(std::move(cipher))
    {
    }

    void SaveCoopProgress(int matchType, int wave, int difficulty, int energyMultiplier, int64_t serverNowTicks);
    void SavePvpProgress(int wave, int rank, bool isBotMatch, int64_t serverNowTicks);
    void MarkServerReported();
    /// The result screen's ad doubled the match's rewards, which its quit has not paid yet: a match cut short before
    /// the quit is paid doubled by the lobby, as the ad that was spent promised.
    void MarkAdsRewardGranted();
    void Clear();

    bool HasPending() const noexcept { return _data._hasPending; }
    int MatchType() const noexcept { return _data._matchType; }
    int Wave() const noexcept { return _data._wave; }
    int Difficulty() const noexcept { return _data._difficulty; }
    /// Any stored value below 2 reads as 1.
    int EnergyMultiplier() const noexcept { return _data._energyMultiplier < 2 ? 1 : _data._energyMultiplier; }
    int PvpRank() const noexcept { return _data._pvpRank; }
    bool IsBotMatch() const noexcept { return _data._isBotMatch; }
    bool ServerReported() const noexcept { return _data._serverReported; }
    bool AdsRewardGranted() const noexcept { return _data._adsRewardGranted; }
    int64_t SavedUtcTicks() const noexcept { return _data._savedUtcTicks; }
    int64_t MatchStartServerTicks() const noexcept { return _data._matchStartServerTicks; }
    int64_t SavedServerTicks() const noexcept { return _data._savedServerTicks; }

private:
    std::string Seal(std::string json) const override { return _cipher.Seal(json); }
    std::optional<std::string> Open(const std::string& stored) const override { return _cipher.TryOpen(stored); }

    PendingResultCipher _cipher;
};

} // namespace Morvane::Template
