// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a command file from the disk.
#include <QString>

#include "compose/command_file.h"

namespace compose {

struct CommandFileRead {
  enum class Failure { None, Unreadable, NotRegular };
  CommandFile file;
  Failure failure = Failure::None;
  QString reason;  // the system's words, when Unreadable
};

// Reads the file at `path` in pieces until its lines are all read or the
// 500th is: whatever the length of its lines, no more than one piece and one
// line are held at a time. Only a regular file is read, and its open never
// waits: a FIFO with no writer would hold up the open itself, and a FIFO or
// a device has no end to read a list up to.
CommandFileRead ReadCommandFileAt(const QString& path);

}  // namespace compose
