#include "game/services/pvp/PvPServiceEndSchedule.h"

#include "engine/reflect/Json.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Morvane::Template {
namespace {

PvPServiceEndSettings& Current()
{
    static PvPServiceEndSettings settings;
    return settings;
}

} // namespace

PvPServiceEndSchedule::PvPServiceEndSchedule()
    : _playEndUtc(Current().playEndUtc)
    , _entryEndUtc(Current().entryEndUtc)
{
}

void PvPServiceEndSchedule::ConfigureFromFile(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw std::runtime_error("cannot read the PvP service end settings " + file.string());
    std::ostringstream text;
    text << stream.rdbuf();
    Configure(Engine::Json::Read<PvPServiceEndSettings>(text.str()));
}

void PvPServiceEndSchedule::Configure(const PvPServiceEndSettings& settings)
{
    Current() = settings;
}

} // namespace Morvane::Template
