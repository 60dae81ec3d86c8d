/*
 * Fills the process-wide backend settings, directly or from a JSON connection file, and drops the
 * session on logout. Loading checks the file's content before the first setting changes, so a bad
 * file leaves the earlier settings in force.
 */
#include "game/backend/Cavrix.h"

#include "engine/device/FileText.h"
#include "engine/reflect/Json.h"
#include "game/backend/CavrixConfig.h"
#include "game/backend/CavrixTransport.h"

#include <stdexcept>

void Cavrix::Configure(std::string baseUrl, std::optional<std::string> password)
{
    // Request paths are appended directly to this base, and certificate matching expects a '/'
    // right after it.
    while (!baseUrl.empty() && baseUrl.back() == '/')
        baseUrl.pop_back();
    CavrixConfig::BaseUrl = std::move(baseUrl);
    if (password)
        CavrixConfig::Password = std::move(*password);
}

CavrixConnection Cavrix::LoadConnection(const std::filesystem::path& file)
{
    const std::optional<std::string> text = Engine::ReadFileText(file);
    if (!text)
        throw std::runtime_error("cannot read the backend connection file " + file.string());

    CavrixConnection connection;
    try {
        Engine::Json::Populate(*text, connection);
    } catch (const Engine::JsonError& error) {
        // Rethrown as the same type as the other failures here, so that the message names the
        // file.
        throw std::runtime_error("the backend connection file " + file.string() + " is not valid: " + error.what());
    }
    if (connection.url.empty() || connection.password.empty())
        throw std::runtime_error("the backend connection file " + file.string() + " needs a url and a password");

    Configure(connection.url, connection.password);
    // Empty text becomes no value, which also clears a certificate left by an earlier load.
    CavrixConfig::Certificate
        = connection.certificate.empty() ? std::nullopt : std::optional<std::string>(connection.certificate);
    CavrixConfig::RelayEndpoint = connection.relay;
    return connection;
}

void Cavrix::Logout() noexcept
{
    CavrixTransport::ClearSession();
}
