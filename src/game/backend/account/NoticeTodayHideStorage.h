#pragma once

#include <string>
#include <string_view>

namespace Morvane::Template {

struct NoticeInfo;

/// The player's choices not to see a notice again today, in the device preferences under a key of the notice and
/// the UTC date. Keys of past days are never deleted; they stop matching.
class NoticeTodayHideStorage final {
public:
    static constexpr std::string_view KEY_PREFIX = "noticeStopToday_";
    static constexpr std::string_view DATE_FORMAT = "yyyyMMdd";

    static std::string BuildKey(const NoticeInfo& notice);
    static bool IsHiddenToday(const NoticeInfo& notice);
    static void HideToday(const NoticeInfo& notice);
};

} // namespace Morvane::Template
