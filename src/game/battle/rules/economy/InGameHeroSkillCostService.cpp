/*
 * Answers affordability from the battle's user model and routes hero-skill payments to the spend
 * service. TrySpend hands over the whole payment, while TryPayForCommand only reserves the amount
 * and returns the request id for the command that carries the cost. Coin and magic stone changes
 * in the model are merged into one balance event without a kind, so listeners have to ask
 * CanAfford again.
 */
#include "game/battle/rules/economy/InGameHeroSkillCostService.h"

#include "game/battle/rules/economy/ResourceSpendService.h"
#include "game/core/resource/ITextureService.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"

namespace Morvane::Template {

InGameHeroSkillCostService::InGameHeroSkillCostService(Engine::Ref<UserInGameModel> userInGameModel,
    Engine::Ref<ResourceSpendService> resourceSpendService, Engine::Ref<ITextureService> textureService,
    std::shared_ptr<SpecData_InGameCurrencyDef> specCurrency)
    : _userInGameModel(std::move(userInGameModel))
    , _resourceSpendService(std::move(resourceSpendService))
    , _textureService(std::move(textureService))
    , _specCurrency(std::move(specCurrency))
{
    if (_userInGameModel) {
        _userInGameModel->OnCoinChanged.Subscribe(this, &InGameHeroSkillCostService::HandleBalanceChanged);
        _userInGameModel->OnMagicStoneChanged.Subscribe(this, &InGameHeroSkillCostService::HandleBalanceChanged);
    }
}

InGameHeroSkillCostService::~InGameHeroSkillCostService() = default;

// Undoes the constructor's two subscriptions. The destructor does not do this itself, so the owner
// calls Dispose when the service is retired.
void InGameHeroSkillCostService::Dispose()
{
    if (!_userInGameModel)
        return;
    _userInGameModel->OnCoinChanged.Unsubscribe(this, &InGameHeroSkillCostService::HandleBalanceChanged);
    _userInGameModel->OnMagicStoneChanged.Unsubscribe(this, &InGameHeroSkillCostService::HandleBalanceChanged);
}

bool InGameHeroSkillCostService::CanAfford(EResourceKind kind, int64_t amount) const
{
    return _userInGameModel && _userInGameModel->EnoughResource(kind, amount);
}

std::shared_ptr<const Engine::SpriteFrame> InGameHeroSkillCostService::GetCostIcon(EResourceKind kind) const
{
    const ECurrencyType type = kind == EResourceKind::Coin ? ECurrencyType::Coin : ECurrencyType::MagicStone;
    const auto row = _specCurrency ? _specCurrency->GetByCurrencyType(type) : SpecRow<InGameCurrencyDefData> {};
    // A missing table, row or texture service gives a null icon, which callers have to accept.
    return row && _textureService ? _textureService->Get(row->IconSpriteKey) : nullptr;
}

bool InGameHeroSkillCostService::TrySpend(EResourceKind kind, int64_t amount, Callback<void()> onRejected)
{
    // Without a spend service the payment is refused, and onRejected is not called from here.
    return _resourceSpendService && _resourceSpendService->TrySpend(kind, amount, std::move(onRejected));
}

HeroSkillPayment InGameHeroSkillCostService::TryPayForCommand(
    EResourceKind kind, int64_t amount, Callback<void()> onRejected)
{
    // Id 0 stands for no reservation when the service is absent.
    const int requestId
        = _resourceSpendService ? _resourceSpendService->Reserve(kind, amount, std::move(onRejected)) : 0;
    // Reported as accepted whatever the balance, with the amount for the caller's command to
    // charge. Affordability has to be checked beforehand through CanAfford.
    return { true, amount, requestId };
}

} // namespace Morvane::Template
