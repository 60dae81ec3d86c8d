#pragma once

#include <filesystem>

// The checkout the tests were built from, whose content/ they read as the game ships it. Only tests/SourceDir.cpp is
// compiled with the checkout's path, so that every other test object is the same in every checkout and the compiler
// cache builds it once for all of them.
std::filesystem::path MorvaneSourceDir();
