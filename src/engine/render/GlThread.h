#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

struct SDL_Window;

namespace Engine {

/// The one thread that makes the GL calls of the window's context, in the order they were handed to it. A GL driver
/// in software does most of a frame's work inside those calls (shading vertices, binning triangles, copying the
/// picture out), and on the main thread that work would evict the game's own data from the core's caches before
/// every frame; on a thread of its own it runs on another core. The window makes it and hands it its context;
/// everything else reaches GL through it.
///
/// `Post` queues a job and returns at once; queued jobs start only when a later `Kick`, `Call`, `Wait` or `Finish`
/// wakes the thread (waking a sleeping thread costs the waker tens of microseconds, so the uploads of a frame ride on
/// its draw). The window's `Present` waits for the frame's jobs, so the thread works while the main thread waits and
/// the two never call Xlib at once. A job must copy whatever it reads that the main thread may change before it runs.
class GlThread {
public:
    /// Starts the thread and makes `context` current on it, for `window`; the caller must not have it current.
    GlThread(SDL_Window* window, void* context);
    /// Runs every queued job, then releases the context and ends the thread.
    ~GlThread();
    GlThread(const GlThread&) = delete;
    GlThread& operator=(const GlThread&) = delete;

    /// The thread of the window that lives, or null before a window or after it closed.
    static GlThread* Current();
    /// True on a GL thread itself (GL may then be called directly).
    static bool OnIt();

    /// A job that its owner keeps and hands over again and again (a frame's draw, its swap), so that a steady frame
    /// allocates nothing; the owner keeps it alive until it ran.
    struct Job {
        virtual ~Job() = default;
        virtual void Run() = 0;
    };

    /// How many jobs may wait for a wake: queuing one more waits until the thread ran them.
    static constexpr uint64_t MostWaiting = 32;

    /// Queues a job; it runs after every job queued before it, once the thread is woken (or, past `MostWaiting`
    /// jobs waiting, at once while the caller waits). Returns its ticket (see `Wait`).
    template <typename F> uint64_t Post(F&& job)
    {
        return Enqueue(MakeJob(std::forward<F>(job)).release(), true, false);
    }
    /// Queues a job and wakes the thread; returns its ticket.
    template <typename F> uint64_t Kick(F&& job)
    {
        return Enqueue(MakeJob(std::forward<F>(job)).release(), true, true);
    }
    /// Queues a job its caller keeps, waking the thread or not; returns its ticket.
    uint64_t Hand(Job& job, bool wake) { return Enqueue(&job, false, wake); }
    /// Runs a job after every job queued before it and waits for it; an exception it threw is thrown here. On the GL
    /// thread itself it runs at once.
    template <typename F> void Call(F&& job)
    {
        if (OnIt()) {
            job();
            return;
        }
        std::exception_ptr failure;
        Wait(Enqueue(MakeJob([&] {
            try {
                job();
            } catch (...) {
                failure = std::current_exception();
            }
        }).release(),
            true, true));
        if (failure)
            std::rethrow_exception(failure);
    }
    /// Wakes the thread and waits until every job queued so far ran. A queued job that throws, whatever it throws,
    /// is logged as an error, and the jobs after it run.
    void Finish();
    /// Wakes the thread and waits until the job that got `ticket` ran (tickets count jobs from one; 0 is none).
    void Wait(uint64_t ticket);
    /// The ticket of the last job queued.
    uint64_t LastTicket() const;

    /// A GL texture name, made ahead in batches on the thread so that the main thread knows a new texture's name at
    /// once; names are only reserved until a job binds them.
    uint32_t NewTextureName();

private:
    template <typename F> struct JobOf final : Job {
        explicit JobOf(F&& f)
            : body(std::move(f))
        {
        }
        explicit JobOf(const F& f)
            : body(f)
        {
        }
        void Run() override { body(); }
        F body;
    };
    template <typename F> static std::unique_ptr<Job> MakeJob(F&& job)
    {
        return std::make_unique<JobOf<std::decay_t<F>>>(std::forward<F>(job));
    }
    struct Entry {
        Job* job;
        bool owned; // made by Post, Kick or Call: the thread deletes it after it ran
    };

    uint64_t Enqueue(Job* job, bool owned, bool wake);
    void Loop(SDL_Window* window, void* context);

    mutable std::mutex _mutex;
    std::condition_variable _wake, _done;
    std::vector<Entry> _jobs; // queued, not yet taken by the thread
    std::vector<Entry> _running; // the thread's
    uint64_t _queued = 0, _ran = 0;
    bool _stopping = false;
    std::vector<uint32_t> _textureNames; // main thread only
    std::thread _thread;
};

} // namespace Engine
