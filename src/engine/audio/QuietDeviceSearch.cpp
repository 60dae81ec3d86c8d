#include "engine/audio/QuietDeviceSearch.h"

#include <cstdlib>
#include <dlfcn.h>

namespace Engine {
namespace {
void Discard(const char*, int, const char*, int, const char*, ...)
{
}
} // namespace

QuietDeviceSearch::QuietDeviceSearch()
{
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // The audio library loads ALSA itself when it tries it; loading it first here is the same library, whose error
    // handler is then already set. It stays loaded, as it does for the library.
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY)) {
        _setErrorHandler = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (_setErrorHandler)
            _setErrorHandler(&Discard);
    }
}

QuietDeviceSearch::~QuietDeviceSearch()
{
    // ALSA's default handler again, for whatever goes wrong later with a device that was found.
    if (_setErrorHandler)
        _setErrorHandler(nullptr);
}

} // namespace Engine
