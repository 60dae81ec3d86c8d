#pragma once

#include "engine/base/Event.h"
#include "engine/base/OrderedMap.h"
#include "engine/reflect/Reflect.h"
#include "game/player/UserModel.h"

namespace Morvane::Template {

struct ExchangeHubPurchaseData {
    Engine::OrderedMap<int, int> _counts; // by storage key: purchases in the product's current limit period
    Engine::OrderedMap<int, int> _periodKeys; // by storage key: that period
    FIELDS(ExchangeHubPurchaseData, _counts, _periodKeys)
};

/// Purchase counts of the exchange hub's shops, each in its product's current limit period; a new period key starts
/// the count over.
class UserExchangeHubModel final : public UserModel<ExchangeHubPurchaseData> {
public:
    static constexpr int ProductKeyRange = 1'000'000;

    explicit UserExchangeHubModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    /// 0 under another period than the stored one. Refuses a product index outside 0 to 999,999.
    int GetPurchaseCount(int shopType, int productIdx, int periodKey) const;
    void AddPurchaseCount(int shopType, int productIdx, int periodKey);

    void OnDataLoaded() override { }
    void ResetData() override { _data = {}; }

    Engine::Event<int> OnPurchaseChanged;

private:
    static int StorageKey(int shopType, int productIdx);
};

} // namespace Morvane::Template
