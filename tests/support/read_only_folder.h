// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes a folder refuse new files, as a folder the user may not write to
// does. Root passes every permission check, so for root this thread's file
// access runs meanwhile as an unprivileged user (Linux's setfsuid changes the
// calling thread only and takes root's overriding rights away until it is
// set back). The folder's files then count as other users' files: a test
// gives each the permissions it needs with SetWritable before the folder
// turns read-only.
#include <sys/fsuid.h>
#include <unistd.h>

#include <QFile>
#include <QString>

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(QString path) : path_(std::move(path)) {
    QFile::setPermissions(path_, kReadable);
    if (::geteuid() == 0) {
      ::setfsuid(kNobody);
      switched_ = ::setfsuid(static_cast<uid_t>(-1)) == kNobody;
    }
  }
  ~ReadOnlyFolder() {
    if (switched_) ::setfsuid(0);
    QFile::setPermissions(path_, kReadable | QFile::WriteOwner);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  // Whether the folder really refuses a new file now.
  bool active() const {
    QFile probe(path_ + "/.probe");
    if (!probe.open(QIODevice::WriteOnly)) return true;
    probe.remove();
    return false;
  }

  static void SetWritable(const QString& file, bool writable) {
    QFile::Permissions read = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    QFile::setPermissions(file, writable ? read | QFile::WriteOwner | QFile::WriteGroup |
                                               QFile::WriteOther
                                         : read);
  }

 private:
  static constexpr uid_t kNobody = 65534;
  static constexpr QFile::Permissions kReadable =
      QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
      QFile::ExeOther;

  QString path_;
  bool switched_ = false;
};
