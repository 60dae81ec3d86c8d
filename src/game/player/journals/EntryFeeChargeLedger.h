#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Morvane::Template {

class UserCurrencyModel;
class UserEntryFeeChargeModel;
class UserUnsyncedEntryFeeModel;

/// Numbers every entry-fee charge and refund and keeps it in the device journal until the backend's copy of the
/// sequence counter covers it. After the backend's documents are applied, re-applies what the backend has not seen,
/// so a fee taken just before the app died is not given back by the older saved balance.
class EntryFeeChargeLedger final : public Engine::Object {
public:
    static constexpr std::string_view RESYNC_SUB_CATEGORY = "EntryFeeResync";
    using GamerIdSource = std::function<std::optional<std::string>()>;

    EntryFeeChargeLedger(Engine::Ref<UserCurrencyModel> currency, Engine::Ref<UserEntryFeeChargeModel> chargeModel,
        Engine::Ref<UserUnsyncedEntryFeeModel> journal, GamerIdSource gamerId);

    void RecordCharge(int currencyIndex, int64_t amount);
    void RecordRefund(int currencyIndex, int64_t amount);
    void ReconcileAfterServerLoad();

private:
    void Record(int currencyIndex, int64_t signedAmount);

    Engine::Ref<UserCurrencyModel> _currency;
    Engine::Ref<UserEntryFeeChargeModel> _chargeModel;
    Engine::Ref<UserUnsyncedEntryFeeModel> _journal;
    GamerIdSource _gamerId;
};

} // namespace Morvane::Template
