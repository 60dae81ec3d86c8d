#pragma once

#include "server/backend/Database.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Backend {

using Json = nlohmann::ordered_json;

class ServerClock;
class BackendContent;
struct BackendSettings;

/// Codes the game reacts to; every other failure code only means "not done".
namespace Codes {
constexpr int Ok = 200;
constexpr int BadRequest = 400;
constexpr int NoSession = 401;
constexpr int Forbidden = 403;
constexpr int NotFound = 404;
constexpr int Conflict = 409;
constexpr int TooLarge = 413;
constexpr int Internal = 500;
constexpr int NotSupported = 501;
constexpr int Banned = 101;
constexpr int BannedWord = 2002;
constexpr int PvpMaintenance = 6100;
constexpr int IdleClosed = 7001;
constexpr int IdleMaintenance = 7002;
constexpr int Maintenance = 9990;
constexpr int DuplicateLogin = 9997;
} // namespace Codes

/// Thrown by a call to refuse it: whatever it wrote is rolled back and the client gets this envelope.
struct CallFailure : std::runtime_error {
    CallFailure(int code, std::string message, std::string localizeKey = {}, Json data = Json::object())
        : std::runtime_error(message)
        , code(code)
        , localizeKey(std::move(localizeKey))
        , data(std::move(data))
    {
    }
    int code;
    std::string localizeKey;
    Json data;
};

/// Switches that may change while the backend runs (tests flip them).
struct BackendSwitches {
    std::atomic<bool> maintenance = false;
    std::atomic<bool> pvpMaintenance = false;
    std::atomic<bool> idleMaintenance = false;
};

/// What every call may use. All access to `database` happens under its lock, inside the call's transaction.
struct BackendState {
    Database& database;
    ServerClock& clock;
    const BackendSettings& settings;
    const BackendContent& content;
    BackendSwitches& switches;
    std::filesystem::path balanceDir;
    /// The shipped design tables; empty when the backend runs without them.
    std::filesystem::path tablesDir;
    /// The backend's own address, for links it hands out ("/images/…" in notices).
    std::string url;
};

/// The request headers the calls read.
struct CallHeaders {
    std::string platform;
    std::string appVersion;
    std::string modelNo;
    std::string modelOs;
    std::string deviceId;
};

/// One call being served: its request record, its caller and the clock reading it runs under.
class CallContext final {
public:
    CallContext(BackendState& state, const Json& body, std::int64_t nowMs, const CallHeaders& headers)
        : state(state)
        , body(body)
        , nowMs(nowMs)
        , headers(headers)
    {
    }

    BackendState& state;
    const Json& body;
    const std::int64_t nowMs;
    const CallHeaders& headers;
    /// The caller's account, set for calls that need a session.
    std::int64_t accountId = 0;
    /// A new session cookie ("name=value") to hand out with the answer.
    std::string newCookie;

    Database& Db() const { return state.database; }

    /// Body readers: a member of the wrong type, or a text over `maxLength` bytes, refuses the call.
    std::string String(std::string_view key, std::size_t maxLength = 256) const;
    std::optional<std::string> OptionalString(std::string_view key, std::size_t maxLength = 256) const;
    std::int64_t Int(std::string_view key) const;
    std::optional<std::int64_t> OptionalInt(std::string_view key) const;
    bool Bool(std::string_view key) const;
    /// The member when it is an array of at most `maxItems`; an empty array when it is missing or null.
    const Json& Array(std::string_view key, std::size_t maxItems) const;
};

using CallHandler = std::function<Json(CallContext&)>;

enum class CallMode { Sealed, Plain };
enum class CallAccess {
    Open, ///< login and version checks
    Session, ///< needs a valid session cookie, and touches only that account
};

struct CallRoute {
    CallMode mode;
    CallAccess access;
    /// Refused unless the backend runs in development mode (logging in as, or reading, another player).
    bool developmentOnly;
    CallHandler handler;
    /// Checks of the request alone, run before the call queues for the database, so that the database's one
    /// thread does not spend itself on them. The handler may rely on them.
    std::function<void(CallContext&)> check;
};

/// Every call the backend answers, by path.
class CallTable final {
public:
    void Add(std::string path, CallMode mode, CallAccess access, CallHandler handler, bool developmentOnly = false);
    /// Gives the call a check of its request alone (see `CallRoute::check`).
    void Check(std::string_view path, std::function<void(CallContext&)> check);
    const CallRoute* Find(std::string_view path) const;
    std::size_t Size() const { return _routes.size(); }
    /// Every path the table serves, in order.
    std::vector<std::string> Paths() const;

private:
    std::map<std::string, CallRoute, std::less<>> _routes;
};

void AddAccountCalls(CallTable& table);
void AddGameDataCalls(CallTable& table);
void AddServerCalls(CallTable& table);
void AddMailCalls(CallTable& table);
void AddMatchCalls(CallTable& table);
void AddRankingCalls(CallTable& table);
void AddIdleCalls(CallTable& table);
void AddShopCalls(CallTable& table);

/// Account pieces that several groups put into their answers.
Json UserDataOf(CallContext& context, std::int64_t accountId);
Json LinkAccountsOf(Database& database, std::int64_t accountId);
/// Adds the content file's mail that the account has not been given yet.
void DeliverContentMail(CallContext& context);
bool HasUnreadMail(CallContext& context);
/// Sends a mail from the backend itself (rank rewards); `source` makes it arrive once per account.
void SendMail(Database& database, std::int64_t accountId, std::string_view source, std::string_view title,
    std::string_view content, const Json& rewards, std::int64_t nowMs);
/// The account's server-granted profile items and first-rank counts, in the answer forms.
Json ProfileItemsOf(CallContext& context);
Json ElementPrefixCountsOf(Database& database, std::int64_t accountId);
/// The pieces of a player's looks that score reports carry and ranking cards and bot owners show, in the order a
/// ranking card lists them.
inline constexpr std::array<const char*, 7> LookKeys
    = { "profile", "profile_frame", "title", "prefix", "suffix", "skin", "level" };
/// Refuses the report unless it carries every look piece as an integer.
void RequireLooks(const CallContext& context);
/// Sets each look piece of `from` in `to`, 0 where `from` lacks it; a piece `to` already holds keeps its place.
void CopyLooks(const Json& from, Json& to);
/// The ranking card the player last reported: their looks.
void StoreRankingCard(CallContext& context);

/// Closes the seasons that ended and have not been closed yet: rank rewards by mail, first-rank counts.
void FinalizeEndedSeasons(CallContext& context);
void FinalizeIdleSeasons(CallContext& context);

/// A design table's rows as JSON: the override in the balance folder when there is one, else the shipped table,
/// else an empty array. `name` is the table's name after "SpecData_".
Json DesignTable(const BackendState& state, std::string_view name);

/// Compares dotted version texts number by number ("1.10.0" > "1.9"); missing parts count as 0.
int CompareVersions(std::string_view a, std::string_view b);
/// An ISO text of a time, or the empty text for 0.
std::string IsoOrEmpty(std::int64_t unixMs);

/// Small helpers shared by the calls.
std::string NewSecret(); ///< 32 random bytes as URL-safe Base64 without padding
std::string HashSecret(std::string_view secret); ///< SHA-256 as lowercase hex
std::string NewId(); ///< a random 32-digit hex id
/// Parses a JSON text, refusing the call when it does not parse.
Json ParseOrRefuse(std::string_view text, std::string_view what);
/// The account's stored document parsed, or null when there is none or it does not parse.
Json LoadDocument(Database& database, std::int64_t accountId, std::string_view key);

} // namespace Backend
