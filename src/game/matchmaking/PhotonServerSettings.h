#pragma once

#include "engine/reflect/Reflect.h"

#include <string>

namespace Morvane::Template {

/// How this build reaches the relay: its application version (builds of other versions never meet), its region and
/// the server plugin that runs a match's lockstep in the room. The relay's address and password come with the backend's
/// connection.
struct PhotonServerSettings {
    std::string _appVersion = "1.0";
    std::string _region = "local";
    std::string _pluginName = "lockstep";
    FIELDS(PhotonServerSettings, _appVersion, _region, _pluginName)
};

} // namespace Morvane::Template
