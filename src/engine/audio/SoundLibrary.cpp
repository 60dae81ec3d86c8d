/*
 * Turns the recipe files of one folder into clips. LoadAsync records an entry per key and starts
 * Fill, which has a worker read, parse and render the file through Make, then settles the entry's
 * task for everyone waiting on it. Get only looks at what has finished. Beneath the per-library
 * entries, a process-wide cache under a mutex shares clips between equal recipe texts, whatever
 * file or caller they came from.
 */
#include "engine/audio/SoundLibrary.h"

#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynthesizer.h"
#include "engine/base/Log.h"
#include "engine/base/Worker.h"
#include "engine/device/FileText.h"

#include <algorithm>
#include <mutex>

namespace Engine {
namespace {

constexpr const char* LogTag = "Sound";
constexpr const char* Extension = ".sound";

// Keys name files: letters, digits, '_', '-' and spaces only, so no key reaches outside the folder.
bool IsPlainKey(std::string_view key)
{
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
            || c == ' ';
    });
}

// Clips by recipe text, shared by every library and worker. A broken recipe is remembered too (as null), so
// that it is reported once.
struct ContentCache {
    std::mutex Mutex;
    std::map<std::string, SoundLibrary::Clip, std::less<>> Clips;
};

ContentCache& Cache()
{
    static ContentCache* cache = new ContentCache; // worker jobs may still run at exit
    return *cache;
}

// Worker side: reads (when given a file), parses and synthesises.
SoundLibrary::Clip Make(const std::string& name, std::string text)
{
    auto& cache = Cache();
    {
        // The lock covers only the lookup, so a slow render does not hold up other workers.
        const std::lock_guard lock(cache.Mutex);
        if (const auto found = cache.Clips.find(text); found != cache.Clips.end())
            return found->second;
    }
    SoundLibrary::Clip clip;
    try {
        const SoundRecipe recipe = SoundRecipe::Parse(text, name);
        clip = std::make_shared<AudioClip>(
            std::filesystem::path(name).stem().string(), SoundSynthesizer::Render(recipe), recipe.SampleRate);
    } catch (const SoundRecipeError& error) {
        Log::Error(LogTag, "{}", error.what());
    } catch (const std::exception& error) {
        Log::Error(LogTag, "{}: {}", name, error.what());
    }
    const std::lock_guard lock(cache.Mutex);
    // Two workers may have rendered the same text at once; emplace keeps the first clip and both
    // return that one.
    return cache.Clips.emplace(std::move(text), clip).first->second;
}

SoundLibrary::Clip MakeFromFile(const std::filesystem::path& file)
{
    std::optional<std::string> text = ReadFileText(file);
    if (!text) {
        Log::Error(LogTag, "{}: cannot be read", file.string());
        // Not cached, as there is no text to key it by.
        return nullptr;
    }
    return Make(file.string(), std::move(*text));
}

// The parameters are taken by value because the coroutine goes on after its caller has returned.
template <typename E> Task<> Fill(std::shared_ptr<E> entry, std::filesystem::path file)
{
    // Whoever waits is answered even when the frame loop shuts down under this task.
    struct Settle {
        std::shared_ptr<E> Entry;
        ~Settle() { Entry->Source.TrySetResult(nullptr); }
    } settle { entry };
    SoundLibrary::Clip clip;
    try {
        clip = co_await RunOnWorker([file] { return MakeFromFile(file); });
    } catch (const std::exception& error) {
        Log::Error(LogTag, "{}: {}", file.string(), error.what());
    }
    // Set before the task is settled, so a waiter that resumes and calls Get finds the clip.
    entry->Made = clip;
    entry->Source.TrySetResult(std::move(clip));
}

} // namespace

SoundLibrary::SoundLibrary(std::filesystem::path folder)
    : _folder(std::move(folder))
{
}

std::vector<std::string> SoundLibrary::Keys() const
{
    std::vector<std::string> keys;
    std::error_code error;
    // With an error code, a folder that cannot be opened gives an empty list instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(_folder, error))
        if (entry.path().extension() == Extension && IsPlainKey(entry.path().stem().string()))
            keys.push_back(entry.path().stem().string());
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool SoundLibrary::Has(std::string_view key) const
{
    std::error_code error;
    return IsPlainKey(key) && std::filesystem::is_regular_file(_folder / (std::string(key) + Extension), error);
}

Task<SoundLibrary::Clip> SoundLibrary::LoadAsync(std::string_view key)
{
    // Also matches a load still running or one that failed, so later callers share its result and
    // the file is not read again.
    if (const auto found = _entries.find(key); found != _entries.end())
        return found->second->Source.Task();
    // Unknown keys get no entry, so a file added later can still be loaded.
    if (!Has(key))
        return Task<Clip>::FromResult(nullptr);
    auto entry = std::make_shared<Entry>();
    _entries.emplace(std::string(key), entry);
    Fill(entry, _folder / (std::string(key) + Extension)).Forget();
    return entry->Source.Task();
}

SoundLibrary::Clip SoundLibrary::Get(std::string_view key) const
{
    const auto found = _entries.find(key);
    // Null for a key never asked for, still loading or failed.
    return found == _entries.end() ? nullptr : found->second->Made;
}

std::vector<std::string> SoundLibrary::Check() const
{
    std::vector<std::string> faults;
    for (const auto& key : Keys()) {
        const std::filesystem::path file = _folder / (key + Extension);
        try {
            // Parses only, without rendering or touching the cache.
            SoundRecipe::Parse(ReadFileText(file).value_or(std::string()), file.string());
        } catch (const SoundRecipeError& error) {
            faults.emplace_back(error.what());
        }
    }
    return faults;
}

Task<SoundLibrary::Clip> SoundLibrary::SynthesizeAsync(std::string name, std::string text)
{
    // Leaves no entry, so Get does not find the clip by name, but a repeated text still comes from
    // the shared cache.
    return RunOnWorker([name = std::move(name), text = std::move(text)] { return Make(name, text); });
}

} // namespace Engine
