/*
 * Holds the process-wide maker of vibration backends and falls back to a null backend.
 */
#include "game/battle/rules/haptic/IVibrationBackend.h"

namespace Morvane::Template {
namespace {

std::function<std::unique_ptr<IVibrationBackend>()>& PlatformMaker()
{
    static std::function<std::unique_ptr<IVibrationBackend>()> make;
    return make;
}

} // namespace

std::unique_ptr<IVibrationBackend> IVibrationBackend::ForPlatform()
{
    // No maker installed and a maker that returns null both end in the fallback, so callers always
    // get an object.
    if (const auto& make = PlatformMaker())
        if (std::unique_ptr<IVibrationBackend> backend = make())
            return backend;
    return std::make_unique<NullVibrationBackend>();
}

void IVibrationBackend::SetPlatform(std::function<std::unique_ptr<IVibrationBackend>()> make)
{
    PlatformMaker() = std::move(make);
}

} // namespace Morvane::Template
