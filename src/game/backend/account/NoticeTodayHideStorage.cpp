/*
 * Stores a "hidden today" choice as the integer 1 in the device preferences. Reading and writing
 * go through one key builder, so a choice stops counting once the UTC date in the key changes.
 */
#include "game/backend/account/NoticeTodayHideStorage.h"

#include "engine/base/DateTime.h"
#include "engine/device/DataFolder.h"
#include "engine/device/Preferences.h"
#include "game/backend/account/ServerNotice.h"

#include <fmt/format.h>

namespace Morvane::Template {

std::string NoticeTodayHideStorage::BuildKey(const NoticeInfo& notice)
{
    const auto today = Engine::DateTime::DeviceUtcNow();
    // Zero padding keeps dates apart: unpadded, month 1 day 11 and month 11 day 1 would both read
    // 111.
    return fmt::format("{}{}_{:04}{:02}{:02}", KEY_PREFIX, notice.Key, today.Year(), today.Month(), today.Day());
}

bool NoticeTodayHideStorage::IsHiddenToday(const NoticeInfo& notice)
{
    return Engine::DataFolder::Current().Preferences().GetInt(BuildKey(notice), 0) == 1;
}

void NoticeTodayHideStorage::HideToday(const NoticeInfo& notice)
{
    auto& preferences = Engine::DataFolder::Current().Preferences();
    preferences.SetInt(BuildKey(notice), 1);
    preferences.Save();
}

} // namespace Morvane::Template
