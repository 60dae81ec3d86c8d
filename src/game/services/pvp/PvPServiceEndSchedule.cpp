/*
 * Holds one process-wide copy of the two closing instants and copies it into each schedule as it
 * is constructed. Configuration therefore has to run before the schedules meant to use it are
 * built; an existing schedule keeps the instants it started with.
 */
#include "game/services/pvp/PvPServiceEndSchedule.h"

#include "engine/device/FileText.h"
#include "engine/reflect/Json.h"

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
    const std::optional<std::string> text = Engine::ReadFileText(file);
    if (!text)
        throw std::runtime_error("cannot read the PvP service end settings " + file.string());
    Configure(Engine::Json::Read<PvPServiceEndSettings>(*text));
}

void PvPServiceEndSchedule::Configure(const PvPServiceEndSettings& settings)
{
    Current() = settings;
}

} // namespace Morvane::Template
