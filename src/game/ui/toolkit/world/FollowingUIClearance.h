#pragma once

#include "game/ui/toolkit/ClearanceMark.h"

namespace Morvane::Template {

/// Marks a rectangle of the battle's HUD that stands over the world (the board at the bottom of the screen, a hero of
/// the preview strip over it): a world element set below its target that would reach under it stands above its target
/// instead, so that a hero's button by the HUD's edge stays whole and can be tapped (`Covers`). Main thread only.
class FollowingUIClearance final : public ClearanceMark<FollowingUIClearance> { };

} // namespace Morvane::Template
