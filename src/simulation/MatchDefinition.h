#pragma once

#include "lockstep/GameDefinition.h"

/// The battle simulation as the lockstep layer runs it: the match globals and the entity components, the 55
/// command types, and the systems of a match in their fixed order, chosen once from the RuntimeConfig's mode flags.
class MatchDefinition final : public Lockstep::GameDefinition {
public:
    MatchDefinition();

    const Lockstep::StateSchema& Schema() const override { return _schema; }
    const Lockstep::CommandRegistry& Commands() const override { return _commands; }
    std::vector<std::unique_ptr<Lockstep::System>> CreateSystems(const Lockstep::SessionConfig& config) const override;

    /// The names of a match's systems in run order.
    static std::vector<std::string> SystemNames(const Lockstep::SessionConfig& config);

private:
    Lockstep::StateSchema _schema;
    Lockstep::CommandRegistry _commands;
};
