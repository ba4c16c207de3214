// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An X server of the tests' own: Xvfb on a display it picks itself, with no
// window manager and no other client, stopped when the object goes.
#include <sys/types.h>

#include <string>

class XvfbServer {
 public:
  // Starts Xvfb and waits until it takes clients; Display() is empty and
  // Failure() says why when it could not be started.
  XvfbServer();
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // ":N", for DISPLAY.
  const std::string& Display() const { return display_; }
  const std::string& Failure() const { return failure_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::string failure_;
};
