#pragma once

#include "engine/reflect/Reflect.h"
#include "game/player/UserPreferenceModel.h"

#include <vector>

namespace Morvane::Template {

struct UnsyncedEntryFeeCharge {
    int64_t _seq = 0;
    int _currencyIndex = 0;
    /// Positive for a charge, negative for a refund.
    int64_t _amount = 0;
    FIELDS(UnsyncedEntryFeeCharge, _seq, _currencyIndex, _amount)
};

struct UserUnsyncedEntryFeeData {
    std::optional<std::string> _ownerGamerId;
    std::vector<UnsyncedEntryFeeCharge> _charges;
    FIELDS(UserUnsyncedEntryFeeData, _ownerGamerId, _charges)
};

/// Entry-fee charges and refunds, on the device, until the backend's sequence number shows they arrived.
class UserUnsyncedEntryFeeModel final : public UserPreferenceModel<UserUnsyncedEntryFeeData> {
public:
    explicit UserUnsyncedEntryFeeModel(Engine::Ref<ISaveService> saveService)
        : UserPreferenceModel(std::move(saveService))
    {
    }

    size_t Count() const noexcept { return _data._charges.size(); }
    const std::optional<std::string>& OwnerGamerId() const noexcept { return _data._ownerGamerId; }
    const std::vector<UnsyncedEntryFeeCharge>& Charges() const noexcept { return _data._charges; }
    int64_t MaxSeq() const noexcept { return _data._charges.empty() ? 0 : _data._charges.back()._seq; }

    /// Starts a new journal when the owner differs (absent counts as a value), then appends.
    void Add(const std::optional<std::string>& ownerGamerId, int64_t seq, int currencyIndex, int64_t amount);
    void RemoveUpTo(int64_t syncedSeq);
    void Clear();
};

} // namespace Morvane::Template
