/*
 * Fills the settings from a JSON file, and takes the ports to try first from the connection file
 * of an earlier run. A missing file is accepted by both readers and leaves the current values
 * alone. They part on bad text: the settings file must hold a JSON object or loading throws, while
 * a connection file that does not parse is passed over.
 */
#include "server/backend/BackendSettings.h"

#include "engine/base/Log.h"
#include "engine/device/AtomicFile.h"
#include "server/backend/Calls.h"
#include "server/backend/TlsIdentity.h"

#include <fmt/format.h>
#include <optional>
#include <system_error>

namespace Backend {

void BackendSettings::LoadFile(const std::filesystem::path& file)
{
    if (!std::filesystem::exists(file))
        return;
    // Parsing without exceptions gives a discarded value for broken text, which is not an object
    // either, so both cases end in the throw below.
    const auto root = Json::parse(ReadFile(file), nullptr, false);
    if (!root.is_object())
        throw std::runtime_error(fmt::format("{}: not a JSON object", file.string()));
    // The present value is the fallback for a key the file lacks, so a file names just what it
    // changes. A member of the wrong type throws, and the fields read before it keep their new
    // values.
    listenAddress = root.value("listen", listenAddress);
    port = root.value("port", port);
    development = root.value("development", development);
    maintenance = root.value("maintenance", maintenance);
    maintenanceKey = root.value("maintenanceKey", maintenanceKey);
    requiredVersion = root.value("requiredVersion", requiredVersion);
    latestVersion = root.value("latestVersion", latestVersion);
    pvpMaintenance = root.value("pvpMaintenance", pvpMaintenance);
    idleMaintenance = root.value("idleMaintenance", idleMaintenance);
    clockOffsetMs = root.value("clockOffsetMs", clockOffsetMs);
    if (root.contains("balanceDir"))
        balanceDir = root.at("balanceDir").get<std::string>();
    if (root.contains("contentDir"))
        contentDir = root.at("contentDir").get<std::string>();
    if (root.contains("contentFile"))
        contentFile = root.at("contentFile").get<std::string>();
    maxRequestBytes = root.value("maxRequestBytes", maxRequestBytes);
    workerThreads = root.value("workerThreads", workerThreads);
    relay = root.value("relay", relay);
}

namespace {

/// The port of "https://host:port" or "host:port"; 0 for none.
std::uint16_t PortOf(const std::string& address)
{
    // The last colon is wanted, since a URL has one after its scheme too. A colon and five digits
    // make six characters, which bounds the sum below at 99999.
    const auto colon = address.rfind(':');
    if (colon == std::string::npos || colon + 1 == address.size() || address.size() - colon > 6)
        return 0;
    unsigned port = 0;
    for (const char c : address.substr(colon + 1)) {
        if (c < '0' || c > '9')
            return 0;
        port = port * 10 + unsigned(c - '0');
    }
    // "host:8443" gives 8443, while "host:70000" has five digits but exceeds the range and gives
    // 0, meaning no preference.
    return port <= 65535 ? std::uint16_t(port) : 0;
}

} // namespace

void BackendSettings::PreferEarlierPorts(const std::filesystem::path& connectionFile)
{
    std::optional<std::string> text;
    try {
        text = Engine::AtomicFile::ReadText(connectionFile);
        if (!text)
            text = Engine::AtomicFile::ReadText(SetAsideFile(connectionFile));
    } catch (const std::system_error& error) {
        // Only a preference: a file that cannot be read leaves the ports to the system, as a missing one does.
        Engine::Log::Warning("Backend", "The earlier ports are not taken up: {}", error.what());
        return;
    }
    if (!text)
        return;
    const auto root = Json::parse(*text, nullptr, false);
    if (!root.is_object())
        return;
    const auto member = [&](const char* key) {
        const auto found = root.find(key);
        return found != root.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    // Both ports are assigned once the file parses, so a member that is missing or not a string
    // sets its port to 0.
    preferredPort = PortOf(member("url"));
    preferredRelayPort = PortOf(member("relay"));
}

std::filesystem::path BackendSettings::SetAsideFile(const std::filesystem::path& connectionFile)
{
    auto aside = connectionFile;
    // Appends to the whole name: "connection.json" becomes "connection.json.old".
    aside += ".old";
    return aside;
}

} // namespace Backend
