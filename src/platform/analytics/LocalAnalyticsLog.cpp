/*
 * Turns analytics calls into JSON lines and appends them to size-capped files. AnalyticsLine
 * starts a record with the time and one member naming its kind; callers may add further members,
 * then pass the text to CappedLogFile::Append. LogEvent writes to the analytics file, SetUserId to
 * both, and the tracking, ad and push token calls to the attribution file. Append is the one place
 * here that touches the disk.
 */
#include "platform/analytics/LocalAnalyticsLog.h"

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/reflect/JsonValue.h"

#include <fstream>
#include <system_error>

namespace Morvane::Platform {

namespace {

// One overload per value type keeps each value's JSON type: a flag stays a flag rather than
// turning into a number, an unset value becomes null, and an enum is written by its name.
Engine::JsonValue ToJson(const Template::AnalyticsValue& value)
{
    struct Convert {
        Engine::JsonValue operator()(std::monostate) const { return nullptr; }
        Engine::JsonValue operator()(const std::string& text) const { return text; }
        Engine::JsonValue operator()(bool flag) const { return flag; }
        Engine::JsonValue operator()(int32_t number) const { return number; }
        Engine::JsonValue operator()(int64_t number) const { return number; }
        Engine::JsonValue operator()(float number) const { return number; }
        Engine::JsonValue operator()(double number) const { return number; }
        Engine::JsonValue operator()(const Template::AnalyticsEnum& member) const { return member.name; }
    };
    return std::visit(Convert {}, value);
}

} // namespace

Engine::JsonValue AnalyticsAttributesToJson(const Template::AnalyticsAttributes& attributes)
{
    Engine::JsonValue object = Engine::JsonValue::Object();
    for (const auto& [key, value] : attributes)
        object.Set(key, ToJson(value));
    return object;
}

Engine::JsonValue AnalyticsLine(std::string_view kind, std::string_view name)
{
    Engine::JsonValue line = Engine::JsonValue::Object();
    line.Set("time", Engine::DateTime::DeviceUtcNow().ToUtcSecondsText());
    // The kind is the member's key, so AnalyticsLine("event", "level_up") gives an object with
    // "time" and "event": "level_up".
    line.Set(std::string(kind), std::string(name));
    return line;
}

CappedLogFile::CappedLogFile(std::filesystem::path file, uintmax_t limitBytes)
    : _file(std::move(file))
    , _limit(limitBytes)
{
}

void CappedLogFile::Append(const std::string& line)
{
    // Held until the stream below has closed, so two threads cannot both roll the file or mix
    // their lines.
    const std::lock_guard lock(_mutex);
    std::error_code error;
    std::filesystem::create_directories(_file.parent_path(), error);
    const uintmax_t size = std::filesystem::file_size(_file, error);
    // The 1 counts the newline. With a limit of 1048576 and 1048500 bytes on disk, a 75-byte line
    // just fits and a 76-byte one rolls the file first. A file that does not exist yet sets error,
    // which skips the roll.
    if (!error && size + line.size() + 1 > _limit) {
        std::filesystem::path old = _file;
        old += ".1";
        std::filesystem::rename(_file, old, error);
    }
    std::ofstream out(_file, std::ios::app | std::ios::binary);
    out << line << '\n';
}

LocalAnalyticsLog::LocalAnalyticsLog(const std::filesystem::path& folder)
    : _analytics(folder / "analytics.log", LimitBytes)
    , _attribution(folder / "attribution.log", LimitBytes)
{
}

void LocalAnalyticsLog::LogEvent(std::string_view name, const std::vector<Template::AnalyticsParameter>& parameters)
{
    Engine::JsonValue line = AnalyticsLine("event", name);
    Engine::JsonValue values = Engine::JsonValue::Object();
    for (const auto& parameter : parameters)
        values.Set(
            parameter.key, std::visit([](const auto& value) { return Engine::JsonValue(value); }, parameter.value));
    line.Set("parameters", std::move(values));
    _analytics.Append(line.ToText());
}

void LocalAnalyticsLog::TrackCustomEvent(
    std::string_view name, const Template::AnalyticsAttributes& semantic, const Template::AnalyticsAttributes& custom)
{
    Engine::JsonValue line = AnalyticsLine("event", name);
    line.Set("semantic", AnalyticsAttributesToJson(semantic));
    line.Set("custom", AnalyticsAttributesToJson(custom));
    _attribution.Append(line.ToText());
}

void LocalAnalyticsLog::SetUserId(std::string_view userId)
{
    // Built once so that both files carry the same time for the change.
    const std::string line = AnalyticsLine("userId", userId).ToText();
    _analytics.Append(line);
    _attribution.Append(line);
}

void LocalAnalyticsLog::StartTracking()
{
    _attribution.Append(AnalyticsLine("tracking", "install").ToText());
}

void LocalAnalyticsLog::StartPurchaseTracking()
{
    _attribution.Append(AnalyticsLine("tracking", "purchases").ToText());
}

void LocalAnalyticsLog::TrackAdImpression(const Template::AnalyticsAttributes& semantic)
{
    TrackCustomEvent("ad_impression", semantic, {});
}

void LocalAnalyticsLog::TrackAdClick(const Template::AnalyticsAttributes& semantic)
{
    TrackCustomEvent("ad_click", semantic, {});
}

void LocalAnalyticsLog::RegisterPushToken(std::string_view token)
{
    _attribution.Append(AnalyticsLine("pushToken", token).ToText());
}

} // namespace Morvane::Platform
