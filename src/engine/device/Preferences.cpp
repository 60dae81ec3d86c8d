#include "engine/device/Preferences.h"

#include "engine/base/Log.h"
#include "engine/device/AtomicFile.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>
#include <utility>

namespace Engine {
namespace {

constexpr std::string_view LogTag = "Preferences";

void CheckUtf8(std::string_view text, std::string_view what)
{
    try {
        static_cast<void>(nlohmann::json(text).dump());
    } catch (const nlohmann::json::type_error&) {
        throw std::invalid_argument(std::string("a preference ") + std::string(what) + " must be UTF-8 text");
    }
}

/// The value stored under `key` when it is a `T`; none when the key is missing or holds another type.
template <typename T, typename Values> const T* StoredAs(const Values& values, std::string_view key)
{
    const auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

constexpr std::string_view SavingMark = ".saving-";

/// The number of a saved text of `file` from its name, or 0 when the name is another file's.
std::uint64_t SavingNumber(const std::filesystem::path& file, const std::filesystem::path& candidate)
{
    const std::string prefix = file.filename().string() + std::string(SavingMark);
    const std::string name = candidate.filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return 0;
    const std::string_view digits = std::string_view(name).substr(prefix.size());
    if (digits.size() > 19) // more than a 64-bit number holds
        return 0;
    std::uint64_t number = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9')
            return 0;
        number = number * 10 + std::uint64_t(digit - '0');
    }
    return number;
}

} // namespace

/// Puts saved texts in place on a thread of its own, in the order they were handed over. Of several that wait, only
/// the newest reaches the disk and the older are deleted before it is renamed, so that every text still waiting at
/// any moment is newer than the file.
class Preferences::Writer final {
public:
    explicit Writer(std::filesystem::path file)
        : _file(std::move(file))
        , _thread([this] { Run(); })
    {
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer()
    {
        {
            const std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _changed.notify_all();
        _thread.join();
    }

    /// `texts` in the order they were saved, the newest last.
    void Hand(std::vector<std::filesystem::path> texts)
    {
        {
            const std::lock_guard lock(_mutex);
            _waiting.insert(
                _waiting.end(), std::make_move_iterator(texts.begin()), std::make_move_iterator(texts.end()));
        }
        _changed.notify_all();
    }

    void WaitIdle()
    {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _waiting.empty() && !_busy; });
    }

