/*
 * Loads a behaviour profile from JSON together with the assets it names, and chooses between
 * normal and first-play values when a getter is called. Parameter assets vary in class, so their
 * type string is looked up in a registry that maps class names to readers. The loaded pointers are
 * not reflected fields; LoadAsset fills them from the names after the profile itself has been
 * read.
 */
#include "game/battle/bots/config/BotBehaviorProfile.h"

#include "engine/reflect/JsonValue.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/bots/config/BotAssetFile.h"
#include "game/battle/bots/config/PlayTypeDecisionParameters.h"
#include "game/battle/bots/strategy/BotCoopStrategyProfile.h"

#include <map>
#include <stdexcept>

namespace Morvane::Template {

namespace {

std::map<std::string, BotDecisionParametersBase::Reader, std::less<>>& Readers()
{
    // Built on first use, so a class registering during static initialisation of another source
    // file finds a constructed map whatever the initialisation order.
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
    const Engine::JsonValue asset = Engine::JsonValue::Parse(ReadBotAssetText(file));
    const std::string type = asset.Member("type").AsString();
    const Engine::JsonValue values = asset.Member("values");
    const auto found = Readers().find(type);
    if (found == Readers().end())
        throw std::invalid_argument("unknown bot parameter asset class: " + type);
    // When the values are not an object, the reader gets an empty one, so the class keeps its own
    // field defaults.
    return found->second(values.IsObject() ? values.ToText() : std::string("{}"));
}

bool BotDecisionParametersBase::RegisterClass(std::string_view className, Reader reader)
{
    // An existing entry is kept: registering a name twice returns false and leaves the first
    // reader in place.
    return Readers().emplace(std::string(className), reader).second;
}

float BotBehaviorProfile::DecisionInterval() const
{
    // The match state is asked on each call, so one loaded profile can serve both first-play and
    // later matches.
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
    BotBehaviorProfile profile = ReadBotAsset<BotBehaviorProfile>(folder / (name + ".json"));
    // The cast gives null when the asset holds another parameter class, which then reads the same
    // as naming no asset.
    if (!profile._playTypeParameters.empty())
        profile._loadedPlayTypeParameters = std::dynamic_pointer_cast<PlayTypeDecisionParameters>(
            BotDecisionParametersBase::Load(folder / "parameters" / (profile._playTypeParameters + ".json")));
    if (!profile._rhythmProfile.empty())
        profile._loadedRhythmProfile = std::make_shared<BotRhythmProfile>(
            ReadBotAsset<BotRhythmProfile>(folder / (profile._rhythmProfile + ".json")));
    if (!profile._coopStrategyProfile.empty())
        profile._loadedCoopStrategyProfile = std::make_shared<BotCoopStrategyProfile>(
            ReadBotAsset<BotCoopStrategyProfile>(folder / (profile._coopStrategyProfile + ".json")));
    // Disabled entries are loaded too; entries without an asset name keep a null pointer.
    for (DecisionEntry& entry : profile._enabledDecisions)
        if (!entry._parameters.empty()) {
            entry._loadedParameters
                = BotDecisionParametersBase::Load(folder / "parameters" / (entry._parameters + ".json"));
            // A second step, because the names of further assets are known only once the entry's
            // own fields have been read.
            entry._loadedParameters->LoadReferences(folder / "parameters");
        }
    return profile;
}

BotBehaviorProfile BotBehaviorProfile::Resolve(
    const std::filesystem::path& contentRoot, const BotBehaviorProfile& profile)
{
    // Decisions already present win over the name, so a filled profile is returned without
    // touching the disk. Otherwise a profile named Foo loads BotBehaviorProfile_Foo.json.
    if (!profile._enabledDecisions.empty() || profile._profileName.empty())
        return profile;
    return LoadAsset(contentRoot, "BotBehaviorProfile_" + profile._profileName);
}

} // namespace Morvane::Template
