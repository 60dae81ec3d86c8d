#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Morvane::Template {

class ServerNotice;
struct NoticeInfo;

/// Lit while the backend lists a notice the player has not opened on this device. The keys of the opened notices
/// are kept in the device preferences, joined by line feeds; keys of notices the backend no longer lists are
/// dropped at its next update.
class RedDotData_Notice final : public RedDotData_Base {
public:
    FIELDS(RedDotData_Notice, _readPrefsKey)

    static constexpr char KeySeparator = '\n';

    bool IsRead(const NoticeInfo* notice);
    /// Records the notice as opened; a new key is saved at once and turns the badge off when nothing else is unread.
    void MarkRead(const NoticeInfo* notice);

protected:
    void OnEnable() override;
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandleChangedNoticeData();
    std::set<std::string>& ReadKeys();
    void SaveReadKeys();

    std::string _readPrefsKey = "Notice_ReadKeys";
    std::vector<std::string> _noticeKeys;
    std::optional<std::set<std::string>> _readKeys;
    Engine::Ref<ServerNotice> _serverNotice;
};

} // namespace Morvane::Template
