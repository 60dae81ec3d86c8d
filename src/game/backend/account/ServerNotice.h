#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/reflect/JsonValue.h"

#include <string>
#include <vector>

namespace Morvane::Template {

struct NoticeInfo {
    std::string Title;
    std::string Content;
    Engine::DateTime Date;
    /// "yyyy-MM-dd" of `Date`.
    std::string DateText;
    /// The notice's id, or its date's ticks and title when it has none.
    std::string Key;
    std::string ImageUrl;
    /// The link the notice opens; empty when it opens none.
    std::string UrlLink;
    bool AllowDontShowToday = false;
};

/// Reads one notice object of the backend.
class NoticeInfoParser final {
public:
    /// The prefix of a "click_action" that opens a link, exact case.
    static constexpr std::string_view OPEN_URL_PREFIX = "OPEN_URL|";

    NoticeInfo Parse(const Engine::JsonValue& notice) const;
};

/// The notice list as the backend last sent it, newest first.
class ServerNotice final : public Engine::Object {
public:
    Engine::Event<> OnChangedNoticeData;

    const std::vector<NoticeInfo>& Notices() const noexcept { return _notices; }
    /// Rebuilds the list from the answer's "notices" array; anything else leaves it alone.
    void SetNoticeData(const Engine::JsonValue& raw);

private:
    std::vector<NoticeInfo> _notices;
    NoticeInfoParser _parser;
};

} // namespace Morvane::Template
