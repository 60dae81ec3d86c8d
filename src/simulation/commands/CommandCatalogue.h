#pragma once

#include "lockstep/Command.h"

/// Registers the simulation's 55 command types in their fixed order (FrameBatchCommand is type 3,
/// IdleBoardRestoreCommand type 57). Every client registers the same list.
struct CommandCatalogue {
    static void RegisterAll(Lockstep::CommandRegistry& registry);
};
