#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Morvane::Template {

/// The second attribution suite's device id ("sdid"), kept in the device's preferences once the suite handed it out.
class SingularSdidStore final {
public:
    static constexpr std::string_view SdidKey = "Singular.Sdid";

    /// The stored id, or none when empty or never stored (or there is no data folder).
    std::optional<std::string> Load() const;
    /// Ignores an empty id and the stored one; otherwise stores it and writes the preferences at once.
    void Save(std::string_view sdid) const;
};

/// Receives the suite's device id and keeps it.
class SingularSdidReceiver final {
public:
    void SdidReceived(std::string_view sdid) const { _store.Save(sdid); }
    void DidSetSdid(std::string_view) const { }

private:
    SingularSdidStore _store;
};

/// What a receipt check sends about attribution: the device id, read anew each time (absent until the suite has
/// delivered one on this device), and the tracking status, which is never asked on this platform.
class SingularPurchaseAttribution final {
public:
    static constexpr std::int64_t ATT_STATUS_NOT_APPLICABLE = 0;

    std::optional<std::string> Sdid() const { return _sdidStore.Load(); }
    std::int64_t AttStatus() const { return ATT_STATUS_NOT_APPLICABLE; }

private:
    SingularSdidStore _sdidStore;
};

} // namespace Morvane::Template
