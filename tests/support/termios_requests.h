// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the terminal asks a terminal device's driver to set, as it asks it.
// A pseudo-terminal's driver drops the parity flag (PARENB) and the character
// size of every request and keeps the rest, and the C library then reports
// even parity as refused. Every tcsetattr of the test process is therefore
// passed on unchanged and remembered per device, so that a test reads the
// parity the terminal asked for; and while a PseudoTerminalsKeepParity
// lives, a pseudo-terminal stands in for a serial device that takes parity:
// a request it took in all but those two counts as taken; while a
// TerminalsRefuse lives, it refuses what a serial driver might.
#include <termios.h>

#include <optional>
#include <string>
#include <vector>

// The settings asked for the device at `path` (a link is followed) since the
// last ForgetTermiosRequests, in order.
std::vector<termios> TermiosRequests(const std::string& path);
void ForgetTermiosRequests();
// The last of those that asked for parity (PARENB); nothing when none did.
std::optional<termios> LastParityRequest(const std::string& path);

class PseudoTerminalsKeepParity {
 public:
  PseudoTerminalsKeepParity();
  ~PseudoTerminalsKeepParity();
  PseudoTerminalsKeepParity(const PseudoTerminalsKeepParity&) = delete;
  PseudoTerminalsKeepParity& operator=(const PseudoTerminalsKeepParity&) = delete;
};

// While one lives, a request for a pseudo-terminal that asks for any of these
// c_cflag bits fails with EINVAL and reaches nothing, as a serial driver
// refuses a setting its device lacks.
class TerminalsRefuse {
 public:
  explicit TerminalsRefuse(tcflag_t cflagBits);
  ~TerminalsRefuse();
  TerminalsRefuse(const TerminalsRefuse&) = delete;
  TerminalsRefuse& operator=(const TerminalsRefuse&) = delete;
};
