#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/UserModel.h"

#include <map>
#include <vector>

namespace Morvane::Template {

struct UserCurrencyData {
    int64_t _currencyAmount = 0;
    int _currencyIndex = 0;
    FIELDS(UserCurrencyData, _currencyAmount, _currencyIndex)
};

/// The balance of every out-game currency, one entry per currency in order of first touch. Every change is labelled
/// with a sub-category and the caller's source file, whose name is the change's category.
class UserCurrencyModel final : public UserModel<std::vector<UserCurrencyData>> {
public:
    explicit UserCurrencyModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    int64_t GetCurrencyAmount(int index) const;
    bool EnoughCurrency(int index, int64_t amount) const { return GetCurrencyAmount(index) >= amount; }
    void SetCurrencyAmount(int index, int64_t amount, std::string_view subCategory, std::string_view callerFile);
    /// Adds a signed amount; refuses (false, nothing raised) when the balance would go below zero.
    bool TryAddCurrencyAmount(int index, int64_t amount, std::string_view subCategory, std::string_view callerFile);
    /// Unsafe: the pointer dies with the next entry appended.
    const UserCurrencyData* FindCurrencyData(int index) const;
    /// The entry, appended with balance 0 when missing (not saved). Unsafe as above.
    UserCurrencyData& GetCurrencyData(int index);

    void OnDataLoaded() override;
    void ResetData() override { _data.clear(); }

    Engine::Event<int, int64_t> OnCurrencyChanged;
    Engine::Event<int, int64_t> OnAddCurrency;
    /// index, delta, new amount, category, sub-category.
    Engine::Event<int, int64_t, int64_t, std::string, std::string> OnCurrencyChangedWithSource;

private:
    void Apply(int index, int64_t amount, std::string_view subCategory, std::string_view callerFile);
    const std::string& CategoryOf(std::string_view callerFile);

    std::map<std::string, std::string, std::less<>> _categoryCache;
};

} // namespace Morvane::Template
