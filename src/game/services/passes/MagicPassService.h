#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/services/passes/IMagicPassService.h"

#include <memory>

namespace Morvane::Template {

class SpecDataManager;
class TimeEventChannel;
class UserDataManager;

/// Keeps the magic pass's period in the player's pass model and rolls it over when it ends: points earned after the
/// end count for the next period, and premium must be bought again for each.
class MagicPassService final : public Engine::Object, public IMagicPassService {
public:
    static constexpr std::string_view PRODUCT_ID = "mrv_pass_magic";
    static constexpr int PERIOD_DAYS = 30;

    MagicPassService(Engine::Ref<UserDataManager> userDataManager, std::shared_ptr<SpecDataManager> specDataManager);
    ~MagicPassService() override { Dispose(); }

    void Initialize();
    void Dispose();

    std::string_view ProductId() const override { return PRODUCT_ID; }
    int64_t GetCurrentScore() const override;
    bool IsPremiumActive() const override;
    void StartPeriodIfNeeded() override;
    void ResetIfExpired() override;
    void ResetPass() override;

private:
    void TryResetIfExpired(const Engine::DateTime& now);
    void ResetPassAt(const Engine::DateTime& now);
    void RepairBaselineIfOverBalance();
    int64_t Balance() const;
    int PremiumPurchaseCount() const;
    void HandleSecondChanged(const Engine::DateTime& time);
    void HandleAddCurrency(const int& index, const int64_t& amount);

    Engine::Ref<UserDataManager> _userDataManager;
    std::shared_ptr<SpecDataManager> _specDataManager;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
    int _pointCurrencyIdx = 0;
    int _productIdx = -1;
    bool _isInitialized = false;
};

} // namespace Morvane::Template
