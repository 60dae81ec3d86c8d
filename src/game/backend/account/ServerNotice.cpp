/*
 * Turns the backend's notice array into a sorted list and announces the change. Each element is
 * parsed with fallbacks for missing members, so an incomplete notice still gets a date and a key.
 * The key also identifies the notice in NoticeTodayHideStorage.
 */
#include "game/backend/account/ServerNotice.h"

#include "game/backend/ServerUtil.h"

#include <algorithm>
#include <fmt/format.h>

namespace Morvane::Template {

NoticeInfo NoticeInfoParser::Parse(const Engine::JsonValue& notice) const
{
    using Util::ServerUtil;
    NoticeInfo info;
    info.Title = ServerUtil::GetString(notice, "title").value_or("");
    info.Content = ServerUtil::GetString(notice, "content").value_or("");
    info.Date = Engine::DateTime::MinValue();
    // The first date that parses wins, so an unreadable "start_date" falls through to "createdAt".
    // With neither, MinValue remains and the notice sorts last.
    for (const auto member : { "start_date", "createdAt" }) {
        const auto text = ServerUtil::GetString(notice, member);
        if (const auto date = text ? Engine::DateTime::ParseIso(*text) : std::nullopt) {
            info.Date = *date;
            break;
        }
    }
    info.DateText = fmt::format("{:04}-{:02}-{:02}", info.Date.Year(), info.Date.Month(), info.Date.Day());
    info.Key = ServerUtil::GetString(notice, "_id").value_or("");
    // Needs Date to be set already. The fallback key changes with the title or date, and a stored
    // "hide today" choice then no longer matches.
    if (info.Key.empty())
        info.Key = fmt::format("{}:{}", info.Date.Ticks(), info.Title);
    info.ImageUrl = ServerUtil::GetString(notice, "image_url").value_or("");
    // "OPEN_URL|page" gives "page"; an action without the prefix leaves UrlLink empty.
    if (const auto action = ServerUtil::GetString(notice, "click_action");
        action && action->starts_with(OPEN_URL_PREFIX))
        info.UrlLink = action->substr(OPEN_URL_PREFIX.size());
    info.AllowDontShowToday = ServerUtil::GetBoolean(notice, "allow_dont_show_today");
    return info;
}

void ServerNotice::SetNoticeData(const Engine::JsonValue& raw)
{
    const auto list = raw.Member("notices");
    if (!list.IsArray())
        return;
    // Newest first; notices of one date keep the backend's order.
    std::vector<std::pair<NoticeInfo, size_t>> parsed;
    for (size_t i = 0; i < list.Size(); ++i)
        parsed.emplace_back(_parser.Parse(list.At(i)), i);
    std::sort(parsed.begin(), parsed.end(), [](const auto& a, const auto& b) {
        // std::sort is not stable, so the original index has to settle equal dates.
        return a.first.Date != b.first.Date ? a.first.Date > b.first.Date : a.second < b.second;
    });
    // Cleared once parsing and sorting are done, so an exception there leaves the old list intact.
    _notices.clear();
    for (auto& [notice, index] : parsed)
        _notices.push_back(std::move(notice));
    OnChangedNoticeData.Raise();
}

} // namespace Morvane::Template
