#pragma once

#include "lockstep/Runner.h"
#include "lockstep/Simulator.h"

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace Lockstep {

/// Thrown by the determinism check when a replayed or restored tick disagrees with the live one.
class DesyncError : public std::runtime_error {
public:
    DesyncError(int32_t tick, std::string field, const std::string& how)
        : std::runtime_error("tick " + std::to_string(tick) + ": " + how + " differs first in " + field)
        , Tick(tick)
        , Field(std::move(field))
    {
    }
    int32_t Tick;
    std::string Field;
};

struct LocalRunnerOptions {
    /// For tests: after every tick, roll back up to RollbackTicks ticks and simulate them again, and also save the
    /// state before the tick, restore it in a fresh session and simulate the tick there; every result must equal
    /// the live tick field by field, else DesyncError names the first field that differs.
    bool CheckDeterminism = false;
    int32_t RollbackTicks = 8;
    /// Bounds the work of one Service call after a long stall.
    int32_t MaxTicksPerService = 300;
};

/// Runs a session on this device alone at 30 ticks per second of the time it is serviced with. Every tick is
/// verified at once, so the predicted frame is the verified one. Commands go through the same wire form as online.
/// Ticks and commands go on at game speed 0: only the game's own timers stand still then.
class LocalRunner final : public Runner {
public:
    LocalRunner(std::shared_ptr<const GameDefinition> game, std::shared_ptr<const SessionConfig> config,
        LocalRunnerOptions options = {}, std::shared_ptr<EventDispatcher> dispatcher = nullptr);
    ~LocalRunner() override;

    /// Initialises the match (tick 0) and delivers the events its initialisation raised.
    void Start();
    bool IsRunning() const override { return _running; }
    bool IsOnline() const override { return false; }
    const Frame* Verified() const override { return _running ? _frame.get() : nullptr; }
    const Frame* Predicted() const override { return Verified(); }
    void Service(double seconds) override;
    /// Simulates one tick now, whatever the clock says.
    void Tick();
    void Shutdown() override;
    bool AddPlayer(int32_t localSlot, std::shared_ptr<const PlayerData> data) override;

    /// Ticks that the determinism check has replayed and compared.
    int64_t CheckedTicks() const { return _checkedTicks; }

protected:
    const GameDefinition& Game() const override { return _simulator->Game(); }

private:
    struct HistoryEntry {
        Frame Before;
        TickInput Input;
    };
    void Check(const Frame& before, const TickInput& input);
    TickInput TakeInput();

    LocalRunnerOptions _options;
    std::unique_ptr<Simulator> _simulator;
    std::unique_ptr<Simulator> _freshSimulator;
    std::unique_ptr<Frame> _frame;
    EventSink _events;
    EventDelivery _delivery;
    bool _running = false;
    double _accumulated = 0;
    uint32_t _pendingAdds = 0;
    std::array<int32_t, Frame::MaxPlayers> _pendingAddSlots {};

    std::deque<HistoryEntry> _history;
    std::unique_ptr<Frame> _scratch;
    int64_t _checkedTicks = 0;
};

} // namespace Lockstep
