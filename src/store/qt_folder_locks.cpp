// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/qt_folder_locks.h"

#include <QDir>

FolderOwnership::FolderOwnership(const QString& folder)
    : lock_(QDir(folder).filePath(kFolderLockFile)) {
  // The owner runs for days: a lock is stale only when its process is gone,
  // never by its age.
  lock_.setStaleLockTime(0);
  owner_ = lock_.tryLock(0) || lock_.error() != QLockFile::LockFailedError;
}

SaveTurn::SaveTurn(const QString& path) : lock_(path + QStringLiteral(".lock")) {
  // A save takes well under a second. The lock of a copy killed during its
  // save names a process that is gone and is taken over at once.
  constexpr int kWaitMs = 3000;
  static_cast<void>(lock_.tryLock(kWaitMs));
}
