#pragma once
// Where a test finds the source tree, the shared fixtures and the built programs. The paths live in
// one file generated into the build tree, so every test source compiles to the same object in any
// checkout (and a compiler cache serves it to all of them).
const char* quelvane_source_dir();
const char* quelvane_shared_dir();
const char* quelvane_bin_dir();

#define QUELVANE_SOURCE_DIR quelvane_source_dir()
#define QUELVANE_SHARED_DIR quelvane_shared_dir()
#define QUELVANE_BIN_DIR quelvane_bin_dir()
