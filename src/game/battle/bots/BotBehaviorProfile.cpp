/*
 * Loads bot profiles and their decision parameters from JSON assets, and picks between first-play
 * and usual tuning values. Resolve takes a profile that may hold little more than a name and
 * passes it to LoadAsset, which reads the full profile and then has Load read each parameter asset
 * it names. Load chooses the concrete parameter type from the asset's type string. A missing file
 * or unknown type throws, so no half-loaded profile is returned.
 */
#include "game/battle/bots/BotBehaviorProfile.h"

#include "engine/reflect/Json.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/bots/MergeSpellDecisionParameters.h"
#include "game/battle/bots/SummonSpellDecisionParameters.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace Morvane::Template {

namespace {

// Binary mode keeps the bytes as stored, with no newline translation. The error names the file
// without its folder.
std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("bot asset not found: " + file.filename().string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Populate overwrites the members of a default-built T, so an asset can list just the values it
// changes. Anything but an object, such as null, leaves the defaults.
template <typename T> std::shared_ptr<BotDecisionParametersBase> ReadParameters(const nlohmann::json& values)
{
    auto parameters = std::make_shared<T>();
    if (values.is_object())
        Engine::Json::Populate(values.dump(), *parameters);
    return parameters;
}

} // namespace

bool BotDecisionParametersBase::IsFirstPlay()
{
    return BotMatchSession::IsFirstPlayMatch();
}

// A new parameter class needs its own branch here. An asset without a type matches no branch and
// throws like an unknown one, and malformed JSON throws from parse.
std::shared_ptr<BotDecisionParametersBase> BotDecisionParametersBase::Load(const std::filesystem::path& file)
{
    const nlohmann::json asset = nlohmann::json::parse(ReadFile(file));
    const std::string type = asset.value("type", std::string());
    const nlohmann::json values = asset.contains("values") ? asset["values"] : nlohmann::json::object();
    if (type == "SummonSpellDecisionParameters")
        return ReadParameters<SummonSpellDecisionParameters>(values);
    if (type == "MergeSpellDecisionParameters")
        return ReadParameters<MergeSpellDecisionParameters>(values);
    throw std::invalid_argument("unknown bot parameter asset class: " + type);
}

// The session is asked at each call, so the value follows the current match and isn't fixed when
// the profile loads.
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
    // Entries are taken by reference so that the loaded parameters stay in the returned profile.
    // An entry that names no asset is skipped.
    for (DecisionEntry& entry : profile._enabledDecisions)
        if (!entry._parameters.empty())
            entry._loadedParameters
                = BotDecisionParametersBase::Load(folder / "parameters" / (entry._parameters + ".json"));
    return profile;
}

// A profile that already lists decisions, or has no name to look up, comes back as it is.
// Otherwise the asset replaces it whole: the name Hard loads BotBehaviorProfile_Hard.json.
BotBehaviorProfile BotBehaviorProfile::Resolve(
    const std::filesystem::path& contentRoot, const BotBehaviorProfile& profile)
{
    if (!profile._enabledDecisions.empty() || profile._profileName.empty())
        return profile;
    return LoadAsset(contentRoot, "BotBehaviorProfile_" + profile._profileName);
}

} // namespace Morvane::Template
