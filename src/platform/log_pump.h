// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace verrowin {

// The launcher's hidden mode `--log-pump LOGFILE`: copies its standard
// input into LOGFILE, capped as a build's log is (CappedFile), until the
// last writer has closed it, then closes its standard output, which tells
// whoever waits on it that the log is whole. It ignores hang-ups and never
// writes to a pipe, so the one who started it may go at any time.
// The process's exit status.
int runLogPump(const std::filesystem::path& log);

}  // namespace verrowin
