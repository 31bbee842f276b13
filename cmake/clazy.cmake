# SPDX-License-Identifier: GPL-3.0-or-later
# The clazy build (the "clazy" preset): clang with clazy's Qt checks of
# levels 0 to 2 over the launcher, the benchmarks and the demo; with the
# preset's warnings as errors, any finding fails the build. No check of
# those levels is left out; to leave one out, add ",no-<check>" after
# level2 here, with the reason.
#
# The preset builds no tests: GoogleTest's macros are most of what clazy
# finds there (a static registration per test, assertions returning void
# expressions), and GoogleTest's own sources would be checked with them.
set(CMAKE_CXX_COMPILER clazy)
set(CMAKE_CXX_FLAGS_INIT "-Xclang -plugin-arg-clazy -Xclang level2")
