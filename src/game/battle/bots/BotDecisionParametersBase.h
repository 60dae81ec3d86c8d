#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Morvane::Template {

/// Base of every decision's parameter asset. Each tunable value has a normal and a first-play field; the getters
/// pick the first-play one while the player's scripted first match runs.
class BotDecisionParametersBase {
public:
    virtual ~BotDecisionParametersBase() = default;
    /// A short title, for the debug inspector.
    virtual std::string DisplayName() const = 0;
    /// What the decision does, several lines, for the debug inspector.
    virtual std::string DisplaySummary() const = 0;

    /// Reads a parameter asset: a JSON object {"type": class name, "values": fields}. Throws
    /// `std::invalid_argument` for an unknown class and `std::runtime_error` for a file that cannot be read.
    static std::shared_ptr<BotDecisionParametersBase> Load(const std::filesystem::path& file);

protected:
    /// Whether the player's scripted first match runs.
    static bool IsFirstPlay();
    template <typename T> static const T& Pick(const T& normal, const T& firstPlay)
    {
        return IsFirstPlay() ? firstPlay : normal;
    }
};

} // namespace Morvane::Template
