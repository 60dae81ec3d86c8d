#include "server/backend/BackendContent.h"
#include "server/backend/Calls.h"
#include "server/backend/ServerClock.h"

#include <fmt/format.h>

namespace Backend {

namespace {

constexpr std::size_t MailIdLimit = 64;
constexpr std::size_t MailsPerRequest = 200;
constexpr std::int64_t DefaultMailDays = 30;
constexpr std::string_view CouponRefusedKey = "toast_coupon_invalid";

std::int64_t TimeOf(const Json& item, std::string_view key, std::int64_t fallback)
{
    const auto found = item.find(key);
    if (found == item.end() || !found->is_string())
        return fallback;
    return ServerClock::ParseIso(found->get<std::string>()).value_or(fallback);
}

std::string TextOf(const Json& item, std::string_view key)
{
    const auto found = item.find(key);
    return found != item.end() && found->is_string() ? found->get<std::string>() : std::string();
}

/// A text of the content file in the account's language: a plain text, or an object of texts by language code
/// ("en", "ko") where English stands in for a missing language.
std::string LocalizedTextOf(const Json& item, std::string_view key, const std::string& language)
{
    const auto found = item.find(key);
    if (found == item.end())
        return {};
    if (found->is_string())
        return found->get<std::string>();
    if (!found->is_object())
        return {};
    const auto code = language.substr(0, language.find('-'));
    for (const auto& candidate : { code, std::string("en") }) {
        const auto text = found->find(candidate);
        if (text != found->end() && text->is_string())
            return text->get<std::string>();
    }
    return {};
}

/// Reward items in the answer form; anything malformed in the content file is left out.
Json RewardsOf(const Json& list)
{
    Json rewards = Json::array();
    if (!list.is_array())
        return rewards;
    for (const auto& item : list) {
        if (item.is_object() && item.value("item_id", Json()).is_number_integer()
            && item.value("item_count", Json()).is_number_integer())
            rewards.push_back({ { "item_id", item["item_id"] }, { "item_count", item["item_count"] } });
    }
    return rewards;
}

const char* MailColumns = "uuid, title, content, rewards_json, start_ms, expire_ms, received, is_read, received_ms, "
                          "deleted, from_iap, order_id, min_level, max_level, force_order";

Json MailOf(const SqlRow& row, const std::string& gamerId)
{
    return Json { { "gamerId", gamerId }, { "mail_uuid", row.Text(0) }, { "post_title", row.Text(1) },
        { "post_content", row.Text(2) }, { "reward_items", Json::parse(row.Text(3), nullptr, false) },
        { "start_time", IsoOrEmpty(row.Int(4)) }, { "expired_time", IsoOrEmpty(row.Int(5)) },
        { "received", row.Int(6) != 0 }, { "can_ad_double_reward", false }, { "is_read", row.Int(7) != 0 },
        { "received_time", IsoOrEmpty(row.Int(8)) }, { "deleted", row.Int(9) != 0 }, { "from_iap", row.Int(10) != 0 },
        { "iap_gpa_order_id", row.Text(11) }, { "can_receive_start_level", row.Int(12) },
        { "can_receive_end_level", row.Int(13) }, { "force_order", row.Int(14) } };
}

std::string GamerIdOf(CallContext& context)
{
    return context.Db().QueryText("SELECT gamer_id FROM accounts WHERE id = ?", { context.accountId }).value_or("");
}

/// The account's mailbox: mail that has started, has not expired and was not deleted.
Json Mailbox(CallContext& context)
{
    const auto gamerId = GamerIdOf(context);
    Json mails = Json::array();
    context.Db().Query(fmt::format("SELECT {} FROM mails WHERE account_id = ? AND deleted = 0 AND start_ms <= ? AND "
                                   "(expire_ms = 0 OR expire_ms > ?) ORDER BY force_order DESC, start_ms DESC, uuid",
                           MailColumns),
        { context.accountId, context.nowMs, context.nowMs },
        [&](const SqlRow& row) { mails.push_back(MailOf(row, gamerId)); });
    return mails;
}

std::int64_t PlayerLevel(CallContext& context)
{
    const auto info = LoadDocument(context.Db(), context.accountId, "UserInfoModel");
    return info.is_object() && info.value("_level", Json()).is_number_integer() ? info["_level"].get<std::int64_t>()
                                                                                : 1;
}

/// Marks one mail received and returns its rewards; refuses mail that is not the caller's, not open, or paid.
Json ReceiveOne(CallContext& context, const std::string& uuid, bool skipReceived)
{
    Json mail = nullptr;
    context.Db().Query(fmt::format("SELECT {} FROM mails WHERE uuid = ? AND account_id = ? AND deleted = 0 AND "
                                   "start_ms <= ? AND (expire_ms = 0 OR expire_ms > ?)",
                           MailColumns),
        { uuid, context.accountId, context.nowMs, context.nowMs },
        [&](const SqlRow& row) { mail = MailOf(row, std::string()); });
    if (mail.is_null())
        throw CallFailure(Codes::NotFound, "no such mail");
    if (mail["received"].get<bool>()) {
        if (skipReceived)
            return Json::array();
        throw CallFailure(Codes::Conflict, "mail already received");
    }
    const auto level = PlayerLevel(context);
    const auto minLevel = mail["can_receive_start_level"].get<std::int64_t>();
    const auto maxLevel = mail["can_receive_end_level"].get<std::int64_t>();
    if ((minLevel > 0 && level < minLevel) || (maxLevel > 0 && level > maxLevel)) {
        if (skipReceived)
            return Json::array();
        throw CallFailure(Codes::Forbidden, "mail not receivable at this level");
    }
    context.Db().Execute(
        "UPDATE mails SET received = 1, is_read = 1, received_ms = ? WHERE uuid = ?", { context.nowMs, uuid });
    return mail["reward_items"].is_array() ? mail["reward_items"] : Json::array();
}

std::vector<std::string> MailIds(const CallContext& context)
{
    std::vector<std::string> ids;
    for (const auto& id : context.Array("mail_uuid_list", MailsPerRequest)) {
        if (!id.is_string() || id.get_ref<const std::string&>().size() > MailIdLimit)
            throw CallFailure(Codes::BadRequest, "mail_uuid_list must hold mail ids");
        ids.push_back(id.get<std::string>());
    }
    return ids;
}

Json Find(CallContext& context)
{
    DeliverContentMail(context);
    return Json { { "userMailData", Mailbox(context) } };
}

Json HasUnread(CallContext& context)
{
    DeliverContentMail(context);
    return Json { { "hasUnreadMail", HasUnreadMail(context) } };
}

Json Read(CallContext& context)
{
    const auto uuid = context.String("mail_uuid", MailIdLimit);
    if (context.Db().Execute("UPDATE mails SET is_read = 1 WHERE uuid = ? AND account_id = ? AND deleted = 0",
            { uuid, context.accountId })
        == 0)
        throw CallFailure(Codes::NotFound, "no such mail");
    Json mail;
    const auto gamerId = GamerIdOf(context);
    context.Db().Query(fmt::format("SELECT {} FROM mails WHERE uuid = ?", MailColumns), { uuid },
        [&](const SqlRow& row) { mail = MailOf(row, gamerId); });
    return mail;
}

Json Receive(CallContext& context)
{
    const auto rewards = ReceiveOne(context, context.String("mail_uuid", MailIdLimit), false);
    return Json { { "userMailData", Mailbox(context) }, { "updatedUserCurrencyData", Json::object() },
        { "changedItems", rewards } };
}

Json ReceiveAll(CallContext& context)
{
    Json rewards = Json::array();
    for (const auto& uuid : MailIds(context)) {
        for (const auto& item : ReceiveOne(context, uuid, true))
            rewards.push_back(item);
    }
    return Json { { "userMailData", Mailbox(context) }, { "updatedUserCurrencyData", Json::object() },
        { "changedItems", rewards },
        { "elementPrefixAcquiredCounts", ElementPrefixCountsOf(context.Db(), context.accountId) } };
}

void DeleteOne(CallContext& context, const std::string& uuid)
{
    if (context.Db().Execute("UPDATE mails SET deleted = 1 WHERE uuid = ? AND account_id = ? AND deleted = 0",
            { uuid, context.accountId })
        == 0)
        throw CallFailure(Codes::NotFound, "no such mail");
}

Json Delete(CallContext& context)
{
    DeleteOne(context, context.String("mail_uuid", MailIdLimit));
    return Json { { "userMailData", Mailbox(context) } };
}

Json DeleteAll(CallContext& context)
{
    for (const auto& uuid : MailIds(context))
        DeleteOne(context, uuid);
    return Json { { "userMailData", Mailbox(context) } };
}

bool NoticeApplies(const Json& notice, const CallContext& context)
{
    if (!notice.is_object())
        return false;
    const auto start = TimeOf(notice, "start_date", INT64_MIN);
    const auto end = TimeOf(notice, "end_date", INT64_MAX);
    if (context.nowMs < start || context.nowMs > end)
        return false;
    const auto platform = TextOf(notice, "platform");
    if (!platform.empty() && platform != "ALL" && platform != context.headers.platform)
        return false;
    const auto minVersion = TextOf(notice, "min_version");
    const auto maxVersion = TextOf(notice, "max_version");
    if (!minVersion.empty() && CompareVersions(context.headers.appVersion, minVersion) < 0)
        return false;
    return maxVersion.empty() || CompareVersions(context.headers.appVersion, maxVersion) <= 0;
}

Json NoticeList(CallContext& context)
{
    const auto type = context.OptionalString("type", 32);
    const auto language
        = context.Db().QueryText("SELECT language FROM accounts WHERE id = ?", { context.accountId }).value_or("en");
    Json notices = Json::array(), alerts = Json::array();
    for (const auto& notice : context.state.content.Notices()) {
        if (!NoticeApplies(notice, context))
            continue;
        auto shown = notice;
        for (const auto* key : { "title", "content" })
            shown[key] = LocalizedTextOf(notice, key, language);
        // An image of the backend's own is named by its path; the client needs the whole address.
        if (const auto image = TextOf(notice, "image_url"); image.starts_with("/"))
            shown["image_url"] = context.state.url + image;
        if (!shown.contains("createdAt"))
            shown["createdAt"] = TextOf(notice, "start_date");
        (TextOf(notice, "notice_type") == "alert" ? alerts : notices).push_back(std::move(shown));
    }
    // An alert fetch answers alerts only: a partial "notices" list would replace the player's notice list.
    if (type && *type == "alert")
        return Json { { "alerts", alerts } };
    return Json { { "notices", notices }, { "alerts", alerts } };
}

Json UseCoupon(CallContext& context)
{
    const auto code = context.String("coupon_number", 64);
    const Json* coupon = nullptr;
    for (const auto& candidate : context.state.content.Coupons()) {
        if (candidate.is_object() && TextOf(candidate, "code") == code && !code.empty())
            coupon = &candidate;
    }
    const auto refuse = [](std::string message) {
        return CallFailure(Codes::NotFound, std::move(message), std::string(CouponRefusedKey));
    };
    if (!coupon)
        throw refuse("no such coupon");
    if (context.nowMs < TimeOf(*coupon, "start", INT64_MIN) || context.nowMs > TimeOf(*coupon, "end", INT64_MAX))
        throw refuse("coupon not valid now");
    const auto rewards = RewardsOf(coupon->value("rewards", Json::array()));
    if (rewards.empty())
        throw refuse("coupon gives nothing");
    auto& db = context.Db();
    const auto maxUses = coupon->value("maxUses", std::int64_t(0));
    if (maxUses > 0 && db.QueryInt("SELECT COUNT(*) FROM coupon_uses WHERE code = ?", { code }).value_or(0) >= maxUses)
        throw refuse("coupon used up");
    if (db.Execute("INSERT INTO coupon_uses (code, account_id, used_ms) VALUES (?, ?, ?) ON CONFLICT DO NOTHING",
            { code, context.accountId, context.nowMs })
        == 0)
        throw CallFailure(Codes::Conflict, "coupon already used", std::string(CouponRefusedKey));
    return Json { { "success", true }, { "updatedUserCurrencyData", Json::object() }, { "changedItems", rewards } };
}

} // namespace

void DeliverContentMail(CallContext& context)
{
    FinalizeEndedSeasons(context);
    const auto language
        = context.Db().QueryText("SELECT language FROM accounts WHERE id = ?", { context.accountId }).value_or("en");
    for (const auto& mail : context.state.content.Mails()) {
        const auto id = mail.is_object() ? TextOf(mail, "id") : std::string();
        if (id.empty())
            continue;
        if (context.nowMs < TimeOf(mail, "start", INT64_MIN) || context.nowMs > TimeOf(mail, "end", INT64_MAX))
            continue;
        const auto days = mail.value("validDays", DefaultMailDays);
        context.Db().Execute(
            "INSERT INTO mails (uuid, account_id, source, title, content, rewards_json, start_ms, expire_ms, "
            "min_level, max_level, force_order) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING",
            { NewId(), context.accountId, "content:" + id, LocalizedTextOf(mail, "title", language),
                LocalizedTextOf(mail, "content", language), RewardsOf(mail.value("rewards", Json::array())).dump(),
                context.nowMs, days > 0 ? context.nowMs + days * ServerClock::DayMs : 0,
                mail.value("minLevel", std::int64_t(0)), mail.value("maxLevel", std::int64_t(0)),
                mail.value("forceOrder", std::int64_t(0)) });
    }
}

bool HasUnreadMail(CallContext& context)
{
    return context.Db()
               .QueryInt("SELECT COUNT(*) FROM mails WHERE account_id = ? AND deleted = 0 AND received = 0 AND "
                         "start_ms <= ? AND (expire_ms = 0 OR expire_ms > ?)",
                   { context.accountId, context.nowMs, context.nowMs })
               .value_or(0)
        > 0;
}

/// Sends a mail from the backend itself (rank rewards, purchases). `source` makes it once only per account.
void SendMail(Database& database, std::int64_t accountId, std::string_view source, std::string_view title,
    std::string_view content, const Json& rewards, std::int64_t nowMs)
{
    database.Execute("INSERT INTO mails (uuid, account_id, source, title, content, rewards_json, start_ms, expire_ms) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING",
        { NewId(), accountId, source, title, content, rewards.dump(), nowMs,
            nowMs + DefaultMailDays * ServerClock::DayMs });
}

void AddMailCalls(CallTable& table)
{
    using enum CallMode;
    using enum CallAccess;
    table.Add("/v1/post/hasUnreadMail", Sealed, Session, HasUnread);
    table.Add("/v1/post/find", Sealed, Session, Find);
    table.Add("/v1/post/read", Sealed, Session, Read);
    table.Add("/v1/post/receive", Sealed, Session, Receive);
    table.Add("/v1/post/receiveAll", Sealed, Session, ReceiveAll);
    table.Add("/v1/post/delete", Sealed, Session, Delete);
    table.Add("/v1/post/deleteAll", Sealed, Session, DeleteAll);
    table.Add("/v1/notice/list", Sealed, Session, NoticeList);
    table.Add("/v1/coupon/useCoupon", Sealed, Session, UseCoupon);
}

} // namespace Backend
