/*
 * Stores currency balances in a flat list and sends both ways of changing them through one method.
 * That method reads the old balance, writes the new one, raises the events and saves. Adding
 * checks the resulting balance first, while setting stores the given amount as it is. The category
 * reported with a change comes from the caller's file path and is cached.
 */
#include "game/player/models/UserCurrencyModel.h"

#include <filesystem>

namespace Morvane::Template {

int64_t UserCurrencyModel::GetCurrencyAmount(int index) const
{
    // A currency without an entry reads as 0, and the lookup does not create one.
    const auto* entry = FindCurrencyData(index);
    return entry ? entry->_currencyAmount : 0;
}

const UserCurrencyData* UserCurrencyModel::FindCurrencyData(int index) const
{
    for (const auto& entry : _data)
        if (entry._currencyIndex == index)
            return &entry;
    return nullptr;
}

UserCurrencyData& UserCurrencyModel::GetCurrencyData(int index)
{
    for (auto& entry : _data)
        if (entry._currencyIndex == index)
            return entry;
    return _data.emplace_back(UserCurrencyData { ._currencyAmount = 0, ._currencyIndex = index });
}

void UserCurrencyModel::SetCurrencyAmount(
    int index, int64_t amount, std::string_view subCategory, std::string_view callerFile)
{
    Apply(index, amount, subCategory, callerFile);
}

bool UserCurrencyModel::TryAddCurrencyAmount(
    int index, int64_t amount, std::string_view subCategory, std::string_view callerFile)
{
    const int64_t balance = GetCurrencyAmount(index);
    // The amount is signed: from 100, adding -30 leaves 70, while -120 would give -20 and is
    // refused.
    if (balance + amount < 0)
        return false;
    // Raised before the balance is written, so a handler that reads the model here still sees the
    // old amount.
    OnAddCurrency.Raise(index, amount);
    Apply(index, balance + amount, subCategory, callerFile);
    return true;
}

void UserCurrencyModel::Apply(int index, int64_t amount, std::string_view subCategory, std::string_view callerFile)
{
    // Has to be read before the write below, as the delta depends on it: going from 100 to 70
    // reports -30.
    const int64_t previous = GetCurrencyAmount(index);
    GetCurrencyData(index)._currencyAmount = amount;
    OnCurrencyChanged.Raise(index, amount);
    // Setting the same amount again still raises OnCurrencyChanged and saves, but reports no
    // change with a source.
    if (amount != previous)
        OnCurrencyChangedWithSource.Raise(
            index, amount - previous, amount, CategoryOf(callerFile), std::string(subCategory));
    Save();
}

const std::string& UserCurrencyModel::CategoryOf(std::string_view callerFile)
{
    const auto found = _categoryCache.find(callerFile);
    if (found != _categoryCache.end())
        return found->second;
    // The file name without folder and extension becomes the category, so "shop/ShopPanel.cpp"
    // gives "ShopPanel".
    const std::string category
        = callerFile.empty() ? std::string("Unknown") : std::filesystem::path(callerFile).stem().string();
    // Returning a reference works because a map's elements stay in place when others are inserted.
    return _categoryCache.emplace(std::string(callerFile), category).first->second;
}

// Loading raises only OnCurrencyChanged, so listeners for additions or sourced changes do not take
// loaded balances for income.
void UserCurrencyModel::OnDataLoaded()
{
    // Raised over a copy: a handler may touch another currency and grow the list.
    const auto entries = _data;
    for (const auto& entry : entries)
        OnCurrencyChanged.Raise(entry._currencyIndex, entry._currencyAmount);
}

} // namespace Morvane::Template
