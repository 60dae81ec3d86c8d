#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Backend {

/// What a backend keeps in its data folder from its first start on: a self-made certificate with its key, and the
/// random sealing password. The files are readable by their owner only; their contents are never logged.
struct TlsIdentity {
    std::filesystem::path certificateFile;
    std::filesystem::path keyFile;
    std::string certificatePem;
    std::string password;

    /// Loads the identity from `dataDir`, making whatever part is missing. `hosts` go into the certificate's
    /// subject alternative names (IP addresses or DNS names).
    static TlsIdentity LoadOrCreate(const std::filesystem::path& dataDir, const std::vector<std::string>& hosts);
};

/// A whole text file; throws naming the file when it is missing or unreadable.
std::string ReadFile(const std::filesystem::path& file);

} // namespace Backend
