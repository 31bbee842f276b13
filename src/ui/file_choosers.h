// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDialog>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/sandbox.h"

namespace verrowin {

// The open panel for a disc image: .iso and disk images, and the .zip the
// disc came in only when the build kit can unpack it; all files beside.
// Each panel is Qt's own with its message inside, or in a sandbox the
// desktop's with its message for title.
std::unique_ptr<QFileDialog> imageChooser(QWidget* parent, bool kitPresent, bool sandboxed = insideSandbox());

// The open panel for a folder with the disc's files.
std::unique_ptr<QFileDialog> folderChooser(QWidget* parent, bool sandboxed = insideSandbox());

// The open panel for a build kit's folder.
std::unique_ptr<QFileDialog> kitFolderChooser(QWidget* parent, bool sandboxed = insideSandbox());

// Runs the panel modally; the chosen path, or none when cancelled. The
// folder it ended in is remembered for the next panel.
std::optional<std::filesystem::path> choose(QFileDialog& chooser);

}  // namespace verrowin
