// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace verrowin {

// Qt's raster engine cuts a large fill or image conversion into pieces for
// Qt's global thread pool and waits for them all, and the pool drops a piece
// whose new thread cannot start: under a process limit (RLIMIT_NPROC, a
// cgroup's pids.max) the paint then waits forever. So the pool keeps one
// thread for good, started here while threads still start, and never grows
// past it: painting never needs a new thread again. Once per process.
void keepOnePaintThread();

}  // namespace verrowin
