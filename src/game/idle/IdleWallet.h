#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/idle/IIdleWallet.h"

namespace Morvane::Template {

class UserCurrencyModel;
class UserDataManager;

/// Holds no balance of its own: reads and writes the player's currency model, limited to the idle indices.
class IdleWallet final : public Engine::Object, public IIdleWallet {
public:
    static constexpr int POINT_IDX = 90037; // never reset by the wallet
    static constexpr int COIN_IDX = 90038; // the in-battle coin of idle battles; reset each season
    static constexpr int GEM_IDX = 90039; // the in-battle magic stone of idle battles; reset each season

    explicit IdleWallet(Engine::Ref<UserDataManager> userDataManager);

    Engine::Event<int, int64_t>& OnChanged() override;
    int64_t Get(int currencyIdx) const override;
    bool CanSpend(int currencyIdx, int64_t amount) const override;
    bool TrySpend(int currencyIdx, int64_t amount, std::string_view reason,
        std::string_view callerFile = __builtin_FILE()) override;
    void Add(int currencyIdx, int64_t amount, std::string_view reason,
        std::string_view callerFile = __builtin_FILE()) override;
    void ResetSeasonBalance(std::string_view reason) override;

private:
    UserCurrencyModel& Currency() const;
    static void ValidateIndex(int currencyIdx);
    static void ValidateAmount(int64_t amount);

    Engine::Ref<UserDataManager> _userDataManager;
};

} // namespace Morvane::Template