    /// The failure of the last text put in place, once; none when it succeeded.
    std::exception_ptr TakeFailure()
    {
        const std::lock_guard lock(_mutex);
        return std::exchange(_failure, nullptr);
    }

private:
    void Run()
    {
        std::unique_lock lock(_mutex);
        while (true) {
            _changed.wait(lock, [this] { return _stopping || !_waiting.empty(); });
            if (_waiting.empty())
                return;
            const std::vector<std::filesystem::path> texts = std::exchange(_waiting, {});
            _busy = true;
            lock.unlock();
            for (size_t i = 0; i + 1 < texts.size(); ++i) {
                std::error_code ignored;
                std::filesystem::remove(texts[i], ignored);
            }
            std::exception_ptr failure;
            try {
                AtomicFile::Replace(texts.back(), _file);
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            _busy = false;
            // A newer text in place holds everything an older failed one held.
            _failure = failure;
            _changed.notify_all();
        }
    }

    const std::filesystem::path _file;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<std::filesystem::path> _waiting;
    bool _busy = false;
    bool _stopping = false;
    std::exception_ptr _failure;
    std::thread _thread; // last: it starts once the rest is made
};

Preferences::Preferences(std::filesystem::path file)
    : _file(std::move(file))
{
    Load();
}

Preferences::~Preferences()
{
    try {
        if (Save())
            Flush();
        else
            Log::Error(LogTag, "Unsaved preferences are lost: the disk refused them.");
    } catch (const std::exception& error) {
        Log::Error(LogTag, "Unsaved preferences are lost: {}", error.what());
    }
}

namespace {

/// The values of a file's text; throws when the text is no JSON object. Values of no storable type are left out.
template <typename Values> Values ParseValues(const std::string& text, const std::filesystem::path& file)
{
    Values values;
    const auto document = nlohmann::json::parse(text);
    if (!document.is_object())
        throw std::runtime_error("not a JSON object");
    for (const auto& [key, value] : document.items()) {
        if (value.is_string())
            values.emplace(key, value.get<std::string>());
        else if (value.is_number_integer() && value >= std::numeric_limits<int>::min()
            && value <= std::numeric_limits<int>::max())
            values.emplace(key, value.get<int>());
        else if (value.is_number_float() && std::isfinite(value.get<float>()))
            values.emplace(key, value.get<float>());
        else
            Log::Warning(
                LogTag, "{}: the key \"{}\" holds no text, int or float, and is left out.", file.string(), key);
    }
    return values;
}

} // namespace

void Preferences::Load()
{
    // Texts saved before a kill and not yet put in place. The newest whole one holds the last save; one that the kill
    // cut short does not parse. Left where they are until the first write here drops them.
    std::vector<std::pair<std::uint64_t, std::filesystem::path>> saved;
    std::error_code ignored;
    const auto folder = _file.parent_path().empty() ? std::filesystem::path(".") : _file.parent_path();
    for (std::filesystem::directory_iterator entry(folder, ignored), end; !ignored && entry != end;
        entry.increment(ignored))
        if (const std::uint64_t number = SavingNumber(_file, entry->path()))
            saved.emplace_back(number, entry->path());
    std::sort(saved.begin(), saved.end());
    for (const auto& [number, path] : saved) {
        _leftovers.push_back(path);
        _nextSaving = number + 1;
    }
    for (auto newest = saved.rbegin(); newest != saved.rend(); ++newest) {
        try {
            if (const auto text = AtomicFile::ReadText(newest->second)) {
                _values = ParseValues<Values>(*text, newest->second);
                return;
            }
        } catch (const std::exception&) {
            // Cut short by the kill: the one before it, or the file, holds the last whole save.
        }
    }

    const auto text = AtomicFile::ReadText(_file);
    if (!text)
        return;
    try {
        _values = ParseValues<Values>(*text, _file);
    } catch (const std::exception& error) {
        _values.clear();
        auto aside = _file;
        aside += ".broken";
        std::error_code ignored;
        std::filesystem::rename(_file, aside, ignored);
        Log::Warning(LogTag, "{} could not be read ({}); it was moved to {} and the preferences start empty.",
            _file.string(), error.what(), aside.string());
    }
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const
{
    const std::string* text = StoredAs<std::string>(_values, key);
    return text ? *text : std::string(fallback);
}

int Preferences::GetInt(std::string_view key, int fallback) const
{
    const int* value = StoredAs<int>(_values, key);
    return value ? *value : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const
{
    const float* value = StoredAs<float>(_values, key);
    return value ? *value : fallback;
}

void Preferences::Put(std::string_view key, Value value)
{
    CheckUtf8(key, "key");
    const auto found = _values.find(key);
    if (found == _values.end())
        _values.emplace(std::string(key), std::move(value));
    else if (found->second == value)
        return;
    else
        found->second = std::move(value);
    _unsaved = true;
}

void Preferences::SetString(std::string_view key, std::string_view value)
{
    CheckUtf8(value, "value");
    Put(key, std::string(value));
}

void Preferences::SetInt(std::string_view key, int value)
{
    Put(key, value);
}

void Preferences::SetFloat(std::string_view key, float value)
{
    if (!std::isfinite(value))
        throw std::invalid_argument("a preference float must be finite");
    Put(key, value);
}

bool Preferences::HasKey(std::string_view key) const
{
    return _values.contains(key);
}

void Preferences::DeleteKey(std::string_view key)
{
    const auto found = _values.find(key);
    if (found == _values.end())
        return;
    _values.erase(found);
    _unsaved = true;
}

void Preferences::DeleteAll()
{
    if (_values.empty())
        return;
    _values.clear();
    _unsaved = true;
}

std::filesystem::path Preferences::SavingFile(std::uint64_t number) const
{
    auto path = _file;
    path += std::string(SavingMark) + std::to_string(number);
    return path;
}

void Preferences::ThrowFailedWrite()
{
    if (!_writer)
        return;
    if (const std::exception_ptr failure = _writer->TakeFailure()) {
        _unsaved = true;
        std::rethrow_exception(failure);
    }
}

void Preferences::LogRefusal(const std::exception& error)
{
    if (!std::exchange(_refused, true))
        Log::Error(
            LogTag, "The disk refused the preferences; they stay in memory until a save is written: {}", error.what());
}

bool Preferences::Save()
{
    try {
        ThrowFailedWrite();
    } catch (const std::system_error& error) {
        // Unsaved again: written anew below.
        LogRefusal(error);
    }
    if (!_unsaved)
        return true;
    auto document = nlohmann::ordered_json::object();
    for (const auto& [key, value] : _values)
        std::visit([&](const auto& v) { document[key] = v; }, value);
    // A number is used once, also when its write fails.
    const auto saving = SavingFile(_nextSaving++);
    try {
        AtomicFile::WriteUnflushed(saving, document.dump(2) + "\n");
    } catch (const std::system_error& error) {
        LogRefusal(error);
        return false;
    }
    _unsaved = false;
    if (std::exchange(_refused, false))
        Log::Info(LogTag, "The preferences are written again.");
    std::vector<std::filesystem::path> texts = std::exchange(_leftovers, {});
    texts.push_back(saving);
    if (!_writer) {
        try {
            _writer = std::make_unique<Writer>(_file);
        } catch (const std::system_error& error) {
            // No thread to put it in place: it is put in place here, as the writer would have.
            if (!std::exchange(_writerRefused, true))
                Log::Warning(LogTag, "The preferences are put in place as they are saved: {}", error.what());
            return PutInPlace(std::move(texts));
        }
    }
    _writer->Hand(std::move(texts));
    return true;
}

bool Preferences::PutInPlace(std::vector<std::filesystem::path> texts)
{
    for (size_t i = 0; i + 1 < texts.size(); ++i) {
        std::error_code ignored;
        std::filesystem::remove(texts[i], ignored);
    }
    try {
        AtomicFile::Replace(texts.back(), _file);
    } catch (const std::system_error& error) {
        _leftovers.push_back(texts.back());
        _unsaved = true;
        LogRefusal(error);
        return false;
    }
    return true;
}

void Preferences::Flush()
{
    if (_writer)
        _writer->WaitIdle();
    ThrowFailedWrite();
}

} // namespace Engine
