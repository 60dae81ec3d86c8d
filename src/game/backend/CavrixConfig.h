#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The backend client's settings, process-wide. `Cavrix::Configure` and `Cavrix::LoadConnection` fill them; nothing
/// resets them on logout or restart.
/// Unsafe: `Password` is the sealing secret shared with the backend. It comes from the connection file, is never
/// built in, and must never be logged or shown.
class CavrixConfig final {
public:
    /// "https://host:port" without a trailing '/'. Empty until configured: no address is built in.
    static inline std::string BaseUrl;
    /// The shared sealing password.
    static inline std::string Password;
    static inline int TimeoutSeconds = 120;
    /// The PEM certificate to trust for `BaseUrl` in place of the system's roots (a backend with its own
    /// certificate, such as the local one); empty trusts the system's roots.
    static inline std::optional<std::string> Certificate;
    /// host:port of the relay that comes with the backend; it admits those who know `Password`.
    static inline std::string RelayEndpoint;

    /// The certificate to trust for a download from `url`: `Certificate` when `url` lies on the backend (the
    /// pictures it serves beside its calls), else none, so that every other host is checked against the system's
    /// roots.
    static std::optional<std::string> CertificateFor(std::string_view url);

    /// The backend's language code of the device's system language ("ko", "zh-TW", "de-DE"); "en" for every
    /// language without one of its own.
    static std::string GetTranslateCountryCode();
};
