/*
 * Lights the notice badge when a listed notice key is absent from the set of read keys. A backend
 * update refills the listed keys and prunes the read ones, while MarkRead adds to the read set;
 * both save it when it changes and mark the badge dirty. The read set is loaded from the device
 * preferences on first use, so it must be reached through ReadKeys.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_Notice.h"

#include "engine/device/DataFolder.h"
#include "engine/device/Preferences.h"
#include "game/backend/account/ServerMy.h"
#include "game/backend/account/ServerNotice.h"
#include "game/core/RLog.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_Notice);

// Resets both caches after the base has been enabled. The read keys reload on next use, but the
// listed keys stay empty, and the badge unlit, until the next notice data change.
void RedDotData_Notice::OnEnable()
{
    RedDotData_Base::OnEnable();
    _noticeKeys.clear();
    _readKeys.reset();
}

void RedDotData_Notice::SubscribeEvents()
{
    UnsubscribeEvents();
    _serverNotice = ServerMy::Notice();
    _serverNotice->OnChangedNoticeData.Subscribe(this, &RedDotData_Notice::HandleChangedNoticeData);
}

void RedDotData_Notice::UnsubscribeEvents()
{
    if (_serverNotice)
        _serverNotice->OnChangedNoticeData.Unsubscribe(this, &RedDotData_Notice::HandleChangedNoticeData);
    _serverNotice = {};
}

bool RedDotData_Notice::IsRead(const NoticeInfo* notice)
{
    return notice && ReadKeys().contains(notice->Key);
}

void RedDotData_Notice::MarkRead(const NoticeInfo* notice)
{
    // The insert reports whether the key was new, so opening a notice again neither saves nor
    // notifies.
    if (!notice || !ReadKeys().insert(notice->Key).second)
        return;
    SaveReadKeys();
    SetDirtyAndNotify();
}

bool RedDotData_Notice::IsHit()
{
    const auto& read = ReadKeys();
    return std::ranges::any_of(_noticeKeys, [&](const std::string& key) { return !read.contains(key); });
}

void RedDotData_Notice::HandleChangedNoticeData()
{
    _noticeKeys.clear();
    for (const NoticeInfo& notice : ServerMy::Notice().Notices())
        _noticeKeys.push_back(notice.Key);
    // Keeps the stored set from growing forever. With a and b read and the backend now listing b
    // and c, a is dropped, b stays, and c lights the badge.
    auto& read = ReadKeys();
    const auto dropped = std::erase_if(
        read, [&](const std::string& key) { return std::ranges::find(_noticeKeys, key) == _noticeKeys.end(); });
    if (dropped > 0)
        SaveReadKeys();
    SetDirtyAndNotify();
}

std::set<std::string>& RedDotData_Notice::ReadKeys()
{
    // An engaged but empty optional means loaded with nothing read, so the preferences are not
    // parsed again.
    if (_readKeys)
        return *_readKeys;
    _readKeys.emplace();
    const std::string stored = Engine::DataFolder::Current().Preferences().GetString(_readPrefsKey);
    size_t start = 0;
    while (start <= stored.size()) {
        // The last key has no separator after it, so a failed search is cut to the string's end.
        // Empty pieces are skipped: a, two line feeds and b give just a and b.
        const size_t end = std::min(stored.find(KeySeparator, start), stored.size());
        if (end > start)
            _readKeys->insert(stored.substr(start, end - start));
        start = end + 1;
    }
    return *_readKeys;
}

void RedDotData_Notice::SaveReadKeys()
{
    std::string joined;
    for (const std::string& key : ReadKeys()) {
        if (!joined.empty())
            joined += KeySeparator;
        joined += key;
    }
    auto& preferences = Engine::DataFolder::Current().Preferences();
    preferences.SetString(_readPrefsKey, joined);
    try {
        preferences.Save();
    } catch (const std::system_error& error) {
        // The set stays in memory and goes out with the next save of the preferences.
        RLog::LogWarning(std::string("Saving the read notices failed: ") + error.what(), this);
    }
}

} // namespace Morvane::Template
