#include "engine/render/GlThread.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

namespace Engine {
namespace {

GlThread* g_current = nullptr;
thread_local bool t_onGlThread = false;

/// How many texture names one trip to the thread reserves.
constexpr size_t TextureNameBatch = 64;

} // namespace

GlThread::GlThread(SDL_Window* window, void* context)
{
    _thread = std::thread([this, window, context] { Loop(window, context); });
    // The thread makes the context current before its first job: once this returns, the caller may call Xlib again.
    Call([] { });
    g_current = this;
}

GlThread::~GlThread()
{
    if (g_current == this)
        g_current = nullptr;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

GlThread* GlThread::Current()
{
    return g_current;
}

bool GlThread::OnIt()
{
    return t_onGlThread;
}

uint64_t GlThread::Enqueue(Job* job, bool owned, bool wake)
{
    uint64_t ticket = 0, waiting = 0;
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back({ job, owned });
        ticket = ++_queued;
        waiting = _queued - _ran;
    }
    if (wake)
        _wake.notify_one();
    // Where nothing is drawn for a while (a run that plays without pictures), uploads and deletions would pile up
    // with their pixels: past a bound the caller waits while the thread catches up, as Present has it wait.
    else if (waiting >= MostWaiting && !OnIt())
        Wait(ticket);
    return ticket;
}

uint64_t GlThread::LastTicket() const
{
    std::lock_guard lock(_mutex);
    return _queued;
}

void GlThread::Wait(uint64_t ticket)
{
    std::unique_lock lock(_mutex);
    if (_ran >= ticket)
        return;
    lock.unlock();
    _wake.notify_one();
    lock.lock();
    _done.wait(lock, [&] { return _ran >= ticket; });
}

void GlThread::Finish()
{
    Wait(LastTicket());
}

uint32_t GlThread::NewTextureName()
{
    if (_textureNames.empty()) {
        std::vector<uint32_t> names(TextureNameBatch);
        Call([&] { glGenTextures(GLsizei(names.size()), names.data()); });
        _textureNames.assign(names.rbegin(), names.rend());
    }
    const uint32_t name = _textureNames.back();
    _textureNames.pop_back();
    return name;
}

void GlThread::Loop(SDL_Window* window, void* context)
{
    t_onGlThread = true;
    if (SDL_GL_MakeCurrent(window, context) != 0)
        Log::Error("GlThread", "cannot make the GL context current: {}", SDL_GetError());
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [&] { return _stopping || _ran < _queued; });
        // The queue is swapped, not copied: both lists keep their room, so a steady frame allocates nothing.
        std::swap(_jobs, _running);
        for (size_t next = 0; next < _running.size(); ++next) {
            const Entry entry = _running[next];
            lock.unlock();
            // A job is a flow of its own: what it throws is logged and ends it, never the thread or the process.
            RunGuarded("a GL job", [&] { entry.job->Run(); });
            if (entry.owned)
                delete entry.job;
            lock.lock();
            ++_ran;
            _done.notify_all();
        }
        _running.clear();
        if (_stopping && _jobs.empty())
            break;
    }
    lock.unlock();
    if (!_textureNames.empty())
        glDeleteTextures(GLsizei(_textureNames.size()), _textureNames.data());
    // The window may have been replaced since (an offscreen window that changed its size).
    SDL_GL_MakeCurrent(SDL_GL_GetCurrentWindow(), nullptr);
    // SDL keeps the current context in storage of this thread, which it frees by itself only for its own threads.
    SDL_TLSCleanup();
}

} // namespace Engine
