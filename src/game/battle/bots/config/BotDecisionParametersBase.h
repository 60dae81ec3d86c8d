#pragma once

#include "engine/reflect/Json.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Morvane::Template {

/// Base of every decision's parameter asset. Each tunable value has a normal and a first-play field; the getters
/// pick the first-play one while the player's scripted first match runs. A parameter class makes itself loadable
/// with `REGISTER_BOT_PARAMETERS` in its source file.
class BotDecisionParametersBase {
public:
    virtual ~BotDecisionParametersBase() = default;
    /// A short title, for the debug inspector.
    virtual std::string DisplayName() const = 0;
    /// What the decision does, several lines, for the debug inspector.
    virtual std::string DisplaySummary() const = 0;
    /// Loads the other assets this one names, from the parameter folder; most name none.
    virtual void LoadReferences(const std::filesystem::path&) { }

    /// Reads a parameter asset: a JSON object {"type": class name, "values": fields}. Throws
    /// `std::invalid_argument` for an unknown class and `std::runtime_error` for a file that cannot be read.
    static std::shared_ptr<BotDecisionParametersBase> Load(const std::filesystem::path& file);

    using Reader = std::shared_ptr<BotDecisionParametersBase> (*)(std::string_view valuesJson);
    /// Makes a parameter class loadable under its class name.
    static bool RegisterClass(std::string_view className, Reader reader);
    template <typename T> static std::shared_ptr<BotDecisionParametersBase> ReadAs(std::string_view valuesJson)
    {
        auto parameters = std::make_shared<T>();
        Engine::Json::Populate(valuesJson, *parameters);
        return parameters;
    }

protected:
    /// Whether the player's scripted first match runs.
    static bool IsFirstPlay();
    template <typename T> static const T& Pick(const T& normal, const T& firstPlay)
    {
        return IsFirstPlay() ? firstPlay : normal;
    }
};

/// Registers a parameter class, once, in its own source file.
#define REGISTER_BOT_PARAMETERS(Class)                                                                                 \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool BotParametersRegistered_##Class                                                        \
        = ::Morvane::Template::BotDecisionParametersBase::RegisterClass(                                               \
            #Class, &::Morvane::Template::BotDecisionParametersBase::ReadAs<Class>);                                   \
    }

} // namespace Morvane::Template
