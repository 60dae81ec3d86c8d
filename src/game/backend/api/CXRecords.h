#pragma once

#include "engine/reflect/JsonValue.h"
#include "engine/reflect/Reflect.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The answer records that several backend calls share. Fields are named exactly as the JSON members; a member
/// that is missing, null or of another type leaves the field at its default.
namespace CX {

struct UserData {
    bool is_admin = false;
    bool is_active = false;
    std::int64_t account_idx = 0;
    std::string gamerId;
    std::string nick_name;
    std::int64_t nick_name_change_count = 0;
    std::string language;
    std::string countryCode;
    bool is_banned = false;
    bool skip_ads = false;
    bool enable_speed_play = false;
    std::string vip_expired_date;
    std::string vvip_expired_date;
    std::string access_token;
    std::string last_login_date;
    std::int64_t total_login_days = 0;
    FIELDS(UserData, is_admin, is_active, account_idx, gamerId, nick_name, nick_name_change_count, language,
        countryCode, is_banned, skip_ads, enable_speed_play, vip_expired_date, vvip_expired_date, access_token,
        last_login_date, total_login_days)
};

struct LinkAccountData {
    std::string platform_user_id;
    std::string platform_type;
    std::string platform_user_email;
    std::string gamerId;
    bool active = false;
    std::string reg_date;
    std::string un_reg_date;
    std::string last_login_date;
    FIELDS(LinkAccountData, platform_user_id, platform_type, platform_user_email, gamerId, active, reg_date,
        un_reg_date, last_login_date)
};

struct RefundData {
    std::string refundOrderId;
    std::string refundProductId;
    std::string refundDate;
    std::string remainTime;
    FIELDS(RefundData, refundOrderId, refundProductId, refundDate, remainTime)
};

struct ElementPrefixAcquiredCount {
    std::string element;
    std::int64_t count = 0;
    FIELDS(ElementPrefixAcquiredCount, element, count)
};

struct LoginResponse {
    std::optional<UserData> userData;
    std::vector<LinkAccountData> linkAccountData;
    bool isNewAccount = false;
    bool hasUnreadMail = false;
    bool hasUnReceivedArkReward = false;
    std::vector<RefundData> refundData;
    std::vector<ElementPrefixAcquiredCount> elementPrefixAcquiredCounts;
    FIELDS(LoginResponse, userData, linkAccountData, isNewAccount, hasUnreadMail, hasUnReceivedArkReward, refundData,
        elementPrefixAcquiredCounts)
};

/// A player as a ranking row or a recorded play shows them: the name, the account level and the looks (profile
/// picture, frame and title, name prefix and suffix, the captain's skin).
struct PlayerCard {
    std::string nick_name;
    std::int64_t level = 0;
    std::int64_t profile = 0;
    std::int64_t profile_frame = 0;
    std::int64_t title = 0;
    std::int64_t prefix = 0;
    std::int64_t suffix = 0;
    std::int64_t skin = 0;
    FIELDS(PlayerCard, nick_name, level, profile, profile_frame, title, prefix, suffix, skin)
};

/// Whom a row of any ranking board names: the player's card, account and country. Each board's row adds its score.
struct RankingRowPlayer : PlayerCard {
    std::string gamerId;
    std::string country_code;
    FIELDS(RankingRowPlayer, gamerId, country_code)
};

/// A granted or attached reward: a reward index and its amount.
struct RewardItem {
    std::int64_t item_id = 0;
    std::int64_t item_count = 0;
    FIELDS(RewardItem, item_id, item_count)
};

struct NoticeData {
    std::string email;
    std::string notice_type;
    std::string platform;
    std::string min_version;
    std::string max_version;
    std::string start_date;
    std::string end_date;
    std::string country;
    std::string title;
    std::string content;
    std::string url_link;
    std::string register_kr_time;
    std::string image_url;
    bool allow_dont_show_today = false;
    FIELDS(NoticeData, email, notice_type, platform, min_version, max_version, start_date, end_date, country, title,
        content, url_link, register_kr_time, image_url, allow_dont_show_today)
};

struct UserMailData {
    std::string gamerId;
    std::string mail_uuid;
    std::string post_title;
    std::string post_content;
    std::vector<RewardItem> reward_items;
    std::string start_time;
    std::string expired_time;
    bool received = false;
    bool can_ad_double_reward = false;
    bool is_read = false;
    std::string received_time;
    bool deleted = false;
    bool from_iap = false;
    std::string iap_gpa_order_id;
    std::int64_t can_receive_start_level = 0;
    std::int64_t can_receive_end_level = 0;
    std::int64_t force_order = 0;
    FIELDS(UserMailData, gamerId, mail_uuid, post_title, post_content, reward_items, start_time, expired_time, received,
        can_ad_double_reward, is_read, received_time, deleted, from_iap, iap_gpa_order_id, can_receive_start_level,
        can_receive_end_level, force_order)
};

} // namespace CX
