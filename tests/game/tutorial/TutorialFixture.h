#pragma once

#include "engine/device/TemporaryFolder.h"
#include "game/core/RLog.h"
#include "game/player/models/UserTutorialModel.h"
#include "game/tutorial/TutorialEventChannel.h"
#include "game/tutorial/TutorialStepData.h"
#include "game/ui/toolkit/PlayerDataFixture.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace Morvane::Template::Testing {

/// The toolkit with a player's data, the tutorial channel and a content folder of its own for step files.
class TutorialFixture : public PlayerDataFixture {
protected:
    void SetUp() override
    {
        PlayerDataFixture::SetUp();
        TutorialStepData::ClearCache();
        channel = hub->GetEvent<TutorialEventChannel>();
        tutorial = data->UserTutorialModel();
        std::filesystem::create_directories(content / TutorialStepData::ContentFolder);
    }
    void TearDown() override
    {
        TutorialStepData::ClearCache();
        PlayerDataFixture::TearDown();
    }

    /// Writes a step file (JSON of the step's fields) under the fixture's content root.
    void WriteStep(const std::string& key, const std::string& json)
    {
        std::ofstream(content / TutorialStepData::ContentFolder / (key + ".json")) << json;
    }
    std::shared_ptr<const TutorialStepData> Step(const std::string& key)
    {
        return TutorialStepData::Find(content, key);
    }
    static bool Logged(std::string_view text)
    {
        for (const auto& report : RLog::Reports().Pending())
            if (std::string_view(report.what()).find(text) != std::string_view::npos)
                return true;
        return false;
    }

    Engine::Testing::TemporaryFolder contentFolder;
    std::filesystem::path content = contentFolder.Path();
    Engine::Ref<TutorialEventChannel> channel;
    Engine::Ref<UserTutorialModel> tutorial;
};

} // namespace Morvane::Template::Testing
