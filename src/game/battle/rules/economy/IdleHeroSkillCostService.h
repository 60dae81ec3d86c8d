#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/battle/rules/economy/IHeroSkillCostService.h"

#include <memory>
#include <string>

namespace Morvane::Template {

class IIdleWallet;
class ITextureService;
class ResourceSpendService;
class SpecData_CurrencyDef;
class ToastEventChannel;

/// Hero-skill costs of the idle mode, paid on the client from the idle wallet: coins from the idle coin, magic stones
/// from the idle gem. A cost that travels in a command ties a refund to the simulation's answer through a reservation
/// of nothing, so a refused or unanswered command gives the currency back.
class IdleHeroSkillCostService final : public Engine::Object, public IHeroSkillCostService {
public:
    static constexpr const char* SPEND_REASON = "IdleHeroSkill";
    static constexpr const char* REFUND_REASON = "IdleHeroSkillRefund";
    static constexpr const char* NOT_ENOUGH_TOAST_KEY = "toast_not_enough_currency";

    IdleHeroSkillCostService(Engine::Ref<IIdleWallet> wallet, Engine::Ref<ResourceSpendService> resourceSpendService,
        Engine::Ref<ToastEventChannel> toastEventChannel, Engine::Ref<ITextureService> textureService,
        std::shared_ptr<SpecData_CurrencyDef> specCurrency);
    ~IdleHeroSkillCostService() override;
    void Dispose();

    /// The idle currency a cost kind is paid in; throws std::out_of_range for any other kind.
    static int ToCurrencyIdx(EResourceKind kind);

    Engine::Event<>& OnBalanceChanged() override { return _onBalanceChanged; }
    bool CanAfford(EResourceKind kind, int64_t amount) const override;
    std::shared_ptr<const Engine::SpriteFrame> GetCostIcon(EResourceKind kind) const override;
    /// Spends from the wallet; `onRejected` is not used, as nothing waits for the simulation.
    bool TrySpend(EResourceKind kind, int64_t amount, Callback<void()> onRejected) override;
    /// Spends from the wallet; the simulation charges nothing, and a refusal refunds before `onRejected` runs.
    HeroSkillPayment TryPayForCommand(EResourceKind kind, int64_t amount, Callback<void()> onRejected) override;

private:
    void HandleWalletChanged(const int& currencyIdx, const int64_t&);
    void ShowNotEnoughToast() const;

    Engine::Ref<IIdleWallet> _wallet;
    Engine::Ref<ResourceSpendService> _resourceSpendService;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    Engine::Ref<ITextureService> _textureService;
    std::shared_ptr<SpecData_CurrencyDef> _specCurrency;
    Engine::Event<> _onBalanceChanged;
    bool _subscribed = false;
};

} // namespace Morvane::Template
