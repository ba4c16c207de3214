// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/log_file_name.h"

namespace logs {

std::string LogFileNameFor(const LocalTime& time, int copy) {
  std::string name = "LOG_";
  name += std::to_string(time.year);
  for (const int part : {time.month, time.day, time.hour, time.minute, time.second}) {
    name += ' ';
    name += std::to_string(part);
  }
  // Any copy below 2, zero and negatives included, gives the plain name, so the first name
  // LogFileWriter::Create tries has no number.
  if (copy > 1) {
    name += " (";
    name += std::to_string(copy);
    name += ')';
  }
  name += ".txt";
  return name;
}

std::string LogFileLine(std::string_view line) {
  std::string bytes;
  // Room for the line plus CR LF, so neither append has to reallocate.
  bytes.reserve(line.size() + 2);
  bytes.append(line);
  bytes.append("\r\n");
  return bytes;
}

}  // namespace logs
