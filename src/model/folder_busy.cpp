#include "model/folder_busy.h"

namespace verrowin {

Status folderBusy(FolderWork work) {
  switch (work) {
    case FolderWork::Unpacking:
      return Status::failure(MODEL_TEXT("Status", "Another launcher is unpacking a disc into this folder."));
    case FolderWork::Building:
      return Status::failure(MODEL_TEXT("Status", "Another launcher is building the engine for this folder."));
    case FolderWork::Playing:
      return Status::failure(
          MODEL_TEXT("Status", "The game is running from this folder. Try again once it has ended."));
    case FolderWork::Unknown:
      break;
  }
  return Status::failure(MODEL_TEXT("Status", "Another launcher is working in this folder."));
}

}  // namespace verrowin
