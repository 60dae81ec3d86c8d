#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Object.h"
#include "engine/base/Task.h"
#include "engine/reflect/JsonValue.h"
#include "game/tables/balance/BalanceHashStore.h"
#include "game/tables/balance/BalanceJsonCache.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class DataFolder;
class Preferences;
} // namespace Engine

namespace Morvane::Template {

class BalanceLocalizationInjector;
class BalanceSpecDataInjector;
class LocalizationDictionary;
class SpecDataManager;

/// Once per start, after login: applies the cached JSON of every table whose backend hash is unchanged, downloads
/// the tables that changed or were never cached, applies and caches them. The localisation texts travel as one more
/// table and replace the dictionary's contents.
class BalanceDataSyncService final : public Engine::Object {
public:
    static constexpr double RetryDelaySeconds = 2.0;
    /// Keeps the hashes in the data folder's preferences and the tables in its "BalanceData" folder. Throws
    /// std::invalid_argument when the store or the dictionary is missing.
    BalanceDataSyncService(std::shared_ptr<SpecDataManager> specDataManager, Engine::DataFolder& dataFolder,
        Engine::Ref<LocalizationDictionary> localizationDictionary, std::string localizationTableName = "Localization");
    ~BalanceDataSyncService() override;

    /// Fails with the cancellation, or with an error the flow does not handle (an item that is not an object).
    Engine::Task<> SyncAsync(Engine::CancellationToken cancellation);
    /// The stale table names, as the backend wrote them.
    Engine::Task<std::vector<std::string>> CompareHashAndInjectCachedAsync(Engine::CancellationToken cancellation);
    Engine::Task<> DownloadAndInjectAsync(std::vector<std::string> staleNames, Engine::CancellationToken cancellation);
    Engine::Task<bool> InjectAsync(std::string tableName, std::string json);

    /// Removes every underscore.
    static std::string NormalizeTableName(const std::string& rawName);
    /// "tableName", else "balance_name"; nothing when both are absent or null.
    static std::optional<std::string> ReadTableName(const Engine::JsonValue& item);
    /// "jsonData", "data" or "json", the first present; a string as it is, an array or object as compact text.
    static std::optional<std::string> ExtractBalanceJson(const Engine::JsonValue& item);

private:
    /// The answer's "data" once a request succeeded; failed requests are repeated after a wait, without limit.
    Engine::Task<Engine::JsonValue> AskUntilAnswered(
        std::optional<std::vector<std::string>> names, Engine::CancellationToken cancellation);

    std::set<std::string> _excludedTables { "CurrencyData" };
    Engine::Preferences& _preferences;
    BalanceHashStore _hashStore;
    BalanceJsonCache _jsonCache;
    Engine::Owned<BalanceSpecDataInjector> _injector;
    Engine::Owned<BalanceLocalizationInjector> _localizationInjector;
    std::string _localizationTableName;
};

} // namespace Morvane::Template
