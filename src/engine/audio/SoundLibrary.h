#pragma once

#include "engine/audio/AudioClip.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Engine {

/// A clip on its way: ready at once when it was made before, else once the synthesis worker is done.
/// Copies share one result. Safe to keep on any thread; `Get` blocks until ready.
class ClipRequest {
public:
    ClipRequest() = default;
    explicit ClipRequest(std::shared_future<std::shared_ptr<const AudioClip>> future)
        : _future(std::move(future))
    {
    }

    bool IsReady() const;
    /// The clip, or null when there is no such recipe or it is broken.
    std::shared_ptr<const AudioClip> Get() const;

private:
    std::shared_future<std::shared_ptr<const AudioClip>> _future;
};

/// The sounds of a folder of recipes (`KEY.sound`), synthesised on a worker thread on first request so that
/// start-up never waits for them, and cached by recipe content: equal recipes are made once. A broken recipe
/// logs one error naming its file and line and gives no clip. Request from the main thread; the worker owns
/// only its queue.
class SoundLibrary {
public:
    explicit SoundLibrary(std::filesystem::path folder);
    /// Pending syntheses are abandoned (their requests give null); the one under way finishes first.
    ~SoundLibrary();
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    /// The keys of every recipe in the folder, sorted.
    std::vector<std::string> Keys() const;
    bool Has(std::string_view key) const;

    /// The clip of a key. A key without a recipe (or not a plain name) gives an empty request at once and is
    /// looked for again next time.
    ClipRequest Request(std::string_view key);
    /// A clip from recipe text not in the folder; `name` stands for the file in messages.
    ClipRequest RequestText(std::string name, std::string text);
    /// Starts every recipe of the folder, for a loading screen that wants them all.
    void PreloadAll();

private:
    using Result = std::shared_ptr<const AudioClip>;
    std::shared_future<Result> Enqueue(std::function<Result()> job);
    Result Make(const std::string& name, const std::string& text);
    void Work();

    std::filesystem::path _folder;
    std::map<std::string, ClipRequest, std::less<>> _byKey;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::pair<std::promise<Result>, std::function<Result()>>> _queue;
    std::map<std::string, Result> _byContent; // worker thread only
    bool _stopping = false;
    std::thread _worker;
};

} // namespace Engine
