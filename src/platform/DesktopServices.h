#pragma once

namespace Morvane::Platform {

/// Puts the desktop stand-ins behind the game's platform interfaces: the rewarded-ad sheet, the keyboard sheet, the
/// store (its purchase sheet charges nothing; its unconfirmed orders are kept in the data folder), push messaging,
/// and, in the current data folder, the analytics, both attribution suites' and crash-report files and the records of
/// scheduled notifications and review requests (none of those without a data folder). Call once the data folder is
/// open, before the game starts.
void InstallDesktopServices();

} // namespace Morvane::Platform
