#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/battle/rules/economy/IHeroSkillCostService.h"

#include <memory>

namespace Morvane::Template {

class ITextureService;
class ResourceSpendService;
class SpecData_InGameCurrencyDef;
class UserInGameModel;

/// Hero-skill costs in the battle's coins and magic stones, spent through the resource spend service.
class InGameHeroSkillCostService final : public Engine::Object, public IHeroSkillCostService {
public:
    InGameHeroSkillCostService(Engine::Ref<UserInGameModel> userInGameModel,
        Engine::Ref<ResourceSpendService> resourceSpendService, Engine::Ref<ITextureService> textureService,
        std::shared_ptr<SpecData_InGameCurrencyDef> specCurrency);
    ~InGameHeroSkillCostService() override;
    void Dispose();

    Engine::Event<>& OnBalanceChanged() override { return _onBalanceChanged; }
    bool CanAfford(EResourceKind kind, int64_t amount) const override;
    /// Currency type 100 for coins, 101 for any other kind.
    std::shared_ptr<const Engine::SpriteFrame> GetCostIcon(EResourceKind kind) const override;
    bool TrySpend(EResourceKind kind, int64_t amount, Callback<void()> onRejected) override;
    /// Reserves the amount; the simulation charges it with the caller's command.
    HeroSkillPayment TryPayForCommand(EResourceKind kind, int64_t amount, Callback<void()> onRejected) override;

private:
    void HandleBalanceChanged(const int64_t&) { _onBalanceChanged.Raise(); }

    Engine::Ref<UserInGameModel> _userInGameModel;
    Engine::Ref<ResourceSpendService> _resourceSpendService;
    Engine::Ref<ITextureService> _textureService;
    std::shared_ptr<SpecData_InGameCurrencyDef> _specCurrency;
    Engine::Event<> _onBalanceChanged;
};

} // namespace Morvane::Template
