#pragma once

#include "engine/reflect/Reflect.h"
#include "game/player/UserPreferenceModel.h"

namespace Morvane::Template {

struct UserPendingEntryFeeData {
    bool _hasPending = false;
    int _currencyIndex = 0;
    int64_t _amount = 0;
    int _matchType = 0;
    int _multiplyUseKind = 0;
    int64_t _savedUtcTicks = 0;
    FIELDS(UserPendingEntryFeeData, _hasPending, _currencyIndex, _amount, _matchType, _multiplyUseKind, _savedUtcTicks)
};

/// The fee of the match being entered, on the device, until the match is confirmed or the lobby settles it.
class UserPendingEntryFeeModel final : public UserPreferenceModel<UserPendingEntryFeeData> {
public:
    explicit UserPendingEntryFeeModel(Engine::Ref<ISaveService> saveService)
        : UserPreferenceModel(std::move(saveService))
    {
    }

    /// Ignored for an amount below 1.
    void Set(int currencyIndex, int64_t amount, int matchType, int multiplyUseKind);
    void Clear();

    bool HasPending() const noexcept { return _data._hasPending; }
    int CurrencyIndex() const noexcept { return _data._currencyIndex; }
    int64_t Amount() const noexcept { return _data._amount; }
    int MatchType() const noexcept { return _data._matchType; }
    int MultiplyUseKind() const noexcept { return _data._multiplyUseKind; }
    int64_t SavedUtcTicks() const noexcept { return _data._savedUtcTicks; }
};

} // namespace Morvane::Template
