// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values that describe a port's line and the outcome of opening it: what
// the window keeps of a port without needing the port itself.
#include <cstdint>

namespace serial {

// Codes as the settings file and the stop-bits box number them.
enum class StopBits : std::uint8_t { One = 0, OneAndHalf = 1, Two = 2 };

enum class Parity : std::uint8_t { None, Even, Odd, Mark, Space };

enum class FlowControl : std::uint8_t { None, RtsCts, XonXoff };

// What the port is given at open and whenever the user changes it. The
// defaults are the design's line: no parity, no flow control.
struct LineSettings {
  std::int32_t baudRate = 1200;
  std::int32_t dataBits = 8;
  StopBits stopBits = StopBits::One;
  Parity parity = Parity::None;
  FlowControl flowControl = FlowControl::None;

  friend bool operator==(const LineSettings&, const LineSettings&) = default;
};

// One setting of the line, as a refusal names it.
enum class LineSetting : std::uint8_t { BaudRate, DataBits, Parity, StopBits, FlowControl };

// The input lines of the modem interface, as the device drives them.
struct ModemLines {
  bool cts = false;
  bool dsr = false;
  bool dcd = false;
  bool ri = false;

  friend bool operator==(const ModemLines&, const ModemLines&) = default;
};

// Why the last Open or ApplySettings of a port failed.
enum class PortError : std::uint8_t {
  None,
  NoDevice,         // nothing by that name
  InUse,            // another program holds the device
  NoPermission,     // the user may not read and write the device
  NameTooLong,      // a device path longer than the system can open and lock
  SettingsRefused,  // the device or its driver refused the line settings
  Other,            // anything else: ErrorText says what
  // A port across the network:
  BadNetworkName,     // a tcp:// or rfc2217:// name that is not HOST:PORT
  HostNotFound,       // no host by that name
  ConnectionRefused,  // the host is there, nothing serves that port
  TimedOut,           // the connection was not taken in time
  ConnectionClosed,   // the server hung up: during the open, or before answering a request
  NoPortControl,      // the server does not take line settings (no RFC 2217)
  // The server took the connection and the COM port option but left a
  // setting of the line unanswered.
  SettingsUnanswered,
  // The server stopped reading: more than the bound of unsent output was
  // waiting, and the connection was closed.
  ServerNotReading,
  // The open was called off (the user disconnected or closed the window).
  Cancelled,
};

}  // namespace serial
