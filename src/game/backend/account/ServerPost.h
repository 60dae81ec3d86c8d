#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/reflect/JsonValue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Morvane::Template {

/// One reward attached to a mail or granted by an answer: a reward index and its amount.
struct MailRewardInfo {
    int ItemIdx = 0;
    std::int64_t Amount = 0;
    friend bool operator==(const MailRewardInfo&, const MailRewardInfo&) = default;
};

struct MailInfo {
    std::string MailUuid;
    std::string Title;
    std::string Content;
    Engine::DateTime Date;
    Engine::DateTime ExpiredTime;
    bool Received = false;
    std::vector<MailRewardInfo> Rewards;
};

/// The mailbox as the backend last sent it, in the backend's order; received mails stay listed.
class ServerPost final : public Engine::Object {
public:
    Engine::Event<> OnChangedMailData;

    const std::vector<MailInfo>& Mails() const noexcept { return _mails; }
    int UnreceivedMailCount() const;
    /// Rebuilds the list from the answer's "userMailData" array; anything else leaves it alone.
    void SetMailData(const Engine::JsonValue& raw);
    /// Marks the mail of that id received; nothing for an unknown or already received mail.
    void MarkReceived(const MailInfo& mail);
    /// The answer's "changedItems" as rewards; an element whose "item_id" is no integer is logged and left out.
    static std::vector<MailRewardInfo> ReadChangedItems(const Engine::JsonValue& raw);
    /// Reward entries of a JSON array; anything else gives none.
    static std::vector<MailRewardInfo> ReadRewards(const Engine::JsonValue& items);

private:
    std::vector<MailInfo> _mails;
};

} // namespace Morvane::Template
