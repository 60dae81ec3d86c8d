/*
 * Turns step keys into shared, read-only step objects read from JSON files under the content
 * folder. Find answers from a process-wide cache first and otherwise checks the key, reads the
 * file and fills a new object. ResolveTutorialSteps does this for a whole list.
 */
#include "game/tutorial/TutorialStepData.h"

#include "engine/device/FileText.h"
#include "engine/reflect/Json.h"
#include "game/core/RLog.h"
#include "game/scenes/ServiceInitializer.h"

#include <fmt/format.h>
#include <map>

namespace Morvane::Template {
namespace {

constexpr std::string_view LogTag = "TutorialStepData";

// The transparent comparator lets Find look up a string_view without building a string.
std::map<std::string, std::shared_ptr<const TutorialStepData>, std::less<>>& Cache()
{
    static std::map<std::string, std::shared_ptr<const TutorialStepData>, std::less<>> cache;
    return cache;
}

/// Letters, digits, '_' and '-' only: a key names a file of the folder and nothing else.
bool IsPlainKey(std::string_view key)
{
    if (key.empty() || key.size() > 128)
        return false;
    for (const char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

} // namespace

std::shared_ptr<const TutorialStepData> TutorialStepData::Find(
    const std::filesystem::path& contentRoot, std::string_view key)
{
    auto& cache = Cache();
    if (const auto found = cache.find(key); found != cache.end())
        return found->second;
    std::shared_ptr<const TutorialStepData> step;
    if (!IsPlainKey(key)) {
        RLog::LogError(fmt::format("Not a valid step key: '{}'", key), LogTag);
    } else {
        const std::filesystem::path file = contentRoot / ContentFolder / (std::string(key) + ".json");
        const std::optional<std::string> text = Engine::ReadFileText(file);
        if (!text) {
            RLog::LogError(fmt::format("No step file: {}", key), LogTag);
        } else {
            try {
                auto read = std::make_shared<TutorialStepData>();
                Engine::Json::Populate(*text, *read);
                // Handed over only after Populate succeeds, so a half-filled step never gets out.
                step = std::move(read);
            } catch (const std::exception& error) {
                RLog::LogError(fmt::format("The step file could not be read: {}: {}", key, error.what()), LogTag);
            }
        }
    }
    // Failures are cached as null too, so a bad key is logged and tried once until ClearCache is
    // called.
    cache.insert_or_assign(std::string(key), step);
    return step;
}

std::shared_ptr<const TutorialStepData> TutorialStepData::Find(std::string_view key)
{
    return Find(ServiceInitializer::ContentRoot(), key);
}

void TutorialStepData::ClearCache()
{
    // Steps already handed out stay alive through their shared pointers.
    Cache().clear();
}

std::vector<std::shared_ptr<const TutorialStepData>> ResolveTutorialSteps(const std::vector<std::string>& keys)
{
    std::vector<std::shared_ptr<const TutorialStepData>> steps;
    steps.reserve(keys.size());
    // Empty or failed keys keep their place as null, so callers have to test each entry.
    for (const std::string& key : keys)
        steps.push_back(key.empty() ? nullptr : TutorialStepData::Find(key));
    return steps;
}

} // namespace Morvane::Template
