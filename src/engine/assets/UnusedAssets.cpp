#include "engine/assets/UnusedAssets.h"

#include "engine/base/Allocator.h"
#include "engine/text/TextEngine.h"

namespace Engine {

void ReleaseUnusedAssets()
{
    TextEngine::Instance().ClearCache();
    ReleaseFreeMemory();
}

} // namespace Engine
