// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A re-entry guard: sets a busy flag for one scope and clears it on every way
// out, a failing step included, so a flag can never stay set.

class BusyFlag {
 public:
  explicit BusyFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~BusyFlag() { flag_ = false; }
  BusyFlag(const BusyFlag&) = delete;
  BusyFlag& operator=(const BusyFlag&) = delete;

 private:
  bool& flag_;
};
