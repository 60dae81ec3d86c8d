#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/idle/IIdlePremiumService.h"

#include <memory>
#include <string_view>

namespace Morvane::Template {

class SpecDataManager;
class UserDataManager;

/// The premium counts as bought when its store product was purchased at least once since the idle season started;
/// a premium of an earlier season gives nothing. The values of the idle info row must be positive where used.
class IdlePremiumService final : public Engine::Object, public IIdlePremiumService {
public:
    static constexpr int NO_BENEFIT_RATE = 1;
    static constexpr int NO_BENEFIT_ADD = 0;

    IdlePremiumService(Engine::Ref<UserDataManager> userDataManager, std::shared_ptr<SpecDataManager> tables);

    Engine::Event<int>& OnPurchaseChanged() override;
    bool IsActive() const override;
    int IdleSpeedRate() const override;
    int QuickPatrolAddCount() const override;
    int PatrolAddMinutes() const override;

private:
    int PremiumProductIdx() const;
    static int RequirePositive(int value, std::string_view column);

    Engine::Ref<UserDataManager> _userDataManager;
    std::shared_ptr<SpecDataManager> _tables;
};

} // namespace Morvane::Template
