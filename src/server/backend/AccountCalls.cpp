/*
 * Answers the account calls: logging in, linking platforms, and changing or ending an account. The
 * three login calls each settle on an account id, then go through `StartSession`, which refuses
 * banned accounts and replaces the token and session, and `LoginAnswer`, which builds the reply.
 * That order matters, because `StartSession` sets `context.accountId` and parts of the reply are
 * read through it. Handlers refuse by throwing `CallFailure`, and `AddAccountCalls` binds each one
 * to its path. The helpers outside the unnamed namespace give other code the same views of an
 * account.
 */
#include "engine/base/AsciiCase.h"
#include "game/player/profile/NicknameRules.h"
#include "server/backend/BackendContent.h"
#include "server/backend/BackendSettings.h"
#include "server/backend/Calls.h"
#include "server/backend/ServerClock.h"

#include <fmt/format.h>

namespace Backend {

namespace {

constexpr std::size_t PlatformDataLimit = 128;
// A longer reason is cut to this many bytes by `SelfBan`, not refused.
constexpr std::size_t BanReasonLimit = 512;

// Matches the exact upper-case names. Login and search allow GUEST; linking and unlinking do not,
// so a guest identity can be neither added to nor taken off an account through them.
std::string PlatformType(const CallContext& context, bool allowGuest)
{
    const auto type = context.String("platform_type", 16);
    if (type == "AOS" || type == "IOS" || (allowGuest && type == "GUEST"))
        return type;
    throw CallFailure(Codes::BadRequest, "unknown platform type");
}

// An empty id is refused because all callers sending one would otherwise share a single identity
// row per platform type.
std::string PlatformData(const CallContext& context)
{
    auto data = context.String("platform_data", PlatformDataLimit);
    if (data.empty())
        throw CallFailure(Codes::BadRequest, "platform data is empty");
    return data;
}

// Returns 0 when the identity is unknown or was unlinked, since only active rows count. Callers
// take 0 to mean that there is no account.
std::int64_t FindIdentity(Database& db, std::string_view type, std::string_view userId)
{
    return db
        .QueryInt("SELECT account_id FROM identities WHERE platform_type = ? AND platform_user_id = ? AND active = 1",
            { type, userId })
        .value_or(0);
}

// Expects that `FindIdentity` has just found no active row for this identity: the upsert below
// would otherwise take the identity away from the account holding it.
std::int64_t CreateAccount(CallContext& context, std::string_view type, std::string_view userId,
    std::string_view language, std::string_view systemCode)
{
    auto& db = context.Db();
    // The guest nickname is derived from this id, so it has to exist before the row is inserted.
    const auto gamerId = NewId();
    db.Execute("INSERT INTO accounts (gamer_id, nick_name, language, original_system_code, created_ms, updated_ms) "
               "VALUES (?, ?, ?, ?, ?, ?)",
        { gamerId, Morvane::Template::NicknameRules::GuestNickname(gamerId), language, systemCode, context.nowMs,
            context.nowMs });
    // Read before the identity is inserted, while the last inserted row is still the account's.
    const auto accountId = db.LastInsertId();
    // A platform identity that was once unlinked is taken over by the new account.
    db.Execute("INSERT INTO identities (platform_type, platform_user_id, account_id, reg_ms) VALUES (?, ?, ?, ?) "
               "ON CONFLICT (platform_type, platform_user_id) DO UPDATE SET account_id = excluded.account_id, "
               "active = 1, reg_ms = excluded.reg_ms, unreg_ms = 0",
        { type, userId, accountId, context.nowMs });
    return accountId;
}

// Throws for a banned account and sends its gamer id along with the refusal. An id with no row
// passes, so callers look the account up first.
void RefuseBanned(Database& db, std::int64_t accountId)
{
    std::string gamerId;
    bool banned = false;
    db.Query("SELECT gamer_id, is_banned FROM accounts WHERE id = ?", { accountId }, [&](const SqlRow& row) {
        gamerId = row.Text(0);
        banned = row.Int(1) != 0;
    });
    if (banned)
        throw CallFailure(Codes::Banned, "account banned", {}, Json { { "gamerId", gamerId } });
}

/// Issues a new access token; only its digest is kept.
std::string IssueToken(
    CallContext& context, std::int64_t accountId, std::string_view platformType, std::string_view platformId)
{
    // An account has one token digest, so writing a new one ends the previous token. The platform
    // pair stored with it is what `LoginAccountByToken` later reads back to carry on the same
    // identity.
    const auto token = NewSecret();
    context.Db().Execute("UPDATE accounts SET token_hash = ?, last_platform_type = ?, last_platform_id = ?, "
                         "updated_ms = ? WHERE id = ?",
        { HashSecret(token), platformType, platformId, context.nowMs, accountId });
    return token;
}

/// Logs in: a new token and a new session; older sessions of the account now answer the duplicate-login code.
std::string StartSession(
    CallContext& context, std::int64_t accountId, std::string_view platformType, std::string_view platformId)
{
    auto& db = context.Db();
    // Comes before any write here, so a refused login leaves the account's token and sessions as
    // they were.
    RefuseBanned(db, accountId);
    const auto token = IssueToken(context, accountId, platformType, platformId);
    const auto cookie = NewSecret();
    // Must be read before the update below overwrites it, or no login would ever count as a new
    // day.
    const auto lastLogin = db.QueryInt("SELECT last_login_ms FROM accounts WHERE id = ?", { accountId }).value_or(0);
    // Counts days with a login, not logins: the first ever adds 1, a second on the same server day
    // adds 0, and the next one on a later day adds 1 however many days lie between.
    const bool newDay = lastLogin == 0 || ServerClock::DayOf(lastLogin) != ServerClock::DayOf(context.nowMs);
    db.Execute("UPDATE accounts SET last_login_ms = ?, total_login_days = total_login_days + ?, last_device_model = ?, "
               "last_device_os = ? WHERE id = ?",
        { context.nowMs, std::int64_t(newDay), context.headers.modelNo, context.headers.modelOs, accountId });
    // Runs before the insert, since it marks every session of the account and would otherwise mark
    // the new one too.
    db.Execute("UPDATE sessions SET superseded = 1 WHERE account_id = ?", { accountId });
    // Only the cookie's digest is stored; the cookie itself leaves through `context.newCookie`.
    db.Execute("INSERT INTO sessions (cookie_hash, account_id, created_ms) VALUES (?, ?, ?)",
        { HashSecret(cookie), accountId, context.nowMs });
    // Stamps just the identity used for this login; other platforms linked to the account keep
    // their own last login.
    db.Execute("UPDATE identities SET last_login_ms = ? WHERE account_id = ? AND platform_type = ? AND "
               "platform_user_id = ?",
        { context.nowMs, accountId, platformType, platformId });
    context.newCookie = cookie;
    // The login calls are registered as open, so the account is set here for the code that
    // follows, such as `ProfileItemsOf`.
    context.accountId = accountId;
    return token;
}

/// How long a player has to buy a refunded product again before play is barred.
constexpr std::int64_t RefundRepurchaseDays = 7;

/// The refunded orders the player has not bought again, each with its deadline as a date.
Json RefundsOf(Database& db, std::int64_t accountId, std::int64_t)
{
    Json refunds = Json::array();
    db.Query("SELECT order_id, product_id, refund_ms FROM purchases WHERE account_id = ? AND refunded = 1 AND "
             "refund_seen = 0",
        { accountId }, [&](const SqlRow& row) {
            // `remainTime` is a moment, not a duration: a refund on 1 March at 10:00 gives 8 March
            // at 10:00.
            refunds.push_back({ { "refundOrderId", row.Text(0) }, { "refundProductId", row.Text(1) },
                { "refundDate", IsoOrEmpty(row.Int(2)) },
                { "remainTime", IsoOrEmpty(row.Int(2) + RefundRepurchaseDays * ServerClock::DayMs) } });
        });
    return refunds;
}

// Call it after `StartSession`: the user data then shows this login's date and day count, and the
// helpers that take only the context find the account in it.
Json LoginAnswer(CallContext& context, std::int64_t accountId, const std::string& token, bool isNew)
{
    // Goes before `HasUnreadMail` so that any mail added at this login already counts in the flag.
    DeliverContentMail(context);
    auto userData = UserDataOf(context, accountId);
    // `UserDataOf` leaves the token out, and the database holds only its digest, so the plain
    // token has to be passed in and added here.
    userData["access_token"] = token;
    Json answer = Json::object();
    answer["userData"] = std::move(userData);
    answer["linkAccountData"] = LinkAccountsOf(context.Db(), accountId);
    answer["isNewAccount"] = isNew;
    answer["hasUnreadMail"] = HasUnreadMail(context);
    answer["hasUnReceivedArkReward"] = false;
    answer["refundData"] = RefundsOf(context.Db(), accountId, context.nowMs);
    answer["elementPrefixAcquiredCounts"] = ElementPrefixCountsOf(context.Db(), accountId);
    answer["userProfileDataObject"] = ProfileItemsOf(context);
    return answer;
}

// One call serves both cases: an identity without an active link gets a new account, a known one
// logs in to the account it belongs to. The system code is stored only at creation, and an empty
// language leaves a known account's language alone.
Json CreateAccountOrLogin(CallContext& context)
{
    const auto type = PlatformType(context, true);
    const auto userId = PlatformData(context);
    const auto systemCode = context.String("originalSystemCode", 64);
    const auto language = context.String("language", 16);
    auto accountId = FindIdentity(context.Db(), type, userId);
    const bool isNew = accountId == 0;
    if (isNew)
        accountId = CreateAccount(context, type, userId, language, systemCode);
    else if (!language.empty())
        context.Db().Execute("UPDATE accounts SET language = ? WHERE id = ?", { language, accountId });
    const auto token = StartSession(context, accountId, type, userId);
    return LoginAnswer(context, accountId, token, isNew);
}

// Finds the account by the token's digest. A token is good for one login, because `StartSession`
// replaces it; the client has to keep the one in the reply for next time.
Json LoginAccountByToken(CallContext& context)
{
    const auto token = context.String("token", 128);
    const auto language = context.OptionalString("language", 16);
    auto& db = context.Db();
    // An empty token is turned away without being hashed or looked up.
    const auto accountId = token.empty()
        ? 0
        : db.QueryInt("SELECT id FROM accounts WHERE token_hash = ?", { HashSecret(token) }).value_or(0);
    if (accountId == 0)
        throw CallFailure(Codes::NoSession, "unknown or expired token");
    if (language && !language->empty())
        db.Execute("UPDATE accounts SET language = ? WHERE id = ?", { *language, accountId });
    // A token names no platform, so the pair from the last token issue is used again.
    // `StartSession` then writes the same pair back and stamps that identity's last login.
    std::string type, platformId;
    db.Query("SELECT last_platform_type, last_platform_id FROM accounts WHERE id = ?", { accountId },
        [&](const SqlRow& row) {
            type = row.Text(0);
            platformId = row.Text(1);
        });
    const auto newToken = StartSession(context, accountId, type, platformId);
    return LoginAnswer(context, accountId, newToken, false);
}

Json LoginByGamerId(CallContext& context)
{
    const auto gamerId = context.String("gamerId", 64);
    const auto accountId = context.Db().QueryInt("SELECT id FROM accounts WHERE gamer_id = ?", { gamerId }).value_or(0);
    if (accountId == 0)
        throw CallFailure(Codes::NotFound, "no such gamer");
    // No platform identity takes part here. The empty id matches no identity created by these
    // calls, as `PlatformData` refuses empty ones, so no identity's last login is stamped; the
    // pair is still stored on the account as its last platform.
    const auto token = StartSession(context, accountId, "GUEST", "");
    return LoginAnswer(context, accountId, token, false);
}

// Shows which account a platform identity leads to without logging in to it or changing anything.
// The account described may be a different one from the caller's.
Json SearchPlatformLoginData(CallContext& context)
{
    const auto type = PlatformType(context, true);
    const auto userId = PlatformData(context);
    auto& db = context.Db();
    const auto accountId = FindIdentity(db, type, userId);
    // Every field starts with a default, so an unknown identity gets the same shape of answer as a
    // known one.
    Json answer = { { "hasData", accountId != 0 }, { "nickName", "" }, { "userLevel", 0 }, { "lastSavedTime", "" },
        { "dia", 0 } };
    if (accountId == 0)
        return answer;
    answer["nickName"] = db.QueryText("SELECT nick_name FROM accounts WHERE id = ?", { accountId }).value_or("");
    const auto info = LoadDocument(db, accountId, "UserInfoModel");
    // A missing level reads as a null value and fails the integer test, so the answer keeps 0
    // instead of throwing on a saved document of another shape.
    if (info.is_object() && info.value("_level", Json()).is_number_integer())
        answer["userLevel"] = info["_level"].get<std::int64_t>();
    const auto currencies = LoadDocument(db, accountId, "UserCurrencyModel");
    if (currencies.is_array()) {
        for (const auto& entry : currencies) {
            // Entries of other currencies, or without an integer amount, are passed over. If
            // several match, the last one counts.
            if (entry.is_object() && entry.value("_currencyIndex", Json()) == context.state.content.DiaCurrencyIndex()
                && entry.value("_currencyAmount", Json()).is_number_integer())
                answer["dia"] = entry["_currencyAmount"].get<std::int64_t>();
        }
    }
    // Sent as ISO text: the account screens read it as a date.
    const auto saved = db.QueryInt("SELECT MAX(saved_ms) FROM documents WHERE account_id = ?", { accountId });
    // An account that has saved nothing yet gives an empty text.
    answer["lastSavedTime"] = IsoOrEmpty(saved.value_or(0));
    return answer;
}

// Example: an account linked to AOS id A and to an IOS id now links AOS id B. A's row goes
// inactive with its unlink time, B's row becomes active, and the IOS link stays. Linking A again
// leaves its row out of the first update, and the upsert only renews its link time.
Json LinkOtherPlatformAccount(CallContext& context)
{
    const auto type = PlatformType(context, false);
    const auto userId = PlatformData(context);
    auto& db = context.Db();
    // One account per platform kind: a new link of the same kind replaces the old one.
    db.Execute("UPDATE identities SET active = 0, unreg_ms = ? WHERE account_id = ? AND platform_type = ? AND "
               "platform_user_id <> ? AND active = 1",
        { context.nowMs, context.accountId, type, userId });
    // An identity held by another account moves here: the player chose to overwrite.
    db.Execute("INSERT INTO identities (platform_type, platform_user_id, account_id, reg_ms) VALUES (?, ?, ?, ?) "
               "ON CONFLICT (platform_type, platform_user_id) DO UPDATE SET account_id = excluded.account_id, "
               "active = 1, reg_ms = excluded.reg_ms, unreg_ms = 0",
        { type, userId, context.accountId, context.nowMs });
    // The new token is recorded under the newly linked platform and ends the old one, so the
    // client must take it from this reply. The session is not touched.
    const auto token = IssueToken(context, context.accountId, type, userId);
    // Linking alters no currency or items; the two empty members only complete the reply.
    return Json { { "linkAccountData", LinkAccountsOf(db, context.accountId) }, { "access_token", token },
        { "updatedUserCurrencyData", Json::object() }, { "changedItems", Json::array() } };
}

// The row is kept and merely marked inactive, so a later login or link with that identity can take
// it over. Matching on the caller's account id keeps a player from unlinking somebody else's
// identity, and a second unlink changes no row and is refused as not found.
Json UnlinkOtherPlatformAccount(CallContext& context)
{
    const auto type = PlatformType(context, false);
    const auto userId = PlatformData(context);
    auto& db = context.Db();
    if (db.Execute("UPDATE identities SET active = 0, unreg_ms = ? WHERE account_id = ? AND platform_type = ? AND "
                   "platform_user_id = ? AND active = 1",
            { context.nowMs, context.accountId, type, userId })
        == 0)
        throw CallFailure(Codes::NotFound, "no such link");
    return Json { { "linkAccountData", LinkAccountsOf(db, context.accountId) } };
}

Json WithdrawAccount(CallContext& context)
{
    // Documents, identities, sessions, mail, scores and bot scripts go with the account.
    context.Db().Execute("DELETE FROM accounts WHERE id = ?", { context.accountId });
    return Json::object();
}

Json UpdateNickName(CallContext& context)
{
    // The rules the game's nickname popup checks before it sends a name.
    const auto name = Morvane::Template::NicknameRules::Trim(context.String("nick_name", 128));
    if (Morvane::Template::NicknameRules::Refusal(name))
        throw CallFailure(Codes::BadRequest, "nickname length or characters not allowed");
    // A banned word counts anywhere inside the name, in any ASCII case: the word "bad" refuses
    // "xBaDx".
    const auto lowered = Engine::ToLowerAscii(name);
    for (const auto& word : context.state.content.BannedWords()) {
        // An empty word would be found in every name, so it is skipped along with entries that are
        // not texts.
        if (word.is_string() && !word.get<std::string>().empty()
            && lowered.find(Engine::ToLowerAscii(word.get<std::string>())) != std::string::npos)
            throw CallFailure(Codes::BannedWord, "nickname holds a banned word");
    }
    auto& db = context.Db();
    // The count goes up on each accepted call, even when the name is the same as before.
    db.Execute("UPDATE accounts SET nick_name = ?, nick_name_change_count = nick_name_change_count + 1, "
               "updated_ms = ? WHERE id = ?",
        { name, context.nowMs, context.accountId });
    const auto count
        = db.QueryInt("SELECT nick_name_change_count FROM accounts WHERE id = ?", { context.accountId }).value_or(0);
    return Json { { "userDataObject", { { "nick_name", name }, { "nick_name_change_count", count } } },
        { "updatedUserCurrencyData", Json::object() }, { "changedItems", Json::array() } };
}

Json UpdateLanguage(CallContext& context)
{
    const auto language = context.String("language", 16);
    // Refused here because setting the language is the whole point of the call; the login calls
    // take an empty one as "leave it as it is".
    if (language.empty())
        throw CallFailure(Codes::BadRequest, "language is empty");
    context.Db().Execute("UPDATE accounts SET language = ?, updated_ms = ? WHERE id = ?",
        { language, context.nowMs, context.accountId });
    return Json { { "userDataObject", { { "language", language } } } };
}

// Bans the caller's own account. `StartSession` reads the flag through `RefuseBanned`, so the next
// login is refused; this call itself ends no session.
Json SelfBan(CallContext& context)
{
    auto reason = context.String("reason", 8192);
    // The minimum keeps a short reason from being padded with zero bytes up to the limit.
    reason.resize(std::min(reason.size(), BanReasonLimit));
    context.Db().Execute("UPDATE accounts SET is_banned = 1, banned_reason = ?, updated_ms = ? WHERE id = ?",
        { reason, context.nowMs, context.accountId });
    return Json::object();
}

// With 1.2 required and 1.4 the latest, a 1.3 client is offered the update but not forced, while a
// 1.1 client gets both flags.
Json SessionCheck(CallContext& context)
{
    const auto& settings = context.state.settings;
    const auto& version = context.headers.appVersion;
    return Json { { "isRequiredUpdate", CompareVersions(version, settings.requiredVersion) < 0 },
        { "existsOptionUpdate", CompareVersions(version, settings.latestVersion) < 0 },
        { "version", settings.latestVersion } };
}

} // namespace

// Reads columns by position, so the numbers below must follow the order of the SELECT list; a new
// column belongs at its end. An account that does not exist gives an empty object.
Json UserDataOf(CallContext& context, std::int64_t accountId)
{
    Json user = Json::object();
    context.Db().Query(
        "SELECT is_admin, id, gamer_id, nick_name, nick_name_change_count, language, country_code, is_banned, "
        "skip_ads, enable_speed_play, vip_expired_ms, vvip_expired_ms, last_login_ms, total_login_days, created_ms, "
        "updated_ms, last_platform_type, last_platform_id, banned_reason FROM accounts WHERE id = ?",
        { accountId }, [&](const SqlRow& row) {
            user["is_admin"] = row.Int(0) != 0;
            // Not a stored column: it is true for every account that still has a row.
            user["is_active"] = true;
            user["account_idx"] = row.Int(1);
            user["gamerId"] = row.Text(2);
            user["nick_name"] = row.Text(3);
            user["nick_name_change_count"] = row.Int(4);
            user["language"] = row.Text(5);
            user["countryCode"] = row.Text(6);
            user["is_banned"] = row.Int(7) != 0;
            user["banned_reason"] = row.Text(18);
            user["skip_ads"] = row.Int(8) != 0;
            user["enable_speed_play"] = row.Int(9) != 0;
            // These times are stored in milliseconds, with 0 for unset, which the client receives
            // as an empty text.
            user["vip_expired_date"] = IsoOrEmpty(row.Int(10));
            user["vvip_expired_date"] = IsoOrEmpty(row.Int(11));
            user["last_login_date"] = IsoOrEmpty(row.Int(12));
            user["total_login_days"] = row.Int(13);
            user["createdAt"] = IsoOrEmpty(row.Int(14));
            user["updatedAt"] = IsoOrEmpty(row.Int(15));
            user["last_login_platform_type"] = row.Text(16);
            user["last_login_platform_id"] = row.Text(17);
        });
    return user;
}

// Lists active links only, oldest first, with the platform type settling equal times. An account
// without links gives an empty array.
Json LinkAccountsOf(Database& database, std::int64_t accountId)
{
    Json links = Json::array();
    database.Query("SELECT platform_user_id, platform_type, email, reg_ms, unreg_ms, last_login_ms FROM identities "
                   "WHERE account_id = ? AND active = 1 ORDER BY reg_ms, platform_type",
        { accountId }, [&](const SqlRow& row) {
            links.push_back({ { "platform_user_id", row.Text(0) }, { "platform_type", row.Text(1) },
                { "platform_user_email", row.Text(2) }, { "active", true }, { "reg_date", IsoOrEmpty(row.Int(3)) },
                { "un_reg_date", IsoOrEmpty(row.Int(4)) }, { "last_login_date", IsoOrEmpty(row.Int(5)) } });
        });
    // The gamer id belongs to the account, not to a link, so it is fetched once and then copied
    // into every entry.
    const auto gamerId = database.QueryText("SELECT gamer_id FROM accounts WHERE id = ?", { accountId }).value_or("");
    for (auto& link : links)
        link["gamerId"] = gamerId;
    return links;
}

// Takes the account from the context, so during a login it works only once `StartSession` has set
// it.
Json ProfileItemsOf(CallContext& context)
{
    // Expired items stay listed: the client drops an owned server item only when the server stops listing it.
    Json items = Json::array();
    context.Db().Query("SELECT profile_id, expired_ms FROM profile_grants WHERE account_id = ? ORDER BY profile_id",
        { context.accountId }, [&](const SqlRow& row) {
            items.push_back({ { "profile_id", row.Int(0) }, { "expired_time", IsoOrEmpty(row.Int(1)) } });
        });
    return items;
}

// An element without a row is left out, not listed as zero.
Json ElementPrefixCountsOf(Database& database, std::int64_t accountId)
{
    Json counts = Json::array();
    database.Query("SELECT element, count FROM first_ranks WHERE account_id = ? ORDER BY element", { accountId },
        [&](const SqlRow& row) { counts.push_back({ { "element", row.Text(0) }, { "count", row.Int(1) } }); });
    return counts;
}

// The values read are dropped; the call matters only for what `context.Int` does when a field is
// not acceptable.
void RequireLooks(const CallContext& context)
{
    for (const auto* key : LookKeys)
        context.Int(key);
}

// Writes every look key, with 0 for one that is missing or when `from` is not an object, so a
// reader of `to` finds the full set. Values that are present are copied without a type check.
void CopyLooks(const Json& from, Json& to)
{
    for (const auto* key : LookKeys)
        to[key] = from.is_object() && from.contains(key) ? from[key] : Json(0);
}

void StoreRankingCard(CallContext& context)
{
    // Built from the look keys alone, so nothing else in the request body reaches the stored card.
    // The new card replaces the old one whole.
    Json card = Json::object();
    CopyLooks(context.body, card);
    context.Db().Execute("UPDATE accounts SET profile_json = ? WHERE id = ?", { card.dump(), context.accountId });
}

// Compares part by part as numbers, so 1.10 is above 1.9. A part that is absent counts as 0, which
// makes 1.2 equal to 1.2.0. Returns -1, 0 or 1.
int CompareVersions(std::string_view a, std::string_view b)
{
    const auto next = [](std::string_view& text) {
        std::int64_t number = 0;
        std::size_t i = 0;
        // Stops taking digits once the number reaches a billion, so it stays below ten billion and
        // cannot overflow; the loop after it skips the digits that remain.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && number < 1'000'000'000)
            number = number * 10 + (text[i++] - '0');
        // Whatever follows the digits in a part is ignored: 1.2b.3 reads as 1, 2, 3.
        while (i < text.size() && text[i] != '.')
            ++i;
        // Drops the part together with its dot. The last part has no dot, hence the minimum; each
        // round shortens a text that is not empty, so the loop below ends.
        text.remove_prefix(std::min(text.size(), i + 1));
        return number;
    };
    while (!a.empty() || !b.empty()) {
        const auto x = next(a), y = next(b);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

// Without the test for 0, an unset time would be sent as a date in 1970.
std::string IsoOrEmpty(std::int64_t unixMs)
{
    return unixMs == 0 ? std::string() : ServerClock::ToIso(unixMs);
}

// The calls marked `Open` are the ones that start a session. Handlers marked `Session` that use
// `context.accountId` do not check it themselves, so moving one to `Open` would let it run with no
// account set.
void AddAccountCalls(CallTable& table)
{
    using enum CallMode;
    using enum CallAccess;
    table.Add("/v1/account/createAccountOrLogin", Sealed, Open, CreateAccountOrLogin);
    table.Add("/v1/account/loginAccountByToken", Sealed, Open, LoginAccountByToken);
    table.Add("/v1/account/loginByGamerId", Sealed, Open, LoginByGamerId, true);
    table.Add("/v1/account/searchPlatformLoginData", Sealed, Session, SearchPlatformLoginData);
    table.Add("/v1/account/linkOtherPlatformAccount", Sealed, Session, LinkOtherPlatformAccount);
    table.Add("/v1/account/unlinkOtherPlatformAccount", Sealed, Session, UnlinkOtherPlatformAccount);
    table.Add("/v1/account/withdrawAccount", Sealed, Session, WithdrawAccount);
    table.Add("/v1/account/updateNickName", Sealed, Session, UpdateNickName);
    table.Add("/v1/account/updateLanguage", Sealed, Session, UpdateLanguage);
    table.Add("/v1/account/selfBan", Sealed, Session, SelfBan);
    table.Add("/v1/account/sessionCheck", Plain, Session, SessionCheck);
}

} // namespace Backend
