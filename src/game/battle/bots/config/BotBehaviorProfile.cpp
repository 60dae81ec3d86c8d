#include "game/battle/bots/config/BotBehaviorProfile.h"

#include "engine/device/FileText.h"
#include "engine/reflect/Json.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/bots/config/PlayTypeDecisionParameters.h"
#include "game/battle/bots/strategy/BotCoopStrategyProfile.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace Morvane::Template {

namespace {

std::string ReadFile(const std::filesystem::path& file)
{
    std::optional<std::string> text = Engine::ReadFileText(file);
    if (!text)
        throw std::runtime_error("bot asset not found: " + file.filename().string());
    return std::move(*text);
}

std::map<std::string, BotDecisionParametersBase::Reader, std::less<>>& Readers()
{
    static std::map<std::string, BotDecisionParametersBase::Reader, std::less<>> readers;
    return readers;
}

} // namespace

bool BotDecisionParametersBase::IsFirstPlay()
{
    return BotMatchSession::IsFirstPlayMatch();
}

std::shared_ptr<BotDecisionParametersBase> BotDecisionParametersBase::Load(const std::filesystem::path& file)
{
    const nlohmann::json asset = nlohmann::json::parse(ReadFile(file));
    const std::string type = asset.value("type", std::string());
    const nlohmann::json values
        = asset.contains("values") && asset["values"].is_object() ? asset["values"] : nlohmann::json::object();
    const auto found = Readers().find(type);
    if (found == Readers().end())
        throw std::invalid_argument("unknown bot parameter asset class: " + type);
    return found->second(values.dump());
}

bool BotDecisionParametersBase::RegisterClass(std::string_view className, Reader reader)
{
    return Readers().emplace(std::string(className), reader).second;
}

std::vector<std::string> BotDecisionParametersBase::RegisteredClasses()
{
    std::vector<std::string> names;
    for (const auto& [name, reader] : Readers())
        names.push_back(name);
    return names;
}

float BotBehaviorProfile::DecisionInterval() const
{
    return BotMatchSession::IsFirstPlayMatch() ? _firstPlayDecisionInterval : _decisionInterval;
}

float BotBehaviorProfile::SuboptimalChance() const
{
    return BotMatchSession::IsFirstPlayMatch() ? _firstPlaySuboptimalChance : _suboptimalChance;
}

float BotBehaviorProfile::PerceptionAccuracy() const
{
    return BotMatchSession::IsFirstPlayMatch() ? _firstPlayPerceptionAccuracy : _perceptionAccuracy;
}

BotBehaviorProfile BotBehaviorProfile::LoadAsset(const std::filesystem::path& contentRoot, const std::string& name)
{
    const std::filesystem::path folder = contentRoot / ContentFolder;
    BotBehaviorProfile profile = Engine::Json::Read<BotBehaviorProfile>(ReadFile(folder / (name + ".json")));
    if (!profile._playTypeParameters.empty())
        profile._loadedPlayTypeParameters = std::dynamic_pointer_cast<PlayTypeDecisionParameters>(
            BotDecisionParametersBase::Load(folder / "parameters" / (profile._playTypeParameters + ".json")));
    if (!profile._rhythmProfile.empty())
        profile._loadedRhythmProfile = std::make_shared<BotRhythmProfile>(
            Engine::Json::Read<BotRhythmProfile>(ReadFile(folder / (profile._rhythmProfile + ".json"))));
    if (!profile._coopStrategyProfile.empty())
        profile._loadedCoopStrategyProfile = std::make_shared<BotCoopStrategyProfile>(
            Engine::Json::Read<BotCoopStrategyProfile>(ReadFile(folder / (profile._coopStrategyProfile + ".json"))));
    for (DecisionEntry& entry : profile._enabledDecisions)
        if (!entry._parameters.empty()) {
            entry._loadedParameters
                = BotDecisionParametersBase::Load(folder / "parameters" / (entry._parameters + ".json"));
            entry._loadedParameters->LoadReferences(folder / "parameters");
        }
    return profile;
}

BotBehaviorProfile BotBehaviorProfile::Resolve(
    const std::filesystem::path& contentRoot, const BotBehaviorProfile& profile)
{
    if (!profile._enabledDecisions.empty() || profile._profileName.empty())
        return profile;
    return LoadAsset(contentRoot, "BotBehaviorProfile_" + profile._profileName);
}

} // namespace Morvane::Template
