#pragma once

#include "engine/reflect/Reflect.h"

#include <filesystem>
#include <optional>
#include <string>

/// Where a backend is and how to speak to it: the form of the connection file a backend writes when it listens.
/// Unsafe: `password` is the sealing secret.
struct CavrixConnection {
    std::string url;
    std::string password;
    /// PEM text of the certificate to trust for `url`; empty trusts the system's roots.
    std::string certificate;
    /// host:port of the relay that comes with the backend.
    std::string relay;
    FIELDS(CavrixConnection, url, password, certificate, relay)
};

/// The backend client's front door: settings and the session.
class Cavrix final {
public:
    /// Sets the base URL without trailing '/' characters, and the password when one is given.
    static void Configure(std::string baseUrl, std::optional<std::string> password);
    /// Reads a connection file and configures the client with its URL, password and certificate. Throws
    /// `std::runtime_error` naming the file when it cannot be read, or lacks a URL or a password.
    static CavrixConnection LoadConnection(const std::filesystem::path& file);
    /// Forgets the session cookie.
    static void Logout() noexcept;
};
