#pragma once

#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/reflect/JsonValue.h"
#include "game/backend/account/EAccountPlatformType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Morvane::Template {

/// A platform account linked to the game account.
struct LinkAccountSchema {
    EAccountPlatformType platform_type = EAccountPlatformType::UNKNOWN;
    std::string platform_user_id;
    std::string platform_user_email;
};

/// A command the backend registered for this account.
struct ServerCommandSchema {
    std::string commandType;
    std::string message;
    std::string _id;
    FIELDS(ServerCommandSchema, commandType, message, _id)
};

struct InviteRewardSchema {
    int idx = 0;
    int receivedCount = 0;
    FIELDS(InviteRewardSchema, idx, receivedCount)
};

/// What the backend last said about the signed-in account. Filled member by member from any answer that carries
/// account data: a member that is missing, null or empty leaves its field as it was. Dates stay the server's text.
/// Main thread only.
class ServerInfo final : public Engine::Object {
public:
    std::string AccessToken;
    bool IsAdmin = false;
    std::string GamerId;
    int InvitedUserCount = 0;
    std::string ForceServerDataUpdateKey;
    EAccountPlatformType LastLoginPlatformType = EAccountPlatformType::GUEST;
    std::vector<LinkAccountSchema> LinkAccountSchemaDatas;
    std::vector<ServerCommandSchema> ServerCommandSchemas;
    std::vector<InviteRewardSchema> InviteRewardSchemas;
    bool GameAgreement = false;
    bool GamePrivacyPolicy = false;
    bool AgreeWeeklyPush = false;
    bool AgreeNightPush = false;
    bool AgreeGameMessagePush = false;
    bool NotificationStatus = false;
    bool CompletePrologue = false;
    std::vector<std::string> PayBenefitData;
    int TodayPurchaseGoldCount = 0;
    int TodayPurchaseHeartCount = 0;
    int NickNameChangeCount = 0;
    bool IsActive = false;
    bool IsBanned = false;
    std::string BannedReason;
    std::string BannedExpiredDate;
    std::int64_t AccountIdx = 0;
    std::int64_t TotalLoginDays = 0;
    std::string AccessTokenExpiredDate;
    std::string LastLoginDate;
    std::string LastSessionId;
    std::string CountryCode;
    std::string OriginalCountryCode;
    std::string LastDevicePlatform;
    std::string LastDeviceOs;
    std::string LastDeviceModelNo;
    bool EnableSpeedPlay = false;
    std::string VipExpiredDate;
    std::string VvipExpiredDate;
    bool Received1stPlatformLinkReward = false;
    bool ClaimedDailyLikeReward = false;
    std::string NextDailyClearTime;
    std::string NextWeeklyClearTime;
    int StageRankingGroupNum = 0;
    int InfinityRankingGroupNum = 0;
    int ArkRankingGroupNum = 0;
    std::string Comment;
    std::string Memo;
    std::string CreatedAt;
    std::string UpdatedAt;
    std::vector<std::string> FcmTokens;
    std::vector<std::string> DailyRankingLikeGamerIds;
    bool IsNewAccount = false;

    Engine::Event<> OnChangeLoginPlatform;
    Engine::Event<> OnChangedLanguage;
    Engine::Event<> OnChangedPlatformLink;
    Engine::Event<> OnUpdateUserData;
    Engine::Event<> OnChangedServerCommandData;
    Engine::Event<> OnChangedInviteRewardData;
    Engine::Event<> OnChangedSkipAds;
    Engine::Event<> OnChangedNickName;

    /// Setting these raises their event.
    const std::string& Language() const noexcept { return _language; }
    void SetLanguage(std::string language);
    const std::string& LastLoginPlatformId() const noexcept { return _lastLoginPlatformId; }
    void SetLastLoginPlatformId(std::string id);
    bool SkipAds() const noexcept { return _skipAds; }
    void SetSkipAds(bool skipAds);
    const std::string& NickName() const noexcept { return _nickName; }
    void SetNickName(std::string nickName);

    /// A login answer's data: its "userData" with the answer's "linkAccountData", then "isNewAccount".
    void SetLoginData(const Engine::JsonValue& loginData);
    /// Applies an account object member by member, raising the members' events as they apply and
    /// `OnUpdateUserData` last. Throws `Engine::JsonError` for a member that does not convert; the members before
    /// it stay applied.
    void SetUserData(const Engine::JsonValue& accountData);
    /// Takes the gamer id a ban notice names.
    void SetBanIdentity(const Engine::JsonValue& banData);

    /// Whether a Google or Apple account is linked; or one of that type.
    bool HasPlatformLink() const;
    bool HasPlatformLink(EAccountPlatformType platformType) const;

    /// The account's language, else the one remembered on the device, else the device's own culture code.
    std::string GetSystemLanguageCultureCode() const;
    /// As above, with both Chinese scripts as "zh".
    std::string GetLanguageCodeForEffect() const;

private:
    std::string _language;
    std::string _lastLoginPlatformId;
    bool _skipAds = false;
    std::string _nickName;
};

} // namespace Morvane::Template
