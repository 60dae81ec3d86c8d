#pragma once

#include <cstdint>
#include <limits>
#include <string>

namespace Relay {
class RelayClient;
}

namespace Morvane::Template {

/// Keeps a waiting co-op room's bracket properties ("br", "bg", "lv") current while its master waits alone, and
/// tells whether a freshly widened gap may not yet have reached the other players' lobby lists.
class WaitingRoomBracketPublisher final {
public:
    static constexpr float SETTLE_SECONDS = 2.0f;

    WaitingRoomBracketPublisher(
        std::string bracketPropertyKey, std::string bracketGapPropertyKey, std::string levelPropertyKey);

    /// The waiting starts: rewrites bracket and level when the room's differ (and settles when the bracket did).
    void Begin(Relay::RelayClient& client, int32_t myBracket, int32_t myLevel);
    /// Publishes a changed gap; true when it wrote.
    bool Sync(Relay::RelayClient& client, int32_t allowedGap);
    bool IsSettling() const;
    float SettleRemainingSeconds() const;
    /// While settling: whether the gap published before the change could not see the target.
    bool NeedsSettle(int32_t myBracket, int32_t targetBracket) const;

private:
    static constexpr float NeverPublished = std::numeric_limits<float>::lowest();
    static constexpr int32_t NoGap = std::numeric_limits<int32_t>::min();

    static float Now();

    std::string _bracketPropertyKey;
    std::string _bracketGapPropertyKey;
    std::string _levelPropertyKey;
    int32_t _publishedGap = NoGap;
    float _publishedAt = NeverPublished; // real seconds since start
    int32_t _previousGap = NoGap;
};

} // namespace Morvane::Template
