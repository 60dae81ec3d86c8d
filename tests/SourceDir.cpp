/*
 * Turns the build's MORVANE_SOURCE_DIR definition into a path for tests.
 */
#include "SourceDir.h"

std::filesystem::path MorvaneSourceDir()
{
    return MORVANE_SOURCE_DIR;
}
