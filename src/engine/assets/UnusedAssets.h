#pragma once

namespace Engine {

/// Lets go of what only the engine's caches still hold, the rasterised pictures and layouts of texts that no label
/// shows any more, and then hands the allocator's free pages back to the system (ReleaseFreeMemory). Whatever a
/// caller still holds stays valid and is not drawn again. Meant for the end of a scene change, where the old
/// scene's texts are gone and a few milliseconds do not show. Main thread only.
void ReleaseUnusedAssets();

} // namespace Engine
