#pragma once
// The one header behind which the platform's serial calls live. Everything the
// link does with a device goes through SerialPort; PortSystem lists the
// devices and makes port objects. The real implementation is QSerialPort
// (serial/qt_serial_port.h); tests use a real pseudo-terminal behind it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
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
  // as ResolvePortName says). No parity, no flow control, DTR and RTS off.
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
  // Writes all bytes, waiting until the platform has taken them.
  virtual void Write(std::span<const std::uint8_t> bytes) = 0;
  // Discards both directions: unread input and unsent output.
  virtual void Purge() = 0;
  // Closes the device; harmless when it is not open.
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // Why the last Open or ApplySettings failed (None after a success), and
  // the system's own words about it (UTF-8, may be empty).
  virtual PortError Error() const = 0;
  virtual std::string ErrorText() const = 0;
  // Called (on the user-interface thread) whenever input may have arrived, so
  // a reader can sleep while the line is silent instead of polling.
  virtual void SetInputNotifier(std::function<void()> notifier) = 0;
};

class PortSystem {
 public:
  virtual ~PortSystem() = default;
  // The serial ports the system knows, in its order.
  virtual std::vector<PortListing> ListPorts() = 0;
  virtual std::unique_ptr<SerialPort> CreatePort() = 0;
};

}  // namespace serial
