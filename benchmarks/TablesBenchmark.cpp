/*
 * Loads the design tables from the source tree five times, stops with an error if a load does not
 * give 132 tables, and prints the fastest time.
 */
#include "SourceDir.h"
#include "game/tables/SpecDataManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

// Loads every shipped design table into a fresh store; prints the best of a few runs in milliseconds.
int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "tables_load_ms") != 0)
        return 0;
    const auto folder = MorvaneSourceDir() / "content/tables";
    // Starts above any real time, so the first run replaces it: runs of 12, 9 and 10 ms print
    // 9.00.
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const auto store = Morvane::Template::SpecDataManager::LoadBuiltIn(folder);
        const auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
        // Checked after the clock has stopped, so it costs no measured time. Adding or removing a
        // table means changing this number.
        if (store->SpecDataList().size() != 132) {
            std::fprintf(stderr, "expected 132 tables, found %zu\n", store->SpecDataList().size());
            return 1;
        }
        best = std::min(best, elapsed.count());
    }
    std::printf("tables_load_ms %.2f\n", best);
    return 0;
}
