/*
 * Turns the bytes of a picture file into tightly packed RGBA pixels, using SDL_image to read and
 * SDL to convert. `DownloadAsync` fetches the bytes over HTTP and hands the body to `Decode`, so
 * both report a failure as an empty result.
 */
#include "engine/device/DecodedImage.h"

#include "engine/device/HttpClient.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>

namespace Engine {

std::optional<DecodedImage> DecodedImage::Decode(ByteView bytes)
{
    // SDL takes the length as an int, so a larger size would not survive the cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX))
        return std::nullopt;
    auto* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream)
        return std::nullopt;
    // The 1 makes SDL_image close the stream, also when loading fails.
    SDL_Surface* loaded = IMG_Load_RW(stream, 1);
    if (!loaded)
        return std::nullopt;
    SDL_Surface* converted = nullptr;
    if (loaded->w > 0 && loaded->h > 0 && loaded->w <= MaxSide && loaded->h <= MaxSide)
        converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted)
        return std::nullopt;

    DecodedImage image;
    image.width = converted->w;
    image.height = converted->h;
    const auto rowBytes = static_cast<std::size_t>(image.width) * 4;
    image.rgba.resize(rowBytes * static_cast<std::size_t>(image.height));
    SDL_LockSurface(converted);
    // Copied row by row because a surface's pitch may exceed width * 4; the padding is left
    // behind.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(image.rgba.data() + rowBytes * static_cast<std::size_t>(y),
            static_cast<const std::uint8_t*>(converted->pixels) + static_cast<std::size_t>(converted->pitch) * y,
            rowBytes);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return image;
}

Task<std::optional<DecodedImage>> DecodedImage::DownloadAsync(std::string url, std::chrono::milliseconds timeout,
    CancellationToken token, std::optional<std::string> trustedCertificate)
{
    HttpRequest request;
    request.url = std::move(url);
    request.timeout = timeout;
    request.trustedCertificate = std::move(trustedCertificate);
    const auto response = co_await HttpClient::Shared().SendAsync(std::move(request), std::move(token));
    // An error status may still carry a body, which must not be taken for the picture.
    if (!response.Succeeded())
        co_return std::nullopt;
    co_return Decode(response.body);
}

} // namespace Engine
