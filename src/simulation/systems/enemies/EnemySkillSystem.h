/*
 * Declares the system that feeds skill commands into enemies' skill components and then updates
 * those skills; Update calls ProcessConfigCommands, which hands each command to the Apply method
 * for its type.
 */
#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

class SetEnemySkillConfigCommand;
class EnemySkillTargetsCommand;
class InjectEnemySkillsCommand;

/// Runs the enemies' skills and takes the targets their authority chose.
class EnemySkillSystem final : public Lockstep::System {
public:
    const char* Name() const override { return "EnemySkillSystem"; }
    void Update(Frame& frame) override;

    static void ProcessConfigCommands(Frame& frame);
    static void ApplyConfigCommand(Frame& frame, const SetEnemySkillConfigCommand& command);
    static void ApplyTargetsCommand(Frame& frame, const EnemySkillTargetsCommand& command);
    static void ApplyInjectCommand(Frame& frame, const InjectEnemySkillsCommand& command);
};
