/*
 * Rebuilds the mailbox from backend answers and lets the game mark single mails as received in
 * between. Mails are matched by their uuid, so an element without one is logged and skipped.
 * Attached rewards and the items granted by other answers share one reader. Subscribers are told
 * after a rebuild and after a mark that changed something.
 */
#include "game/backend/account/ServerPost.h"

#include "engine/base/AsciiTrim.h"
#include "engine/base/NumberParse.h"
#include "game/backend/ServerUtil.h"
#include "game/core/RLog.h"

#include <algorithm>
#include <fmt/format.h>

namespace Morvane::Template {
namespace {

using Engine::JsonValue;
using Util::ServerUtil;

/// A member's value as text, whatever its JSON type.
std::string TextOf(const JsonValue& value)
{
    // Lets an id arrive as a JSON string or as a number; null becomes empty text.
    if (value.IsString())
        return value.AsString();
    if (value.IsNull())
        return {};
    return value.ToText();
}

Engine::DateTime DateOf(const JsonValue& mail)
{
    // An unreadable "start_time" is treated like a missing one, and "createdAt" is tried next.
    for (const auto member : { "start_time", "createdAt" }) {
        if (const auto text = ServerUtil::GetString(mail, member))
            if (const auto date = Engine::DateTime::ParseIso(*text))
                return *date;
    }
    return Engine::DateTime::MinValue();
}

} // namespace

int ServerPost::UnreceivedMailCount() const
{
    // Counted from the list on each call, so there is no separate counter to keep in step. Expired
    // mails count too, as ExpiredTime is not looked at.
    return static_cast<int>(
        std::count_if(_mails.begin(), _mails.end(), [](const MailInfo& mail) { return !mail.Received; }));
}

void ServerPost::SetMailData(const JsonValue& raw)
{
    const auto list = raw.Member("userMailData");
    if (!list.IsArray())
        return;
    // References taken from Mails() end here, and marks set by MarkReceived give way to the
    // answer's own "received" values.
    _mails.clear();
    for (size_t i = 0; i < list.Size(); ++i) {
        const auto element = list.At(i);
        auto uuid = ServerUtil::GetString(element, "mail_uuid").value_or("");
        if (uuid.empty()) {
            RLog::LogError("우편 도큐먼트에 mail_uuid가 없습니다.", "ServerPost");
            continue;
        }
        MailInfo mail;
        mail.MailUuid = std::move(uuid);
        mail.Title = ServerUtil::GetString(element, "post_title").value_or("");
        mail.Content = ServerUtil::GetString(element, "post_content").value_or("");
        mail.Received = ServerUtil::GetBoolean(element, "received");
        mail.Date = DateOf(element);
        const auto expiry = ServerUtil::GetString(element, "expired_time");
        // MinValue stands for a missing or unreadable expiry, not for a real point in time.
        mail.ExpiredTime
            = (expiry ? Engine::DateTime::ParseIso(*expiry) : std::nullopt).value_or(Engine::DateTime::MinValue());
        mail.Rewards = ReadRewards(element.Member("reward_items"));
        _mails.push_back(std::move(mail));
    }
    OnChangedMailData.Raise();
}

void ServerPost::MarkReceived(const MailInfo& mail)
{
    // Compared by uuid because the caller may hold a copy or a mail from before a rebuild.
    const auto found = std::find_if(
        _mails.begin(), _mails.end(), [&](const MailInfo& candidate) { return candidate.MailUuid == mail.MailUuid; });
    // Leaving early for a mail already marked keeps subscribers from being told of a change that
    // did not happen.
    if (found == _mails.end() || found->Received)
        return;
    found->Received = true;
    OnChangedMailData.Raise();
}

std::vector<MailRewardInfo> ServerPost::ReadChangedItems(const JsonValue& raw)
{
    // Reads the answer without touching the mailbox, so no event is raised.
    return ReadRewards(raw.Member("changedItems"));
}

std::vector<MailRewardInfo> ServerPost::ReadRewards(const JsonValue& items)
{
    std::vector<MailRewardInfo> rewards;
    if (!items.IsArray())
        return rewards;
    for (size_t i = 0; i < items.Size(); ++i) {
        const auto item = items.At(i);
        const auto idText = TextOf(item.Member("item_id"));
        const auto id = Engine::ParseNumberLeniently<int>(idText, Engine::AsciiSpaces);
        if (!id) {
            RLog::LogError(fmt::format("우편 보상 item_id 파싱 실패: {}", idText), "ServerPost");
            // One bad id costs just its own entry: ids "7", "x" and "9" give two rewards.
            continue;
        }
        // Entries are not merged: item 5 listed with amounts 10 and 20 stays two rewards, in the
        // order received.
        rewards.push_back({ *id, ServerUtil::GetLong(item, "item_count") });
    }
    return rewards;
}

} // namespace Morvane::Template
