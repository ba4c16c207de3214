// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Two copies of the program in one working folder.
// FolderOwnership: which copy owns the folder's settings, the first one
// started there. It holds a lock file in the folder for as long as it runs;
// a copy started later finds it held and leaves the folder's settings to the
// owner. A lock file left by a copy that was killed is taken over, so a crash
// never keeps the next start from owning the folder.
// SaveTurn: the copies take turns at reading a file again and replacing it.
#include <QLockFile>
#include <QString>

// The lock file's name in the working folder.
inline const QString kFolderLockFile = QStringLiteral("Serival.lock");

class FolderOwnership {
 public:
  explicit FolderOwnership(const QString& folder);
  FolderOwnership(const FolderOwnership&) = delete;
  FolderOwnership& operator=(const FolderOwnership&) = delete;

  // False only while another running copy holds the folder. A folder that
  // takes no lock file (read-only) has nobody else's lock in it either, and
  // counts as owned.
  bool Owner() const { return owner_; }

 private:
  QLockFile lock_;
  bool owner_ = true;
};

// Held while a copy reads a file it shares with other copies again and
// replaces it, so that two copies closing at the same moment take turns
// instead of one replacing what the other has just merged. A turn that does
// not come within a few seconds (a copy hanging in the middle of a save) or
// a folder that takes no lock file does not stop the save.
class SaveTurn {
 public:
  // Waits for the turn at the file `path`.
  explicit SaveTurn(const QString& path);
  SaveTurn(const SaveTurn&) = delete;
  SaveTurn& operator=(const SaveTurn&) = delete;

 private:
  QLockFile lock_;
};
