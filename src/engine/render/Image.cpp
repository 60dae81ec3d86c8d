/*
 * Lends an image's pixels to an SDL surface and saves that as a PNG; an SDL failure becomes an
 * exception naming the file.
 */
#include "engine/render/Image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fmt/format.h>
#include <fmt/std.h>
#include <stdexcept>

namespace Engine {

void SavePng(const Image& image, const std::filesystem::path& file)
{
    if (image.width <= 0 || image.height <= 0)
        throw std::runtime_error(fmt::format("{}: cannot save an empty image", file));
    // Rows are tightly packed: 100 pixels make a pitch of 400 bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        throw std::runtime_error(fmt::format("{}: {}", file, SDL_GetError()));
    const int result = IMG_SavePNG(surface, file.string().c_str());
    // Freed before the check, so the throw below cannot leak it.
    SDL_FreeSurface(surface);
    if (result != 0)
        throw std::runtime_error(fmt::format("{}: cannot write the picture: {}", file, SDL_GetError()));
}

} // namespace Engine
