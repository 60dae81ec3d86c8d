/*
 * Walks up from the running executable's folder, read from Linux's /proc, to locate a content
 * folder.
 */
#include "engine/assets/ShippedContent.h"

namespace Engine {

std::optional<std::filesystem::path> FindShippedContent(std::string_view marker)
{
    namespace fs = std::filesystem;
    std::error_code error;
    auto folder = fs::read_symlink("/proc/self/exe", error).parent_path();
    for (int up = 0; up < 5 && !folder.empty(); ++up, folder = folder.parent_path()) {
        if (fs::is_directory(folder / "content" / marker, error))
            return folder / "content";
        // The root is its own parent, so without this the loop would test it again.
        if (folder == folder.parent_path())
            break;
    }
    return std::nullopt;
}

} // namespace Engine
