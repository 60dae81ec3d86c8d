#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/idle/IIdleSeasonService.h"

#include <optional>
#include <string_view>

namespace CX {
struct IdleGetSeasonResponse;
}

namespace Morvane::Template {

class IIdlePatrolService;
class IIdleWallet;
class UserDataManager;

/// Keeps the backend's season answer in memory (nothing of it is saved) and starts a fresh idle record in the
/// player's data whenever the season number differs from the stored one, a lower number as well as a higher one.
class IdleSeasonService final : public Engine::Object, public IIdleSeasonService {
public:
    static constexpr const char* RESET_REASON = "IdleSeasonReset";
    static constexpr int CODE_MAINTENANCE = 7002;

    IdleSeasonService(Engine::Ref<UserDataManager> userDataManager, Engine::Ref<IIdleWallet> wallet,
        Engine::Ref<IIdlePatrolService> patrolService);

    Engine::Event<>& OnOpenScheduleChanged() override { return _onOpenScheduleChanged; }
    bool IsLoaded() const override { return _isLoaded; }
    int Season() const override { return _season; }
    const std::string& Tower() const override { return _tower; }
    bool IsParticipant() const override { return _isParticipant; }
    const Engine::DateTime& SeasonEndUtc() const override { return _seasonEndUtc; }
    const Engine::DateTime& NextSeasonStartUtc() const override { return _nextSeasonStartUtc; }
    Engine::Ticks NextSeasonStartRemain() const override { return _nextSeasonStartRemain; }
    Engine::Task<EIdleSeasonLoadResult> LoadAsync(Engine::CancellationToken cancellation) override;
    bool IsSeasonEnded(const Engine::DateTime& now) const override;
    void ApplyParticipant(bool value) override { _isParticipant = value; }
    Engine::Task<> RefreshOpenScheduleAsync(Engine::CancellationToken cancellation) override;
    bool IsSeasonOpenAt(const Engine::DateTime& now) const override;

    /// A server time text read as UTC; nothing for an empty or unreadable one.
    static std::optional<Engine::DateTime> TryParseServerTime(std::string_view text);
    /// The text when it reads; else the valid server clock plus the remaining seconds when they are positive.
    static std::optional<Engine::DateTime> TryResolveRemainTime(std::string_view text, int64_t remainSeconds);

private:
    void ApplyOpenSchedule(const CX::IdleGetSeasonResponse* answer);
    void ApplySeasonTransition(int season, const Engine::DateTime& startUtc);

    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<IIdleWallet> _wallet;
    Engine::Ref<IIdlePatrolService> _patrolService;
    Engine::Event<> _onOpenScheduleChanged;
    bool _isLoaded = false;
    int _season = 0;
    std::string _tower;
    bool _isParticipant = false;
    Engine::DateTime _seasonEndUtc;
    Engine::Ticks _nextSeasonStartRemain { 0 };
    Engine::DateTime _nextSeasonStartUtc;
    bool _hasOpenSchedule = false;
    Engine::DateTime _openStartUtc;
    Engine::DateTime _openEndUtc;
};

} // namespace Morvane::Template
