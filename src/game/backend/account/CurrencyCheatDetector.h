#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Morvane::Template {

class UserInGameModel;

/// Watches the in-battle coin and magic-stone balances for rises no match can give, and reports the account to the
/// backend once. Lives for one battle scene.
class CurrencyCheatDetector final : public Engine::Object {
public:
    static constexpr int64_t COIN_INCREASE_THRESHOLD = 3000;
    static constexpr int64_t COIN_MATCH_GAIN_LIMIT = 250000;
    static constexpr int64_t MAGIC_STONE_INCREASE_THRESHOLD = 20;
    static constexpr int64_t MAGIC_STONE_MATCH_GAIN_LIMIT = 15000;

    ~CurrencyCheatDetector() override;

    /// Starts both watches over; the first balance each one sees only seeds it.
    void Initialize(Engine::Ref<UserInGameModel> inGameModel);
    void Dispose();
    bool IsBanRequested() const noexcept { return _banRequested; }

private:
    struct Watch {
        const char* label;
        int64_t singleRiseThreshold;
        int64_t matchGainLimit;
        std::optional<int64_t> previous;
        int64_t totalGained = 0;
    };

    void HandleCoinChanged(const int64_t& balance) { Check(_coin, balance); }
    void HandleMagicStoneChanged(const int64_t& balance) { Check(_magicStone, balance); }
    void Check(Watch& watch, int64_t balance);
    void ReportCheat(const std::string& reason);

    Engine::Ref<UserInGameModel> _inGameModel;
    Watch _coin { "Coin", COIN_INCREASE_THRESHOLD, COIN_MATCH_GAIN_LIMIT, {} };
    Watch _magicStone { "MagicStone", MAGIC_STONE_INCREASE_THRESHOLD, MAGIC_STONE_MATCH_GAIN_LIMIT, {} };
    bool _banRequested = false;
};

} // namespace Morvane::Template
