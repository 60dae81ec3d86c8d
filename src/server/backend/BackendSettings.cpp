#include "server/backend/BackendSettings.h"

#include "server/backend/Calls.h"
#include "server/backend/TlsIdentity.h"

#include <fmt/format.h>

namespace Backend {

void BackendSettings::LoadFile(const std::filesystem::path& file)
{
    if (!std::filesystem::exists(file))
        return;
    const auto root = Json::parse(ReadFile(file), nullptr, false);
    if (!root.is_object())
        throw std::runtime_error(fmt::format("{}: not a JSON object", file.string()));
    listenAddress = root.value("listen", listenAddress);
    port = root.value("port", port);
    development = root.value("development", development);
    maintenance = root.value("maintenance", maintenance);
    maintenanceKey = root.value("maintenanceKey", maintenanceKey);
    requiredVersion = root.value("requiredVersion", requiredVersion);
    latestVersion = root.value("latestVersion", latestVersion);
    pvpMaintenance = root.value("pvpMaintenance", pvpMaintenance);
    idleMaintenance = root.value("idleMaintenance", idleMaintenance);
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

} // namespace Backend
