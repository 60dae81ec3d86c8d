#pragma once

#include "engine/reflect/Reflect.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Morvane::Template {

class TutorialStepData;

/// Every step of the whole tutorial, in order: the battle's steps and the lobby's. The splash asks it where the first
/// checkpoint lies, below which a player still belongs in the tutorial match. Content: `settings/tutorial/
/// TutorialCollection.json`, a list of step keys (empty keys are empty entries).
class TutorialCollection final {
public:
    FIELDS(TutorialCollection, _steps)

    static constexpr std::string_view ContentFile = "settings/tutorial/TutorialCollection.json";

    /// The collection under `contentRoot`; an empty one (logged) when its file is missing or does not read.
    static TutorialCollection Load(const std::filesystem::path& contentRoot);
    /// `Load` under the game's content root.
    static TutorialCollection Load();

    /// The smallest `StepIndex` of the listed checkpoint steps, whatever their order; −1 (logged) when none is a
    /// checkpoint, so that nobody is sent back into the tutorial match and no player data is reset.
    int GetFirstCheckpointStepIndex() const;

    std::vector<std::shared_ptr<const TutorialStepData>> Steps() const;

    std::vector<std::string> _steps;
    /// The content root the keys resolve under; the game's when empty.
    std::filesystem::path _contentRoot;
};

} // namespace Morvane::Template
