/*
 * Narrows the player's general currency model to the idle currencies, whose indices run from
 * POINT_IDX to GEM_IDX. Amounts are passed as zero or more, and the method called decides whether
 * they are added or taken.
 */
#include "game/idle/IdleWallet.h"

#include "game/player/UserDataManager.h"
#include "game/player/models/UserCurrencyModel.h"

#include <stdexcept>

namespace Morvane::Template {

IdleWallet::IdleWallet(Engine::Ref<UserDataManager> userDataManager)
    : _userDataManager(std::move(userDataManager))
{
}

UserCurrencyModel& IdleWallet::Currency() const
{
    return *_userDataManager->UserCurrencyModel();
}

void IdleWallet::ValidateIndex(int currencyIdx)
{
    // An idle currency with an index outside this run is refused until the bounds change.
    if (currencyIdx < POINT_IDX || currencyIdx > GEM_IDX)
        throw std::out_of_range("currencyIdx: 방치형 재화 Idx가 아님");
}

void IdleWallet::ValidateAmount(int64_t amount)
{
    // Without this check, spending -50 would add 50 and adding -50 would take 50 away.
    if (amount < 0)
        throw std::out_of_range("amount: 음수 금액");
}

Engine::Event<int, int64_t>& IdleWallet::OnChanged()
{
    return Currency().OnCurrencyChanged;
}

int64_t IdleWallet::Get(int currencyIdx) const
{
    ValidateIndex(currencyIdx);
    return Currency().GetCurrencyAmount(currencyIdx);
}

bool IdleWallet::CanSpend(int currencyIdx, int64_t amount) const
{
    ValidateIndex(currencyIdx);
    ValidateAmount(amount);
    return Currency().GetCurrencyAmount(currencyIdx) >= amount;
}

bool IdleWallet::TrySpend(int currencyIdx, int64_t amount, std::string_view reason, std::string_view callerFile)
{
    ValidateIndex(currencyIdx);
    ValidateAmount(amount);
    // The model's own result is passed on, so a caller needs no CanSpend first.
    return Currency().TryAddCurrencyAmount(currencyIdx, -amount, reason, callerFile);
}

void IdleWallet::Add(int currencyIdx, int64_t amount, std::string_view reason, std::string_view callerFile)
{
    ValidateIndex(currencyIdx);
    ValidateAmount(amount);
    Currency().TryAddCurrencyAmount(currencyIdx, amount, reason, callerFile);
}

void IdleWallet::ResetSeasonBalance(std::string_view reason)
{
    // Coins and gems go back to 0, while the balance at POINT_IDX carries over into the next
    // season.
    Currency().SetCurrencyAmount(COIN_IDX, 0, reason, __FILE__);
    Currency().SetCurrencyAmount(GEM_IDX, 0, reason, __FILE__);
}

} // namespace Morvane::Template
