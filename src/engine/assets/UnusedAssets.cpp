#include "engine/assets/UnusedAssets.h"

#include "engine/base/Allocator.h"
#include "engine/text/TextEngine.h"

namespace Engine {

void ReleaseUnusedAssets()
{
    // What the new scene's loading warmed of its texts (`TextEngine::Warm`) stays: their layouts and their glyphs'
    // outline strokes.
    TextEngine::Instance().ClearCache(true);
    ReleaseFreeMemory();
}

} // namespace Engine
