#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Object.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Morvane::Template {

enum class EOpponentReportResult : int32_t { Reported = 0, Duplicated = 1, Failed = 2 };
ENUM_NAMES(EOpponentReportResult, Reported, Duplicated, Failed)

/// Reports the co-op partner as away from the keyboard: a human by gamer id, a bot by its replay document. The
/// partner is captured at the result, since the simulation that knows it stops soon after. One per result popup.
class OpponentReportRequester final : public Engine::Object {
public:
    static constexpr const char* REPORT_TYPE_AFK = "afk";
    static constexpr const char* MATCH_TYPE_STAGE = "stage";
    static constexpr const char* CLIENT_BOT_ID_PREFIX = "client:";
    static constexpr const char* CLIENT_BOT_UNKNOWN_NAME = "unknown";

    /// Takes the partner from the bot session or the result's opponent snapshot, and the relay room's name.
    void Capture(bool isBotMatch, int32_t difficulty, int32_t wave);
    /// Throws `std::logic_error` before `Capture`; a cancellation ends it with `Engine::OperationCanceled`.
    Engine::Task<EOpponentReportResult> SendAsync(Engine::CancellationToken token);

    /// Whether the capture found a partner to name: a bot always has its document, a human only when the snapshot
    /// held its gamer id. A match without a partner (the tutorial) has nobody to report.
    bool HasOpponent() const noexcept { return _isCaptured && (_opponentGamerId || _botDocumentId); }
    const std::optional<std::string>& OpponentGamerId() const noexcept { return _opponentGamerId; }
    const std::optional<std::string>& BotDocumentId() const noexcept { return _botDocumentId; }

private:
    bool _isCaptured = false;
    bool _isBotMatch = false;
    std::optional<std::string> _opponentGamerId;
    std::optional<std::string> _botDocumentId;
    std::optional<std::string> _opponentNickName;
    int32_t _difficulty = 0;
    int32_t _wave = 0;
    std::optional<std::string> _photonRoomId;
};

} // namespace Morvane::Template
