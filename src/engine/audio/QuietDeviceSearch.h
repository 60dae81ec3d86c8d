#pragma once

namespace Engine {

/// Keeps the search for a sound device from writing errors that are none. The audio library tries each sound system
/// in turn, and on a machine without a sound card every failed try prints itself to standard error: ALSA's lines
/// ("ALSA lib ... Unknown PCM default") and the library's own "(EE)" ones, though the game then only runs silent and
/// its log says so in one line. While one of these lives, ALSA's messages go nowhere; the library's log stays off
/// for the process unless its level was asked for (ALSOFT_LOGLEVEL), as the library reads it once, on first use.
/// Main thread only.
class QuietDeviceSearch final {
public:
    QuietDeviceSearch();
    ~QuietDeviceSearch();
    QuietDeviceSearch(const QuietDeviceSearch&) = delete;
    QuietDeviceSearch& operator=(const QuietDeviceSearch&) = delete;

private:
    using ErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
    using SetErrorHandler = int (*)(ErrorHandler handler);

    SetErrorHandler _setErrorHandler = nullptr; // ALSA's, when the process can load ALSA
};

} // namespace Engine
