/*
 * Narrows a shared table to the rows of one shop type and serves them for display, pricing, reset
 * time and purchase counts. Counts are read and written in the model under shop type, product and
 * a period key worked out from the current UTC time, so reading and recording must build the key
 * the same way. The product list is a converted copy, rebuilt when the table's version changes.
 */
#include "game/services/exchange/ExchangeHubContext.h"

#include "engine/reflect/Reflect.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/player/shop/UserExchangeHubModel.h"
#include "game/services/pvp/PvPSeasonSchedule.h"

#include <stdexcept>

namespace Morvane::Template {

ExchangeHubContext::ExchangeHubContext(std::shared_ptr<SpecData_ExchangeHub> spec, EExchangeHubShopType shopType,
    Engine::Ref<UserExchangeHubModel> model, Engine::Ref<TimeEventChannel> timeEventChannel)
    : _spec(std::move(spec))
    , _shopType(shopType)
    , _model(std::move(model))
    , _timeEventChannel(std::move(timeEventChannel))
    , _purchaseSourcePrefix("ExchangeHub" + Engine::EnumText(shopType))
{
}

int ExchangeHubContext::GetCostCurrencyIdx() const
{
    // The first row's currency stands for the whole shop; a shop without rows gives 0.
    const auto first = _spec->datas.First([this](const ExchangeHubData& row) { return row.ShopType == _shopType; });
    return first ? first->CostCurrencyIdx : 0;
}

bool ExchangeHubContext::TryGetNextResetTime(Engine::DateTime& nextReset) const
{
    nextReset = {};
    const auto periodic = _spec->datas.First([this](const ExchangeHubData& row) {
        return row.ShopType == _shopType
            && (row.ResetType == EExchangeHubResetType::Daily || row.ResetType == EExchangeHubResetType::Weekly
                || row.ResetType == EExchangeHubResetType::Monthly);
    });
    if (!periodic)
        return false;
    const Engine::DateTime now = NowUtc();
    switch (periodic->ResetType) {
    case EExchangeHubResetType::Daily:
        nextReset = now.UtcDate().AddDays(1);
        break;
    case EExchangeHubResetType::Weekly:
        nextReset = PvPSeasonSchedule::GetNextWeeklyResetUtc(now);
        break;
    // Only Monthly gets here, because the search above accepts just the three periodic types.
    default:
        nextReset = PvPSeasonSchedule::GetNextMonthlyResetUtc(now);
        break;
    }
    return true;
}

void ExchangeHubContext::GetProducts(std::vector<const IExchangeShopData*>& buffer)
{
    buffer.clear();
    if (_productsVersion != _spec->datas.Version()) {
        _products.clear();
        for (const ExchangeHubData& row : _spec->datas)
            if (row.ShopType == _shopType)
                _products.push_back(row.ToExchangeShopData());
        _productsVersion = _spec->datas.Version();
    }
    // Pointers are taken once the list is complete, since adding elements could move them. They
    // point into _products and hold only until a later call rebuilds it.
    for (const IExchangeShopData& product : _products)
        buffer.push_back(&product);
}

int ExchangeHubContext::GetPurchasedCount(int productIdx) const
{
    return _model->GetPurchaseCount(static_cast<int>(_shopType), productIdx, GetPeriodKey(productIdx));
}

void ExchangeHubContext::RecordPurchase(int productIdx)
{
    _model->AddPurchaseCount(static_cast<int>(_shopType), productIdx, GetPeriodKey(productIdx));
}

int ExchangeHubContext::GetPeriodKey(int productIdx) const
{
    const SpecRow<ExchangeHubData> row = _spec->GetData(productIdx);
    // An unknown product is treated as None, which makes PeriodKeyAt throw, so reading or
    // recording its count throws too.
    return PeriodKeyAt(row ? row->ResetType : EExchangeHubResetType::None, NowUtc());
}

int ExchangeHubContext::PeriodKeyAt(EExchangeHubResetType resetType, const Engine::DateTime& now)
{
    // Gives each calendar day its own number: year 2030, month 4, day 7 becomes 20300000 + 400 + 7
    // = 20300407.
    const auto dayKey = [](const Engine::DateTime& day) { return day.Year() * 10000 + day.Month() * 100 + day.Day(); };
    const Engine::DateTime utc = now.ToUtc();
    switch (resetType) {
    case EExchangeHubResetType::Permanent:
        return 0;
    case EExchangeHubResetType::Daily:
        return dayKey(utc);
    case EExchangeHubResetType::Weekly:
        return dayKey(PvPSeasonSchedule::GetWeeklySeasonStartUtc(utc));
    case EExchangeHubResetType::Monthly:
        // Six digits instead of eight, such as 203004, so a month key cannot equal a day or week
        // key.
        return utc.Year() * 100 + utc.Month();
    default:
        throw std::out_of_range("resetType: 교역소 리셋 주기 미정의");
    }
}

Engine::DateTime ExchangeHubContext::NowUtc() const
{
    return _timeEventChannel->GetNow().ToUtc();
}

} // namespace Morvane::Template
