// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The INI file beside the record files (Serival.ini): groups of keys with
// text values, read and written through QSettings' INI format. The file on
// disk is read and replaced like the record files (store/qt_record_file.h):
// a failed write leaves the old file as it was and says why.
#include <QString>
#include <map>

#include "store/qt_record_file.h"

// The terminal's INI file, in its working directory.
inline const QString kSerivalIniFile = QStringLiteral("Serival.ini");

// Values by "Group/Key".
using IniValues = std::map<QString, QString>;

struct IniRead {
  FileStatus status;    // a missing file is no failure: it holds no keys
  bool damaged = false; // some of the file could not be read as INI text
  // The file is no text in UTF-8 or UTF-16 with a byte-order mark (binary
  // bytes, another encoding): what it seems to hold means nothing, and it is
  // best left as it is.
  bool foreign = false;
  IniValues values;     // what could be read
};

// Reads UTF-8 (with or without a byte-order mark) and UTF-16 with a
// byte-order mark, as Windows Notepad saves "Unicode".
IniRead ReadIniFile(const QString& path);

// Gives the keys their values, keeps every other key the file holds, and
// replaces the file whole, in the encoding it was in (UTF-16 stays UTF-16
// with its byte-order mark). Lines of a damaged file that hold no key are
// dropped.
FileStatus WriteIniFile(const QString& path, const IniValues& changes);
