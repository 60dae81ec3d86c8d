/*
 * Registers the enemy skill table, keyed by SkillIndex and by Idx.
 */
#include "game/tables/stage/SpecData_EnemySkill.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_EnemySkill);

} // namespace Morvane::Template
