// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one header behind which the platform's serial calls live. Everything the
// link does with a device goes through SerialPort; PortSystem lists the
// devices and makes port objects. The real implementation is QSerialPort
// (serial/qt_serial_port.h); tests use a real pseudo-terminal behind it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "serial/line_settings.h"

namespace serial {

// One entry of the system's port list: the short name shown in the port box
// ("USB0" for /dev/ttyUSB0) and a tooltip (USB description, VID:PID) that may
// be empty.
struct PortListing {
  std::string name;
  std::string tooltip;
};

class SerialPort {
 public:
  virtual ~SerialPort() = default;
  // Opens the device exclusively, by the name as the user typed it (resolved
  // as ResolvePortName says, or a network port such as tcp://host:port).
  // No parity, no flow control, DTR and RTS off until told otherwise.
  virtual bool Open(const std::string& name) = 0;
  // Applies the line settings; false when the device is not open, is gone, or
  // refuses them.
  virtual bool ApplySettings(const LineSettings& settings) = 0;
  // True while the port is open and its device present; fails once the device
  // has gone (a USB adapter unplugged, the master of a pseudo-terminal closed).
  virtual bool Probe() = 0;
  // Bytes waiting in the input queue; never waits.
  virtual std::size_t BytesWaiting() = 0;
  // Reads at most into.size() bytes that are already waiting; never waits.
  // Returns the count read (0 on failure).
  virtual std::size_t Read(std::span<std::uint8_t> into) = 0;
  // Hands the bytes to the port and returns at once; the device takes them
  // at the line's pace (PendingOutput). False when the port cannot take them
  // (not open, or its device has gone).
  virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
  // Bytes written but not yet on the line: the port's own buffer and the
  // driver's queue. Nothing once the driver no longer answers (the device
  // has gone).
  virtual std::optional<std::size_t> PendingOutput() = 0;
  // Before a close: discards unread input and the output the device has
  // not taken, except what has already left the port for the device.
  virtual void Purge() = 0;
  // Discards only output a write left that the device has not taken;
  // received bytes are kept. The link takes nothing back from an open port
  // and never asks for it.
  virtual void PurgeOutput() = 0;
  // Closes the device; harmless when it is not open.
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // Why the last Open or ApplySettings failed (None after a success), and
  // the system's own words about it (UTF-8, may be empty).
  virtual PortError Error() const = 0;
  virtual std::string ErrorText() const = 0;
  // Which line setting the last ApplySettings found refused, where the port
  // can tell.
  virtual std::optional<LineSetting> RefusedSetting() const { return std::nullopt; }
  // Called (on the user-interface thread) whenever input may have arrived, so
  // a reader can sleep while the line is silent instead of polling.
  virtual void SetInputNotifier(std::function<void()> notifier) = 0;
  // Called (on the user-interface thread) whenever written bytes may have
  // moved on towards the device, so a writer can follow the drain.
  virtual void SetOutputNotifier(std::function<void()> notifier) = 0;
  // Called (on the user-interface thread, from the event loop) when the port
  // has given its connection up by itself (a server that stopped reading):
  // Probe fails from then on and Error says why. A port that never does so
  // need not keep the notifier.
  virtual void SetFailureNotifier(std::function<void()> notifier) { (void)notifier; }

  // The output lines DTR and RTS. False where the device has no such line
  // (a pseudo-terminal has none), which is no error.
  virtual bool SetDtr(bool on) = 0;
  virtual bool SetRts(bool on) = 0;
  // Starts or ends a break condition on the transmit line.
  virtual bool SetBreak(bool on) = 0;
  // CTS, DSR, DCD and RI as they are now; nothing where the device has no
  // modem lines.
  virtual std::optional<ModemLines> ReadModemLines() = 0;
  // Called (on the user-interface thread) when the modem lines may have
  // changed. A port that cannot tell leaves the caller to ask again.
  virtual void SetModemLinesNotifier(std::function<void()> notifier) = 0;
  // Whether SetModemLinesNotifier reports every change by itself; when not,
  // a reader asks ReadModemLines from time to time.
  virtual bool ReportsModemLineChanges() const = 0;
};

class PortSystem {
 public:
  virtual ~PortSystem() = default;
  // The serial ports the system knows, in its order.
  virtual std::vector<PortListing> ListPorts() = 0;
  // A port object for a name as the user typed it: a network port for the
  // names of the network forms, else a serial port. It is not open yet.
  virtual std::unique_ptr<SerialPort> CreatePort(const std::string& name) = 0;
};

}  // namespace serial
