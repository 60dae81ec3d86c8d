/*
 * Serves the general server calls: version check, server time, balance table overrides and client
 * logs. It also provides DesignTable, which other backend code uses to read reward tables. Tables
 * are read from disk on each use with no cache between calls, so the hash call and the data call
 * each describe the files as they are at that moment.
 */
#include "engine/base/Log.h"
#include "engine/device/Hash.h"
#include "server/backend/BackendSettings.h"
#include "server/backend/Calls.h"
#include "server/backend/TlsIdentity.h"

#include <fmt/format.h>

namespace Backend {

namespace {

// Limits on what one request may carry, handed to the context's readers of arrays and texts.
constexpr std::size_t TableNamesPerRequest = 256;
constexpr std::size_t LogDataLimit = 64u << 10;
constexpr std::size_t CurrencyLogLimit = 256u << 10;

struct BalanceTable {
    std::string name;
    std::string hash;
    std::string json;
};

/// The override tables in the folder, one `<Name>.json` each, read afresh so that a changed file is served at once.
/// Names come from the folder listing; a requested name never becomes part of a path.
std::vector<BalanceTable> ReadBalanceTables(const std::filesystem::path& folder)
{
    std::vector<BalanceTable> tables;
    std::error_code error;
    // A missing or unreadable folder counts as having no overrides; the error code form keeps this
    // check from throwing.
    if (!std::filesystem::is_directory(folder, error))
        return tables;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json")
            continue;
        auto json = ReadFile(entry.path());
        // One broken file is left out with a warning, and the other tables are still served.
        if (!Json::accept(json)) {
            Engine::Log::Warning(
                "Backend", "Skipping the table override {}: not JSON", entry.path().filename().string());
            continue;
        }
        // Taken over the file's exact bytes, so a change of spacing alone gives a new hash. It
        // must be computed before `json` is moved away below.
        const auto hash = Engine::ToHex(Engine::Hash::Sha256(Engine::AsBytes(json)));
        tables.push_back({ entry.path().stem().string(), hash, std::move(json) });
    }
    // Directory listings come in no fixed order; sorting makes the answers repeatable.
    std::sort(tables.begin(), tables.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return tables;
}

Json MatchedEntry()
{
    return Json { { "_id", "default" }, { "label", "default" }, { "aosVersion", "" }, { "iosVersion", "" } };
}

Json GetBalanceHash(CallContext& context)
{
    Json items = Json::array();
    for (const auto& table : ReadBalanceTables(context.state.balanceDir))
        items.push_back({ { "balance_name", table.name }, { "hash", table.hash }, { "matchedEntry", MatchedEntry() } });
    return items;
}

// Walks the tables rather than the request, so the answer is sorted by table name, a name asked
// for twice is answered once, and an unknown name is silently left out. "jsonData" is the file's
// text as a JSON string, not a nested object, so it matches the hash sent with it.
Json GetBalanceData(CallContext& context)
{
    const auto& names = context.Array("balanceNames", TableNamesPerRequest);
    if (!std::all_of(names.begin(), names.end(), [](const Json& name) { return name.is_string(); }))
        throw CallFailure(Codes::BadRequest, "balanceNames must be texts");
    Json items = Json::array();
    for (const auto& table : ReadBalanceTables(context.state.balanceDir)) {
        if (std::find(names.begin(), names.end(), Json(table.name)) == names.end())
            continue;
        items.push_back({ { "balance_name", table.name }, { "hash", table.hash }, { "jsonData", table.json },
            { "matchedEntry", MatchedEntry() } });
    }
    return items;
}

// A client below the required version must update, and one below only the latest version may. With
// required 1.2.0 and latest 1.4.0, version 1.3.0 has only the optional update.
Json ConnInfo(CallContext& context)
{
    const auto& settings = context.state.settings;
    const auto& version = context.headers.appVersion;
    return Json { { "isRequiredUpdate", CompareVersions(version, settings.requiredVersion) < 0 },
        { "existsOptionUpdate", CompareVersions(version, settings.latestVersion) < 0 },
        { "version", settings.latestVersion },
        // A build newer than any released one is a build under store review.
        { "isReviewVersion", CompareVersions(version, settings.latestVersion) > 0 }, { "cdnUrl", "" },
        { "requiredLabel", Json::array() } };
}

/// The envelope's "utcTime" is the answer.
Json GetServerTime(CallContext&)
{
    return Json::object();
}

Json AppleCallBack(CallContext&)
{
    throw CallFailure(Codes::NotSupported, "Apple sign-in is not offered by this backend");
}

// Shared by both log calls. Account and time come from the context, not from the logged data.
void Insert(CallContext& context, std::string_view type, std::string_view data)
{
    context.Db().Execute("INSERT INTO logs (account_id, log_type, data, created_ms) VALUES (?, ?, ?, ?)",
        { context.accountId, type, data, context.nowMs });
}

Json LogInsert(CallContext& context)
{
    const auto type = context.String("logType", 64);
    const auto data = context.String("data", LogDataLimit);
    Insert(context, type, data);
    return Json::object();
}

Json LogCurrency(CallContext& context)
{
    const auto items = context.String("items", CurrencyLogLimit);
    // Parsing only checks the shape. The text is stored exactly as received, not written out again
    // from the parsed value.
    if (!ParseOrRefuse(items, "items").is_array())
        throw CallFailure(Codes::BadRequest, "items must be a JSON array text");
    Insert(context, "currency", items);
    return Json::object();
}

} // namespace

Json DesignTable(const BackendState& state, std::string_view name)
{
    // The override folder comes first, so a table there replaces the whole table of that name;
    // rows are not merged. A file that is not a JSON array is reported and the next folder is
    // tried.
    for (const auto& folder : { state.balanceDir, state.tablesDir }) {
        if (folder.empty())
            continue;
        const auto file = folder / (std::string(name) + ".json");
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error))
            continue;
        // With exceptions turned off, malformed text gives a discarded value, which fails the
        // array test just like JSON of another type.
        auto rows = Json::parse(ReadFile(file), nullptr, false);
        if (rows.is_array())
            return rows;
        Engine::Log::Warning("Backend", "The design table {} is not a JSON array", file.string());
    }
    // Callers can loop over the result without a check: a missing table simply yields no rows, and
    // so no rewards.
    return Json::array();
}

// Handlers that touch the logs or the balance tables are registered with Session; the Open ones
// use no account.
void AddServerCalls(CallTable& table)
{
    using enum CallMode;
    using enum CallAccess;
    table.Add("/v1/server-v2/connInfo", Sealed, Open, ConnInfo);
    table.Add("/v1/server-v2/getServerTime", Plain, Open, GetServerTime);
    table.Add("/v1/server-v2/getBalanceData", Sealed, Session, GetBalanceData);
    table.Add("/v1/server-v2/getBalanceHash", Sealed, Session, GetBalanceHash);
    table.Add("/v1/appleAuth/callBack", Plain, Open, AppleCallBack);
    table.Add("/v1/log/insert", Sealed, Session, LogInsert);
    table.Add("/v1/log/currency", Sealed, Session, LogCurrency);
}

} // namespace Backend
