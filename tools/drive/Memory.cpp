/*
 * Measures the process's memory from Linux's /proc files and the engine's own counters, and lets a
 * drive script print it, mark it and bound its growth. Each run of the `memory` step takes a fresh
 * reading first, then its words decide what becomes of it. The mark lives in state shared between
 * runs of the step, so `mark` has to run before `within`. A step reports failure by returning a
 * message, and an empty string means success.
 */
#include "drive/Memory.h"

#include "drive/Driver.h"
#include "engine/base/Allocator.h"
#include "engine/base/ObjectCount.h"
#include "engine/render/SpriteAtlas.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace Morvane::Tools {
namespace {

std::string MiB(uint64_t bytes)
{
    // The largest 64-bit count prints as 17592186044416.0 MiB, 20 characters, so 32 are enough.
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

std::string Describe(const MemoryUse& use)
{
    return "rss " + MiB(use.residentBytes) + " (anonymous " + MiB(use.residentAnonymousBytes) + ", files "
        + MiB(use.residentFileBytes) + "), heap " + MiB(use.heapBytes) + ", " + std::to_string(use.objects)
        + " objects, " + std::to_string(use.atlasPages) + " atlas pages";
}

} // namespace

std::optional<MemoryUse> ReadMemoryUse()
{
    // statm: total and resident size in pages.
    std::ifstream statm("/proc/self/statm");
    uint64_t totalPages = 0;
    uint64_t residentPages = 0;
    // Without /proc the stream fails to open and this read fails too, which gives the caller
    // nullopt instead of zeros.
    if (!(statm >> totalPages >> residentPages))
        return std::nullopt;
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    MemoryUse use;
    // statm counts pages, not bytes: 25600 pages of 4096 bytes are 100 MiB.
    use.residentBytes = residentPages * static_cast<uint64_t>(pageSize > 0 ? pageSize : 4096);
    std::ifstream status("/proc/self/status");
    // The split is optional: a field whose line is not found stays 0 and the reading still
    // succeeds.
    for (std::string line; std::getline(status, line);) {
        uint64_t kib = 0;
        if (std::sscanf(line.c_str(), "RssAnon: %" SCNu64, &kib) == 1)
            use.residentAnonymousBytes = kib * 1024;
        else if (std::sscanf(line.c_str(), "RssFile: %" SCNu64, &kib) == 1)
            use.residentFileBytes = kib * 1024;
    }
    use.heapBytes = Engine::HeapBytesInUse();
    use.objects = Engine::LiveObjectCount();
    // With no current atlas the page count stays 0.
    if (const Engine::SpriteAtlas* atlas = Engine::SpriteAtlas::Current())
        use.atlasPages = atlas->PageCount();
    return use;
}

void AddMemorySteps(Driver& driver)
{
    // Held by shared pointer so that the mark outlives this function and copies of the lambda see
    // the same one.
    auto mark = std::make_shared<std::optional<MemoryUse>>();
    driver.AddStep(
        "memory", 0, 2, "memory [mark|within PERCENT]", [mark](Driver& driver, const DriveStep& step) -> std::string {
            const std::optional<MemoryUse> use = ReadMemoryUse();
            if (!use)
                return "this system does not tell the process's memory";
            if (step.words.empty()) {
                driver.Out() << "memory: " << Describe(*use) << std::endl;
                return {};
            }
            if (step.words[0] == "mark" && step.words.size() == 1) {
                *mark = use;
                driver.Out() << "memory: " << Describe(*use) << " (mark)" << std::endl;
                return {};
            }
            if (step.words[0] != "within" || step.words.size() != 2)
                return "memory takes nothing, mark, or within PERCENT";
            double percent = 0;
            try {
                size_t used = 0;
                percent = std::stod(step.words[1], &used);
                // stod stops at the first character it cannot use, so "10x" parses as 10 with used
                // at 2 of 3 and is refused here.
                if (used != step.words[1].size() || percent < 0)
                    return "not a percentage: " + step.words[1];
            } catch (const std::exception&) {
                return "not a percentage: " + step.words[1];
            }
            if (!*mark)
                return "no mark to compare with (memory mark)";
            // Converted to double before subtracting, since unsigned counts would wrap when memory
            // has shrunk. From 200 MiB to 230 MiB gives +15.0 %: `within 10` fails, `within 15`
            // passes.
            const double growth = 100.0
                * (static_cast<double>(use->residentBytes) - static_cast<double>((*mark)->residentBytes))
                / static_cast<double>((*mark)->residentBytes);
            char figure[32];
            std::snprintf(figure, sizeof figure, "%+.1f %%", growth);
            driver.Out() << "memory: " << Describe(*use) << ", " << figure << " since the mark (" << Describe(**mark)
                         << ")" << std::endl;
            if (growth > percent)
                return "the resident set grew by " + std::string(figure) + " since the mark, more than " + step.words[1]
                    + " %";
            return {};
        });
}

} // namespace Morvane::Tools
