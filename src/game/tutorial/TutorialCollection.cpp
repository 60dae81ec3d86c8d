/*
 * Reads the ordered list of step keys and turns it into step data on request. Load keeps the keys
 * and the root they came from, and Steps looks the keys up again on every call, so
 * GetFirstCheckpointStepIndex pays for a full pass over the list.
 */
#include "game/tutorial/TutorialCollection.h"

#include "engine/device/FileText.h"
#include "engine/reflect/Json.h"
#include "game/core/RLog.h"
#include "game/scenes/ServiceInitializer.h"
#include "game/tutorial/TutorialStepData.h"

#include <fmt/format.h>
#include <optional>

namespace Morvane::Template {

TutorialCollection TutorialCollection::Load(const std::filesystem::path& contentRoot)
{
    TutorialCollection collection;
    // Set ahead of reading, so that even an empty collection remembers its root.
    collection._contentRoot = contentRoot;
    const std::optional<std::string> text = Engine::ReadFileText(contentRoot / ContentFile);
    if (!text) {
        RLog::LogError("No TutorialCollection file", "TutorialCollection");
        return collection;
    }
    try {
        Engine::Json::Populate(*text, collection);
    } catch (const std::exception& error) {
        RLog::LogError(fmt::format("Reading the TutorialCollection failed: {}", error.what()), "TutorialCollection");
        // Populate may have added some keys before it threw; clearing them makes a failed read
        // give an empty list, not a partial one.
        collection._steps.clear();
    }
    return collection;
}

TutorialCollection TutorialCollection::Load()
{
    return Load(ServiceInitializer::ContentRoot());
}

std::vector<std::shared_ptr<const TutorialStepData>> TutorialCollection::Steps() const
{
    std::vector<std::shared_ptr<const TutorialStepData>> steps;
    steps.reserve(_steps.size());
    // Empty keys become null entries instead of being dropped, so positions in the result match
    // positions in _steps; callers must check for null.
    for (const std::string& key : _steps)
        steps.push_back(key.empty()
                ? nullptr
                : (_contentRoot.empty() ? TutorialStepData::Find(key) : TutorialStepData::Find(_contentRoot, key)));
    return steps;
}

int TutorialCollection::GetFirstCheckpointStepIndex() const
{
    std::optional<int> first;
    // Compares the steps' own StepIndex, not list positions: checkpoints listed as 12, 5, 9 give
    // 5.
    for (const auto& step : Steps())
        if (step && step->IsCheckPoint && (!first || step->StepIndex < *first))
            first = step->StepIndex;
    if (first)
        return *first;
    RLog::LogError(
        "체크포인트 스텝이 하나도 없음 - 전원 로비 재개로 폴백 (ResetData 초기화 방지)", "TutorialCollection");
    return -1;
}

} // namespace Morvane::Template
