#include "engine/device/Preferences.h"

#include "engine/base/Log.h"
#include "engine/device/AtomicFile.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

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

} // namespace

Preferences::Preferences(std::filesystem::path file)
    : _file(std::move(file))
{
    Load();
}

Preferences::~Preferences()
{
    try {
        Save();
    } catch (const std::exception& error) {
        Log::Error(LogTag, "Unsaved preferences are lost: {}", error.what());
    }
}

void Preferences::Load()
{
    const auto text = AtomicFile::ReadText(_file);
    if (!text)
        return;
    try {
        const auto document = nlohmann::json::parse(*text);
        if (!document.is_object())
            throw std::runtime_error("not a JSON object");
        for (const auto& [key, value] : document.items()) {
            if (value.is_string())
                _values.emplace(key, value.get<std::string>());
            else if (value.is_number_integer() && value >= std::numeric_limits<int>::min()
                && value <= std::numeric_limits<int>::max())
                _values.emplace(key, value.get<int>());
            else if (value.is_number_float() && std::isfinite(value.get<float>()))
                _values.emplace(key, value.get<float>());
            else
                Log::Warning(
                    LogTag, "{}: the key \"{}\" holds no text, int or float, and is left out.", _file.string(), key);
        }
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
    const auto found = _values.find(key);
    if (found == _values.end())
        return std::string(fallback);
    if (const auto* text = std::get_if<std::string>(&found->second))
        return *text;
    return std::string(fallback);
}

int Preferences::GetInt(std::string_view key, int fallback) const
{
    const auto found = _values.find(key);
    if (found == _values.end())
        return fallback;
    const auto* value = std::get_if<int>(&found->second);
    return value ? *value : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const
{
    const auto found = _values.find(key);
    if (found == _values.end())
        return fallback;
    const auto* value = std::get_if<float>(&found->second);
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

void Preferences::Save()
{
    if (!_unsaved)
        return;
    auto document = nlohmann::ordered_json::object();
    for (const auto& [key, value] : _values)
        std::visit([&](const auto& v) { document[key] = v; }, value);
    AtomicFile::Write(_file, document.dump(2) + "\n");
    _unsaved = false;
}

} // namespace Engine
