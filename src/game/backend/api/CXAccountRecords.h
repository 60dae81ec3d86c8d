/*
 * Passes account and coupon data between the game and the backend as plain structs that hold
 * values and do no work of their own. The `FIELDS` line of a struct repeats its member names, so a
 * new member has to be added in both places. Numbers and flags start at 0 or false, and an
 * optional starts empty, which keeps "not given" apart from an empty text. The platform calls
 * share one body through aliases, so a change to it reaches search, link and unlink together.
 */
#pragma once

#include "game/backend/api/CXRecords.h"

/// Request and answer records of the account, Apple sign-in callback and coupon calls.
namespace CX {

struct AccountCreateAccountOrLoginRequest {
    std::string platform_type;
    std::string platform_data;
    std::string originalSystemCode;
    std::string language;
    FIELDS(AccountCreateAccountOrLoginRequest, platform_type, platform_data, originalSystemCode, language)
};

struct AccountLoginAccountByTokenRequest {
    std::string token;
    // Absent differs from empty here. A default-built request has no language at all, whereas
    // `AccountCreateAccountOrLoginRequest` holds a plain string that is merely empty.
    std::optional<std::string> language;
    FIELDS(AccountLoginAccountByTokenRequest, token, language)
};

struct AccountLoginByGamerIdRequest {
    std::string gamerId;
    FIELDS(AccountLoginByGamerIdRequest, gamerId)
};

/// The body of the platform search, link and unlink calls.
struct AccountPlatformRequest {
    std::string platform_type;
    std::string platform_data;
    FIELDS(AccountPlatformRequest, platform_type, platform_data)
};
using AccountSearchPlatformLoginDataRequest = AccountPlatformRequest;
using AccountLinkOtherPlatformAccountRequest = AccountPlatformRequest;
using AccountUnlinkOtherPlatformAccountRequest = AccountPlatformRequest;

struct AccountUpdateNickNameRequest {
    std::string nick_name;
    FIELDS(AccountUpdateNickNameRequest, nick_name)
};

struct AccountUpdateLanguageRequest {
    std::string language;
    FIELDS(AccountUpdateLanguageRequest, language)
};

struct AccountSelfBanRequest {
    std::string reason;
    FIELDS(AccountSelfBanRequest, reason)
};

struct CouponUseCouponRequest {
    std::string coupon_number;
    FIELDS(CouponUseCouponRequest, coupon_number)
};

struct AccountSearchPlatformLoginDataResponse {
    // Test this before the members below: a level or `dia` of 0 is also the default, so those
    // values alone can't tell a missing account from a fresh one.
    bool hasData = false;
    std::string nickName;
    std::int64_t userLevel = 0;
    std::int64_t lastSavedTime = 0;
    std::int64_t dia = 0;
    FIELDS(AccountSearchPlatformLoginDataResponse, hasData, nickName, userLevel, lastSavedTime, dia)
};

struct AccountLinkOtherPlatformAccountResponse {
    std::vector<LinkAccountData> linkAccountData;
    std::string access_token;
    // Kept as an untyped JSON value, so this record fixes no shape for it and the reader has to
    // look its members up.
    Engine::JsonValue updatedUserCurrencyData;
    std::vector<RewardItem> changedItems;
    FIELDS(
        AccountLinkOtherPlatformAccountResponse, linkAccountData, access_token, updatedUserCurrencyData, changedItems)
};

struct AccountUnlinkOtherPlatformAccountResponse {
    std::vector<LinkAccountData> linkAccountData;
    FIELDS(AccountUnlinkOtherPlatformAccountResponse, linkAccountData)
};

struct AccountUpdateNickNameResponse_UserDataObject {
    std::string nick_name;
    std::int64_t nick_name_change_count = 0;
    FIELDS(AccountUpdateNickNameResponse_UserDataObject, nick_name, nick_name_change_count)
};

struct AccountUpdateNickNameResponse {
    // Empty until an answer fills it, so test it before reading the name or the change count.
    std::optional<AccountUpdateNickNameResponse_UserDataObject> userDataObject;
    Engine::JsonValue updatedUserCurrencyData;
    std::vector<RewardItem> changedItems;
    FIELDS(AccountUpdateNickNameResponse, userDataObject, updatedUserCurrencyData, changedItems)
};

struct AccountUpdateLanguageResponse_UserDataObject {
    std::string language;
    FIELDS(AccountUpdateLanguageResponse_UserDataObject, language)
};

struct AccountUpdateLanguageResponse {
    std::optional<AccountUpdateLanguageResponse_UserDataObject> userDataObject;
    FIELDS(AccountUpdateLanguageResponse, userDataObject)
};

struct AccountSessionCheckResponse {
    // The two flags are separate members and can both be true, so the code that acts on them
    // decides which goes first.
    bool isRequiredUpdate = false;
    bool existsOptionUpdate = false;
    std::string version;
    FIELDS(AccountSessionCheckResponse, isRequiredUpdate, existsOptionUpdate, version)
};

struct CouponUseCouponResponse {
    // Starts false, so a record that was never filled doesn't read as a used coupon.
    bool success = false;
    Engine::JsonValue updatedUserCurrencyData;
    std::vector<RewardItem> changedItems;
    FIELDS(CouponUseCouponResponse, success, updatedUserCurrencyData, changedItems)
};

} // namespace CX
