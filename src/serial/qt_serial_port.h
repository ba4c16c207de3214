// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real serial port and port list, on Qt SerialPort.
#include <QSerialPort>
#include <optional>

#include "serial/port.h"
#ifdef _WIN32
#else
#include "serial/qt_modem_line_watch.h"
#endif

namespace serial {

class QtSerialPort final : public SerialPort {
 public:
  // Input the port object reads ahead of the link at most. What the device
  // sends beyond it waits in the driver's queue, as it would behind a full
  // hardware queue, so a device that outruns the terminal cannot fill the
  // memory.
  static constexpr std::int64_t kReadAheadBytes = 16 * 1024;

  QtSerialPort();

  // Closes a port that is still open before opening the new one.
  bool Open(const std::string& name) override;
  bool ApplySettings(const LineSettings& settings) override;
  bool Probe() override;
  std::size_t BytesWaiting() override;
  std::size_t Read(std::span<std::uint8_t> into) override;
  // Hands the bytes to the driver as far as it takes them now; the rest
  // follows from the event loop.
  bool Write(std::span<const std::uint8_t> bytes) override;
  std::optional<std::size_t> PendingOutput() override;
  void Purge() override;
  void PurgeOutput() override;
  void Close() override;
  bool IsOpen() const override;
  PortError Error() const override { return error_; }
  std::string ErrorText() const override { return errorText_; }
  std::optional<LineSetting> RefusedSetting() const override { return refused_; }
  void SetInputNotifier(std::function<void()> notifier) override;
  void SetOutputNotifier(std::function<void()> notifier) override;
  bool SetDtr(bool on) override;
  bool SetRts(bool on) override;
  bool SetBreak(bool on) override;
  std::optional<ModemLines> ReadModemLines() override;
  void SetModemLinesNotifier(std::function<void()> notifier) override;
  // True while the port is open on a device with modem lines on Linux, where
  // the driver wakes a watch at every change. A pseudo-terminal has none; on
  // Windows the link reads the lines from time to time instead.
  bool ReportsModemLineChanges() const override { return reportsModemLines_; }

 private:
  bool LockDevice();
  bool IsPseudoTerminal() const;
  // Clears the stick-parity flag unless mark or space parity is wanted.
  bool ClearStickParity(Parity parity);
  // Whether the device has gone: the handle is hung up or refuses the
  // terminal calls.
  bool LineGone();
  // After a failed read or write: once the line has hung up, what was read
  // before is kept and the handle is let go.
  void NoticeHangUp();
  void SetError(PortError error);
  // Names the cause of a failed QSerialPort::open of `path`.
  void SetOpenError(const std::string& path);
  // Moves what the driver holds into QSerialPort's buffer without waiting:
  // QSerialPort hands out only bytes it has read itself, and between event
  // loop turns that is not all that has arrived.
  void FetchInput();
  void WatchInputAgain();

  // Starts telling the modem-lines notifier about changes, where the device
  // has modem lines.
  void WatchModemLines();
  void StopWatchingModemLines();
  void ModemLinesMayHaveChanged();

  QSerialPort port_;
#ifndef _WIN32
  // Declared after port_: ends (and joins) before the device is closed.
  ModemLineWatch modemWatch_;
#endif
  bool reportsModemLines_ = false;
  std::function<void()> inputNotifier_;
  std::function<void()> outputNotifier_;
  std::function<void()> modemLinesNotifier_;
  // The device has gone: the port counts as open until Close, holding only
  // what had been read before.
  bool hungUp_ = false;
  QByteArray leftover_;
  bool probing_ = false;  // LineGone is asking the device
  PortError error_ = PortError::None;
  std::string errorText_;
  std::optional<LineSetting> refused_;
};

class QtPortSystem final : public PortSystem {
 public:
  // The system's serial ports in its order, by short name (serial/port_name.h)
  // with the description and VID:PID as tooltip.
  std::vector<PortListing> ListPorts() override;
  // A QtTcpPort for tcp://, a QtRfc2217Port for rfc2217:// (well-formed or
  // not: a malformed network name fails its open with the cause), else a
  // QtSerialPort.
  std::unique_ptr<SerialPort> CreatePort(const std::string& name) override;
};

}  // namespace serial
