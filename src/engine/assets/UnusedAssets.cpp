#include "engine/assets/UnusedAssets.h"

#include "engine/base/Allocator.h"
#include "engine/text/TextEngine.h"

namespace Engine {

void ReleaseUnusedAssets()
{
    // The glyphs' outline strokes stay: the new scene's loading stroked its texts' ahead (`TextEngine::Warm`).
    TextEngine::Instance().ClearCache(true);
    ReleaseFreeMemory();
}

} // namespace Engine
