#pragma once

namespace Morvane::Template {

/// The base of a platform service's interface: the program installs one implementation (a desktop stand-in here, a
/// device's own on a phone) and the game reaches it through `Current()`. Nothing here owns it: the installer keeps it
/// alive while it is installed. Main thread only.
template <typename T> class InstalledService {
public:
    /// The one the program installed, or null.
    static T* Current() noexcept { return _current; }
    static void SetCurrent(T* service) noexcept { _current = service; }

private:
    static inline T* _current = nullptr;
};

} // namespace Morvane::Template
