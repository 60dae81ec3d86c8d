#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_IdleWaveSpawn; its field names are the JSON members of an override.
struct IdleWaveSpawnData {
    FIELDS(IdleWaveSpawnData)
};

/// Design table SpecData_IdleWaveSpawn.
class SpecData_IdleWaveSpawn final : public SpecTable<IdleWaveSpawnData> {
    SPEC_DATA(SpecData_IdleWaveSpawn)
};

} // namespace Morvane::Template
