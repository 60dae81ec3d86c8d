/*
 * Copies backend account data into typed fields and tells subscribers what arrived. A login answer
 * is first reshaped into one account object and then takes the same path as any other account
 * update, where each member is looked up, converted and stored on its own. The token, gamer id and
 * language are also written to encrypted device storage as they arrive. Language lookup reads that
 * storage when the account has not named a language yet.
 */
#include "game/backend/account/ServerInfo.h"

#include "engine/base/AsciiCase.h"
#include "game/backend/ServerUtil.h"
#include "game/core/Crypto.h"
#include "game/core/PlatformUtil.h"

#include <algorithm>
#include <cctype>

namespace Morvane::Template {
namespace ServerInfoWire {

/// One element of "linkAccountData" as it travels.
struct LinkAccountWire {
    // The platform travels as text, so links are read into this type first and SetUserData turns
    // the text into the enum of LinkAccountSchema.
    std::string platform_type;
    std::string platform_user_id;
    std::string platform_user_email;
    FIELDS(LinkAccountWire, platform_type, platform_user_id, platform_user_email)
};

/// One element of "daily_data".
struct DailyCountWire {
    std::string key;
    int count = 0;
    FIELDS(DailyCountWire, key, count)
};

} // namespace ServerInfoWire

namespace {

using Engine::JsonValue;
using Util::ServerUtil;

/// The member when it is there and holds something.
std::optional<JsonValue> Present(const JsonValue& data, std::string_view member)
{
    // A missing member and an empty one give the same result here, which is what lets a partial
    // answer leave the other fields untouched.
    auto value = ServerUtil::GetGSData(data, member);
    if (ServerUtil::IsNullOrEmpty(value))
        return std::nullopt;
    return value;
}

/// The member converted to the field's type; an error when it does not convert.
template <typename Field> bool Apply(const JsonValue& data, std::string_view member, Field& field)
{
    // False means there was nothing to apply, not that the value was false. Callers use the result
    // to decide whether to raise an event or save.
    const auto value = Present(data, member);
    if (!value)
        return false;
    // Converting into a local first means that a conversion that throws leaves `field` with its
    // old value.
    Field converted {};
    value->To(converted);
    field = std::move(converted);
    return true;
}

void Remember(std::string_view key, const std::string& value)
{
    // Saved at once, so the value does not depend on a later save elsewhere.
    Crypto::SetString(key, value);
    Crypto::Save();
}

} // namespace

void ServerInfo::SetLanguage(std::string language)
{
    _language = std::move(language);
    // Raised after the store, so handlers read the new value, and without comparing, so setting
    // the same language again raises it too. The other setters follow the same pattern.
    OnChangedLanguage.Raise();
}

void ServerInfo::SetLastLoginPlatformId(std::string id)
{
    _lastLoginPlatformId = std::move(id);
    OnChangeLoginPlatform.Raise();
}

void ServerInfo::SetSkipAds(bool skipAds)
{
    _skipAds = skipAds;
    OnChangedSkipAds.Raise();
}

void ServerInfo::SetNickName(std::string nickName)
{
    _nickName = std::move(nickName);
    OnChangedNickName.Raise();
}

void ServerInfo::SetLoginData(const JsonValue& loginData)
{
    if (!loginData.IsObject())
        return;
    auto userData = loginData.Member("userData");
    // With an empty object in place of a missing "userData", the link list beside it can still be
    // applied.
    if (!userData.IsObject())
        userData = JsonValue::Object();
    // The list beside "userData" replaces one of the same name inside it.
    if (loginData.Contains("linkAccountData"))
        userData.Set("linkAccountData", loginData.Member("linkAccountData"));
    // Runs before "isNewAccount" is read, so handlers of OnUpdateUserData still see the earlier
    // IsNewAccount.
    SetUserData(userData);
    if (const auto isNew = ServerUtil::GetGSData(loginData, "isNewAccount"); isNew && !isNew->IsNull())
        isNew->To(IsNewAccount);
}

void ServerInfo::SetUserData(const JsonValue& data)
{
    if (Apply(data, "access_token", AccessToken))
        Remember("LAST_LOGIN_TOKEN", AccessToken);
    Apply(data, "is_admin", IsAdmin);
    if (Apply(data, "gamerId", GamerId))
        Remember("LAST_LOGIN_GAMER_ID", GamerId);
    Apply(data, "invited_user_count", InvitedUserCount);
    // The local receives the value so that the store goes through SetSkipAds and its event;
    // writing _skipAds directly would leave subscribers uninformed. The platform id and nickname
    // below are handled the same way.
    if (bool skipAds = false; Apply(data, "skip_ads", skipAds))
        SetSkipAds(skipAds);
    Apply(data, "forceServerDataUpdateKey", ForceServerDataUpdateKey);
    // A type that does not parse becomes UNKNOWN, while a missing one keeps the current value,
    // which starts as GUEST.
    if (std::string type; Apply(data, "last_login_platform_type", type))
        LastLoginPlatformType = ParseAccountPlatformType(type, false).value_or(EAccountPlatformType::UNKNOWN);
    if (std::string id; Apply(data, "last_login_platform_id", id))
        SetLastLoginPlatformId(std::move(id));
    if (std::vector<ServerInfoWire::LinkAccountWire> links; Apply(data, "linkAccountData", links)) {
        // The new list replaces the old one whole, so a link absent from it is gone. Clearing
        // happens after the conversion has succeeded, so a malformed list leaves the old links in
        // place.
        LinkAccountSchemaDatas.clear();
        for (auto& link : links) {
            const auto type = ParseAccountPlatformType(link.platform_type, true);
            // An entry whose platform does not parse is dropped; the rest of the list and the
            // event are unaffected.
            if (type)
                LinkAccountSchemaDatas.push_back(
                    { *type, std::move(link.platform_user_id), std::move(link.platform_user_email) });
        }
        OnChangedPlatformLink.Raise();
    }
    if (Apply(data, "registered_server_command", ServerCommandSchemas))
        OnChangedServerCommandData.Raise();
    if (Apply(data, "invite_reward_data", InviteRewardSchemas))
        OnChangedInviteRewardData.Raise();
    if (std::string language; Apply(data, "language", language)) {
        // Passed as a copy because Remember still needs the text. Handlers run before the device
        // copy is written, yet GetSystemLanguageCultureCode already gives them the new language,
        // since it looks at _language first.
        SetLanguage(language);
        Remember("lang", language);
    }
    Apply(data, "game_agreement", GameAgreement);
    Apply(data, "game_privacy_policy", GamePrivacyPolicy);
    Apply(data, "agree_weekly_push", AgreeWeeklyPush);
    Apply(data, "agree_night_push", AgreeNightPush);
    Apply(data, "game_message_push_status", AgreeGameMessagePush);
    Apply(data, "game_notification_status", NotificationStatus);
    Apply(data, "prologue_complete", CompletePrologue);
    Apply(data, "pay_benefit_data", PayBenefitData);
    if (std::vector<ServerInfoWire::DailyCountWire> counts; Apply(data, "daily_data", counts)) {
        // Entries with other keys are ignored, and a counter without an entry keeps its value. For
        // repeated keys the last one wins: "PurchaseGold" 2 followed by "purchasegold" 3 leaves 3.
        for (const auto& entry : counts) {
            if (Engine::EqualsIgnoringCase(entry.key, "PurchaseGold"))
                TodayPurchaseGoldCount = entry.count;
            else if (Engine::EqualsIgnoringCase(entry.key, "PurchaseHeart"))
                TodayPurchaseHeartCount = entry.count;
        }
    }
    if (std::string nickName; Apply(data, "nick_name", nickName))
        SetNickName(std::move(nickName));
    Apply(data, "nick_name_change_count", NickNameChangeCount);
    Apply(data, "is_active", IsActive);
    Apply(data, "is_banned", IsBanned);
    Apply(data, "banned_reason", BannedReason);
    Apply(data, "banned_expired_date", BannedExpiredDate);
    Apply(data, "account_idx", AccountIdx);
    Apply(data, "total_login_days", TotalLoginDays);
    Apply(data, "access_token_expired_date", AccessTokenExpiredDate);
    Apply(data, "last_login_date", LastLoginDate);
    Apply(data, "last_session_id", LastSessionId);
    Apply(data, "countryCode", CountryCode);
    Apply(data, "originalCountryCode", OriginalCountryCode);
    Apply(data, "last_device_platform", LastDevicePlatform);
    Apply(data, "last_device_os", LastDeviceOs);
    Apply(data, "last_device_model_no", LastDeviceModelNo);
    Apply(data, "enable_speed_play", EnableSpeedPlay);
    Apply(data, "vip_expired_date", VipExpiredDate);
    Apply(data, "vvip_expired_date", VvipExpiredDate);
    Apply(data, "received_1st_platform_link_reward", Received1stPlatformLinkReward);
    Apply(data, "claimed_daily_like_reward", ClaimedDailyLikeReward);
    Apply(data, "next_daily_clear_time", NextDailyClearTime);
    Apply(data, "next_weekly_clear_time", NextWeeklyClearTime);
    Apply(data, "stage_ranking_group_num", StageRankingGroupNum);
    Apply(data, "infinity_ranking_group_num", InfinityRankingGroupNum);
    Apply(data, "ark_ranking_group_num", ArkRankingGroupNum);
    Apply(data, "comment", Comment);
    Apply(data, "memo", Memo);
    Apply(data, "createdAt", CreatedAt);
    Apply(data, "updatedAt", UpdatedAt);
    Apply(data, "fcm_token", FcmTokens);
    Apply(data, "daily_ranking_like_gamer_id", DailyRankingLikeGamerIds);
    // Raised even if no member applied, but not reached when a conversion above throws.
    OnUpdateUserData.Raise();
}

void ServerInfo::SetBanIdentity(const JsonValue& banData)
{
    // Takes the id alone and raises no event; an absent or empty id keeps the current one and its
    // remembered copy.
    if (const auto gamerId = ServerUtil::GetString(banData, "gamerId"); gamerId && !gamerId->empty()) {
        GamerId = *gamerId;
        Remember("LAST_LOGIN_GAMER_ID", GamerId);
    }
}

bool ServerInfo::HasPlatformLink() const
{
    // Links of other platform types do not count here: a list holding just those gives false.
    return HasPlatformLink(EAccountPlatformType::AOS) || HasPlatformLink(EAccountPlatformType::iOS);
}

bool ServerInfo::HasPlatformLink(EAccountPlatformType platformType) const
{
    return std::any_of(LinkAccountSchemaDatas.begin(), LinkAccountSchemaDatas.end(),
        [&](const LinkAccountSchema& link) { return link.platform_type == platformType; });
}

std::string ServerInfo::GetSystemLanguageCultureCode() const
{
    // Empty text counts as blank, since all_of is true for an empty range. The unsigned char
    // parameter matters: std::isspace has undefined behaviour for negative values, which bytes of
    // non-ASCII text can be where char is signed.
    const auto blank = [](const std::string& text) {
        return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
    };
    if (!blank(_language))
        return _language;
    // Serves the time before an account answer names a language, including after ServerMy::Init,
    // which starts with an empty _language.
    if (auto remembered = Crypto::GetString("lang"); !blank(remembered))
        return remembered;
    return Util::PlatformUtil::GetSystemLanguageCultureCode();
}

std::string ServerInfo::GetLanguageCodeForEffect() const
{
    auto code = GetSystemLanguageCultureCode();
    // The match is exact: "zh-TW" gives "zh", while "ko-KR" comes back whole.
    return code == "zh-CN" || code == "zh-TW" ? "zh" : code;
}

} // namespace Morvane::Template
