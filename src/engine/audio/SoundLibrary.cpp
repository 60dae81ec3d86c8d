#include "engine/audio/SoundLibrary.h"

#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynthesizer.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <fstream>
#include <sstream>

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

} // namespace

bool ClipRequest::IsReady() const
{
    return !_future.valid() || _future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::shared_ptr<const AudioClip> ClipRequest::Get() const
{
    return _future.valid() ? _future.get() : nullptr;
}

SoundLibrary::SoundLibrary(std::filesystem::path folder)
    : _folder(std::move(folder))
    , _worker([this] { Work(); })
{
}

SoundLibrary::~SoundLibrary()
{
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _worker.join();
    for (auto& [promise, job] : _queue)
        promise.set_value(nullptr);
}

std::vector<std::string> SoundLibrary::Keys() const
{
    std::vector<std::string> keys;
    std::error_code error;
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

ClipRequest SoundLibrary::Request(std::string_view key)
{
    if (const auto found = _byKey.find(key); found != _byKey.end())
        return found->second;
    if (!Has(key))
        return {};
    const std::filesystem::path file = _folder / (std::string(key) + Extension);
    ClipRequest request(Enqueue([this, file, name = std::string(key)]() -> Result {
        std::ifstream stream(file, std::ios::binary);
        std::ostringstream text;
        if (stream.is_open())
            text << stream.rdbuf();
        if (!stream.is_open() || stream.bad()) {
            Log::Error(LogTag, "{}: cannot be read", file.string());
            return nullptr;
        }
        return Make(file.string(), text.str());
    }));
    _byKey.emplace(std::string(key), request);
    return request;
}

ClipRequest SoundLibrary::RequestText(std::string name, std::string text)
{
    return ClipRequest(Enqueue([this, name = std::move(name), text = std::move(text)] { return Make(name, text); }));
}

void SoundLibrary::PreloadAll()
{
    for (const auto& key : Keys())
        Request(key);
}

std::shared_future<SoundLibrary::Result> SoundLibrary::Enqueue(std::function<Result()> job)
{
    std::promise<Result> promise;
    std::shared_future<Result> future = promise.get_future().share();
    {
        const std::lock_guard lock(_mutex);
        _queue.emplace_back(std::move(promise), std::move(job));
    }
    _wake.notify_one();
    return future;
}

// Runs on the worker, which alone touches the content cache. Equal recipes share one clip.
SoundLibrary::Result SoundLibrary::Make(const std::string& name, const std::string& text)
{
    if (const auto found = _byContent.find(text); found != _byContent.end())
        return found->second;
    Result clip;
    try {
        const SoundRecipe recipe = SoundRecipe::Parse(text, name);
        clip = std::make_shared<AudioClip>(
            std::filesystem::path(name).stem().string(), SoundSynthesizer::Render(recipe), recipe.SampleRate);
    } catch (const SoundRecipeError& error) {
        Log::Error(LogTag, "{}", error.what());
    } catch (const std::exception& error) {
        Log::Error(LogTag, "{}: {}", name, error.what());
    }
    _byContent.emplace(text, clip);
    return clip;
}

void SoundLibrary::Work()
{
    for (;;) {
        std::pair<std::promise<Result>, std::function<Result()>> item;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping)
                return;
            item = std::move(_queue.front());
            _queue.pop_front();
        }
        try {
            item.first.set_value(item.second());
        } catch (...) {
            item.first.set_value(nullptr);
        }
    }
}

} // namespace Engine
