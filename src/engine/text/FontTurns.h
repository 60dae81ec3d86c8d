#pragma once

#include <condition_variable>
#include <mutex>

namespace Engine {

/// Turns at work that one thread at a time takes, the main thread before the other: a thread that asks for a turn
/// while the main thread waits for one steps aside until the main thread has had it. The main thread thus waits for
/// the turn under way at most, not behind a run of the other's (a mutex hands a turn to whoever comes first, which is
/// often the thread that just gave it back). Safe from any thread; the main thread is the one that says so.
class FontTurns {
public:
    FontTurns() = default;
    FontTurns(const FontTurns&) = delete;
    FontTurns& operator=(const FontTurns&) = delete;

    /// A turn, held from its making to its end.
    class Turn {
    public:
        Turn(FontTurns& turns, bool mainThread)
            : _turns(turns)
        {
            std::unique_lock lock(turns._mutex);
            if (mainThread) {
                ++turns._mainWaiting;
                turns._free.wait(lock, [&] { return !turns._taken; });
                --turns._mainWaiting;
            } else {
                turns._free.wait(lock, [&] { return !turns._taken && turns._mainWaiting == 0; });
            }
            turns._taken = true;
        }
        ~Turn()
        {
            {
                const std::lock_guard lock(_turns._mutex);
                _turns._taken = false;
            }
            _turns._free.notify_all();
        }
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

    private:
        FontTurns& _turns;
    };

private:
    std::mutex _mutex;
    std::condition_variable _free;
    bool _taken = false;
    int _mainWaiting = 0;
};

} // namespace Engine
