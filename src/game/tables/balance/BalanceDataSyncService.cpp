/*
 * Brings the design tables up to date in two passes. The first asks the backend for its hash list,
 * applies each cached table whose hash still matches and collects the rest as stale; the second
 * requests only the stale ones, applies them and stores file and hash for the next start. Names
 * have two forms: the raw spelling goes back to the backend, while the normalized one keys the
 * cache, the hashes and the injectors. Both passes get their answers through AskUntilAnswered, so
 * a failed request delays the sync instead of ending it.
 */
#include "game/tables/balance/BalanceDataSyncService.h"

#include "engine/base/AsciiCase.h"
#include "engine/base/Waits.h"
#include "engine/device/DataFolder.h"
#include "engine/device/Preferences.h"
#include "game/backend/api/CX.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/balance/BalanceLocalizationInjector.h"
#include "game/tables/balance/BalanceSpecDataInjector.h"

#include <algorithm>
#include <stdexcept>

namespace Morvane::Template {

BalanceDataSyncService::BalanceDataSyncService(std::shared_ptr<SpecDataManager> specDataManager,
    Engine::DataFolder& dataFolder, Engine::Ref<LocalizationDictionary> localizationDictionary,
    std::string localizationTableName)
    : _preferences(dataFolder.Preferences())
    , _hashStore(dataFolder.Preferences())
    , _jsonCache(dataFolder.Path())
    , _localizationTableName(NormalizeTableName(localizationTableName))
{
    // Both pointers are checked before they are moved into the injectors below.
    if (!specDataManager)
        throw std::invalid_argument(
            "specDataManager: SpecDataManager 미할당 - SceneInitializer_Title 인스펙터 확인 필요");
    if (!localizationDictionary)
        throw std::invalid_argument(
            "localizationDictionary: LocalizationDictionary 미할당 - SceneInitializer_Title 인스펙터 확인 필요");
    _injector = Engine::New<BalanceSpecDataInjector>(std::move(specDataManager));
    _localizationInjector = Engine::New<BalanceLocalizationInjector>(std::move(localizationDictionary));
    // CurrencyData is excluded from the sync, so a copy under this preferences key is dropped on
    // construction.
    _preferences.DeleteKey("BalanceData.Json.CurrencyData");
}

// Defined here because the header only forward-declares the two injectors that the members own.
BalanceDataSyncService::~BalanceDataSyncService() = default;

// "Currency_Data" becomes "CurrencyData", so either spelling meets the same exclusion entry, cache
// file and hash. Letter case is kept.
std::string BalanceDataSyncService::NormalizeTableName(const std::string& rawName)
{
    std::string name;
    std::ranges::copy_if(rawName, std::back_inserter(name), [](char c) { return c != '_'; });
    return name;
}

std::optional<std::string> BalanceDataSyncService::ReadTableName(const Engine::JsonValue& item)
{
    // A null "tableName" falls through to "balance_name"; an empty string does not and is returned
    // for the caller to skip.
    for (const char* member : { "tableName", "balance_name" })
        if (const Engine::JsonValue name = item.Member(member); !name.IsNull())
            return name.AsString();
    return std::nullopt;
}

std::optional<std::string> BalanceDataSyncService::ExtractBalanceJson(const Engine::JsonValue& item)
{
    for (const char* member : { "jsonData", "data", "json" }) {
        if (!item.Contains(member))
            continue;
        const Engine::JsonValue json = item.Member(member);
        // The first member present decides, even when null: with "jsonData" null and "data"
        // filled, the result is nothing.
        if (json.IsNull())
            return std::nullopt;
        return json.IsString() ? json.AsString() : json.ToText();
    }
    return std::nullopt;
}

Engine::Task<> BalanceDataSyncService::SyncAsync(Engine::CancellationToken cancellation)
{
    std::vector<std::string> stale = co_await CompareHashAndInjectCachedAsync(cancellation);
    if (!stale.empty())
        co_await DownloadAndInjectAsync(std::move(stale), cancellation);
}

// Without names it asks for the hash list, with names for those tables' contents. Cancellation is
// the way out while requests keep failing.
Engine::Task<Engine::JsonValue> BalanceDataSyncService::AskUntilAnswered(
    std::optional<std::vector<std::string>> names, Engine::CancellationToken cancellation)
{
    for (;;) {
        cancellation.ThrowIfCancellationRequested();
        if (names) {
            // The names are copied for each attempt, so a retry sends the full list again.
            const auto answer = co_await CX::ServerV2::GetBalanceData({ .balanceNames = *names }, cancellation);
            if (answer.isRspOK())
                co_return answer.Raw;
        } else {
            const auto answer = co_await CX::ServerV2::GetBalanceHash(cancellation);
            if (answer.isRspOK())
                co_return answer.Raw;
        }
        co_await Engine::DelayUnscaled(RetryDelaySeconds, cancellation);
    }
}

Engine::Task<std::vector<std::string>> BalanceDataSyncService::CompareHashAndInjectCachedAsync(
    Engine::CancellationToken cancellation)
{
    const Engine::JsonValue items = co_await AskUntilAnswered(std::nullopt, cancellation);
    std::vector<std::string> stale;
    // An answer that is no array counts as nothing stale, so SyncAsync skips the download.
    if (!items.IsArray())
        co_return stale;
    for (size_t i = 0; i < items.Size(); ++i) {
        const Engine::JsonValue item = items.At(i);
        if (!item.IsObject())
            throw std::runtime_error("balance hash list: an item is not an object");
        const std::optional<std::string> raw = ReadTableName(item);
        if (!raw || raw->empty())
            continue;
        const std::string name = NormalizeTableName(*raw);
        if (_excludedTables.contains(name) || !_jsonCache.GetPath(name))
            continue; // a name that is no file name never reaches the disk
        const std::string hash = item.Member("hash").AsString();
        const std::optional<std::string> cached = _jsonCache.Load(name);
        // A matching hash is not enough on its own: if the cache file cannot be loaded, the table
        // is stale and gets downloaded again.
        if (cached && _hashStore.IsSameHash(name, hash))
            co_await InjectAsync(name, *cached);
        else
            stale.push_back(*raw);
    }
    co_return stale;
}

Engine::Task<> BalanceDataSyncService::DownloadAndInjectAsync(
    std::vector<std::string> staleNames, Engine::CancellationToken cancellation)
{
    const Engine::JsonValue items = co_await AskUntilAnswered(staleNames, cancellation);
    if (!items.IsArray() || items.Size() == 0)
        co_return;
    for (size_t i = 0; i < items.Size(); ++i) {
        const Engine::JsonValue item = items.At(i);
        if (!item.IsObject())
            throw std::runtime_error("balance download: an item is not an object");
        const std::optional<std::string> raw = ReadTableName(item);
        const std::optional<std::string> json = ExtractBalanceJson(item);
        if (!raw || raw->empty() || !json || json->empty())
            continue;
        const std::string name = NormalizeTableName(*raw);
        if (!_jsonCache.GetPath(name))
            continue;
        // Tables are applied one at a time, in the order of the answer, and the result does not
        // affect caching.
        co_await InjectAsync(name, *json);
        // Cached whether or not it applied; the hash is remembered only with a file that holds it, so a failed
        // write downloads the table again at the next start.
        const std::string hash = item.Member("hash").AsString();
        if (_jsonCache.Save(name, *json) && !hash.empty())
            _hashStore.UpdateHash(name, hash);
    }
    // One save covers the hashes updated in the loop; an exception from an item skips it.
    _hashStore.Save();
}

// Takes both strings by value, so the coroutine owns them while suspended. Expects a normalized
// table name, because the localization name it is compared with has lost its underscores too.
Engine::Task<bool> BalanceDataSyncService::InjectAsync(std::string tableName, std::string json)
{
    if (Engine::EqualsIgnoringCase(tableName, _localizationTableName))
        co_return co_await _localizationInjector->InjectAsync(std::move(json));
    co_return co_await _injector->InjectAsync(std::move(tableName), std::move(json));
}

} // namespace Morvane::Template
