// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/qt_serial_port.h"

#include <QFile>
#include <QSerialPortInfo>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/qt_text_codec.h"
#include "serial/port_listing.h"
#include "serial/port_name.h"
#include "serial/qt_rfc2217_port.h"
#include "serial/qt_tcp_port.h"
#include "serial/stop_bits.h"

#ifndef _WIN32
#include <poll.h>
#include <sys/file.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#endif

namespace serial {

namespace {

// Fetch rounds per call: each round takes what the line discipline holds, so
// a few rounds also catch what the driver passes on meanwhile, while a device
// that never stops sending cannot keep the caller in the loop.
constexpr int kMaxFetchRounds = 8;

constexpr std::int32_t kOpenBaudRate = 9600;

#ifndef _WIN32
// Linux numbers the slave sides of its pseudo-terminals with these majors.
constexpr unsigned int kFirstPtySlaveMajor = 136;
constexpr unsigned int kLastPtySlaveMajor = 143;
#endif

std::optional<QSerialPort::DataBits> ToDataBits(std::int32_t bits) {
  switch (bits) {
    case 5: return QSerialPort::Data5;
    case 6: return QSerialPort::Data6;
    case 7: return QSerialPort::Data7;
    case 8: return QSerialPort::Data8;
    default: return std::nullopt;
  }
}

QSerialPort::Parity ToQtParity(Parity parity) {
  switch (parity) {
    case Parity::None: return QSerialPort::NoParity;
    case Parity::Even: return QSerialPort::EvenParity;
    case Parity::Odd: return QSerialPort::OddParity;
    case Parity::Mark: return QSerialPort::MarkParity;
    case Parity::Space: return QSerialPort::SpaceParity;
  }
  return QSerialPort::NoParity;
}

QSerialPort::FlowControl ToQtFlowControl(FlowControl flow) {
  switch (flow) {
    case FlowControl::None: return QSerialPort::NoFlowControl;
    case FlowControl::RtsCts: return QSerialPort::HardwareControl;
    case FlowControl::XonXoff: return QSerialPort::SoftwareControl;
  }
  return QSerialPort::NoFlowControl;
}

std::optional<QSerialPort::StopBits> ToQtStopBits(const LineSettings& settings) {
#ifdef _WIN32
  // The system checks the combination itself.
  switch (settings.stopBits) {
    case StopBits::One: return QSerialPort::OneStop;
    case StopBits::OneAndHalf: return QSerialPort::OneAndHalfStop;
    case StopBits::Two: return QSerialPort::TwoStop;
  }
  return std::nullopt;
#else
  // QSerialPort has no 1.5 stop bits here and would quietly set one; the
  // terminal's stop-bit flag gives them with 5-bit characters.
  const std::optional<bool> flag = StopBitsFlag(settings.dataBits, settings.stopBits);
  if (!flag) return std::nullopt;
  return *flag ? QSerialPort::TwoStop : QSerialPort::OneStop;
#endif
}

// QSerialPort reads a name without '/' as one in /dev; a relative path typed
// by the user means the working directory instead.
QString DevicePath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return QFile::decodeName(error ? QByteArray::fromStdString(path)
                                 : QByteArray::fromStdString(absolute.string()));
}

// Whether QSerialPort can open the device at all. Before it opens a device
// it makes its lock file "LCK.." followed by the path (without "/dev/", every
// '/' taken as '_') in the system's lock folder, so the path may be no longer
// than a file name less those five characters: 250 bytes on Linux. A longer
// one fails as a lock held by another program would.
bool LockableLocation(const QString& location) {
#ifdef _WIN32
  (void)location;
  return true;
#else
  constexpr qsizetype kLockPrefix = 5;  // "LCK.."
  const QString lockName =
      location.startsWith(QStringLiteral("/dev/")) ? location.mid(5) : location;
  return QFile::encodeName(lockName).size() + kLockPrefix <= NAME_MAX;
#endif
}

}  // namespace

QtSerialPort::QtSerialPort() {
  QObject::connect(&port_, &QSerialPort::readyRead, &port_, [this] {
    if (inputNotifier_) inputNotifier_();
  });
  QObject::connect(&port_, &QSerialPort::bytesWritten, &port_, [this] {
    if (outputNotifier_) outputNotifier_();
  });
  QObject::connect(&port_, &QSerialPort::errorOccurred, &port_,
                   [this](QSerialPort::SerialPortError error) {
                     if (!probing_ && (error == QSerialPort::ReadError ||
                                       error == QSerialPort::WriteError ||
                                       error == QSerialPort::ResourceError)) {
                       NoticeHangUp();
                     }
                     if (error == QSerialPort::ResourceError) WatchInputAgain();
                   });
}

bool QtSerialPort::Open(const std::string& name) {
  Close();
  SetError(PortError::None);
  const std::string path = ResolvePortName(name);
  if (path.empty()) {
    SetError(PortError::NoDevice);
    return false;
  }
  const QString location = DevicePath(path);
  if (!LockableLocation(location)) {
    SetError(PortError::NameTooLong);
    return false;
  }
  port_.setPortName(location);
  // QSerialPort opens with the settings it was last given; the last device's
  // settings might not suit this one, so every open starts from 8N1 and the
  // caller applies its own.
  port_.setBaudRate(kOpenBaudRate);
  port_.setDataBits(QSerialPort::Data8);
  port_.setParity(QSerialPort::NoParity);
  port_.setStopBits(QSerialPort::OneStop);
  port_.setFlowControl(QSerialPort::NoFlowControl);
  if (!port_.open(QIODevice::ReadWrite)) {
    SetOpenError(path);
    return false;
  }
  if (!LockDevice()) {
    port_.close();
    SetError(PortError::InUse);
    return false;
  }
  // A full read-ahead stops Qt's own reading; every fetch brings in what
  // fits again, and once the link has emptied it Qt's notifier watches the
  // driver again.
  port_.setReadBufferSize(kReadAheadBytes);
  // A pseudo-terminal has no modem lines and refuses both; the open stands.
  port_.setDataTerminalReady(false);
  port_.setRequestToSend(false);
  WatchModemLines();
  return true;
}

void QtSerialPort::WatchModemLines() {
#ifdef _WIN32
  // No wait for line changes is at hand beside QSerialPort's own; the port
  // reports none, and the link asks for the lines from time to time.
  reportsModemLines_ = false;
#else
  reportsModemLines_ = modemWatch_.Start(static_cast<int>(port_.handle()),
                                         [this] { ModemLinesMayHaveChanged(); });
#endif
}

void QtSerialPort::ModemLinesMayHaveChanged() {
  if (modemLinesNotifier_) modemLinesNotifier_();
}

// QSerialPort's lock file is keyed by the name, so a device reached through a
// symbolic link and by its own path would count as two; a lock on the device
// itself makes the open exclusive whatever the name.
bool QtSerialPort::LockDevice() {
#ifdef _WIN32
  return true;
#else
  if (::flock(static_cast<int>(port_.handle()), LOCK_EX | LOCK_NB) == 0) return true;
  return errno != EWOULDBLOCK;
#endif
}

bool QtSerialPort::ApplySettings(const LineSettings& settings) {
  refused_.reset();
  if (!port_.isOpen()) return false;
  const std::optional<QSerialPort::DataBits> dataBits = ToDataBits(settings.dataBits);
  const std::optional<QSerialPort::StopBits> stopBits = ToQtStopBits(settings);
  // A pseudo-terminal keeps every request but its parity and character size,
  // and the C library reports that as a refusal; it still gets the whole
  // request, and what it drops counts as taken.
  const bool pseudoTerminal = IsPseudoTerminal();
  const auto refuse = [this](LineSetting setting) {
    if (!refused_) refused_ = setting;
  };
  if (!dataBits || !stopBits) {
    refuse(!dataBits ? LineSetting::DataBits : LineSetting::StopBits);
  } else {
    // Each setting is asked for even after one is refused, so the message
    // names the first the driver turned down.
    if (!port_.setBaudRate(settings.baudRate)) refuse(LineSetting::BaudRate);
    if (!port_.setDataBits(*dataBits) && !pseudoTerminal) refuse(LineSetting::DataBits);
    if (!port_.setParity(ToQtParity(settings.parity)) && !pseudoTerminal) {
      refuse(LineSetting::Parity);
    }
    if (!port_.setStopBits(*stopBits)) refuse(LineSetting::StopBits);
    if (!port_.setFlowControl(ToQtFlowControl(settings.flowControl))) {
      refuse(LineSetting::FlowControl);
    }
    if (!ClearStickParity(settings.parity)) refuse(LineSetting::Parity);
  }
  if (refused_) {
    SetError(PortError::SettingsRefused);
    return false;
  }
  port_.clearError();
  SetError(PortError::None);
  return true;
}

// The slave sides of the system's pseudo-terminals.
bool QtSerialPort::IsPseudoTerminal() const {
#ifdef _WIN32
  return false;
#else
  struct stat device {};
  if (::fstat(static_cast<int>(port_.handle()), &device) != 0 || !S_ISCHR(device.st_mode)) {
    return false;
  }
  const unsigned int deviceMajor = major(device.st_rdev);
  return deviceMajor >= kFirstPtySlaveMajor && deviceMajor <= kLastPtySlaveMajor;
#endif
}

// Mark and space parity are even and odd parity with the stick flag CMSPAR,
// which QSerialPort sets for them and never clears again: even parity asked
// for after mark (on the same open, or on a device that keeps its settings
// between opens, as serial drivers do) would be space parity on the line.
bool QtSerialPort::ClearStickParity(Parity parity) {
#if defined(_WIN32) || !defined(CMSPAR)
  (void)parity;
  return true;
#else
  if (parity == Parity::Mark || parity == Parity::Space) return true;
  const int fd = static_cast<int>(port_.handle());
  termios attributes{};
  if (::tcgetattr(fd, &attributes) != 0) return false;
  if ((attributes.c_cflag & CMSPAR) == 0) return true;
  attributes.c_cflag &= ~static_cast<tcflag_t>(CMSPAR);
  return ::tcsetattr(fd, TCSANOW, &attributes) == 0;
#endif
}

void QtSerialPort::SetError(PortError error) {
  error_ = error;
  errorText_ = error == PortError::None ? std::string() : port_.errorString().toStdString();
}

void QtSerialPort::SetOpenError(const std::string& path) {
  switch (port_.error()) {
    case QSerialPort::DeviceNotFoundError:
      SetError(PortError::NoDevice);
      return;
    case QSerialPort::PermissionError: {
#ifdef _WIN32
      (void)path;
      SetError(PortError::InUse);
#else
      // Qt says the same for a device it may not open and for one that is
      // busy (a lock file, an exclusive open by another program); only the
      // device's access rights tell them apart.
      const QByteArray device = QFile::encodeName(DevicePath(path));
      const bool denied = ::faccessat(AT_FDCWD, device.constData(), R_OK | W_OK, AT_EACCESS) != 0 &&
                          (errno == EACCES || errno == EPERM);
      SetError(denied ? PortError::NoPermission : PortError::InUse);
#endif
      return;
    }
    default:
      SetError(PortError::Other);
      return;
  }
}

bool QtSerialPort::Probe() {
  if (hungUp_ || !port_.isOpen()) return false;
  if (LineGone()) {
    NoticeHangUp();
    return false;
  }
  return true;
}

bool QtSerialPort::LineGone() {
#ifdef _WIN32
  // Setting the line state again fails once the device has gone; the error
  // that failure reports is no news.
  probing_ = true;
  const bool present = port_.setBaudRate(port_.baudRate());
  probing_ = false;
  return !present;
#else
  const int fd = static_cast<int>(port_.handle());
  // A device that has gone hangs up every open handle: poll reports it at
  // once and the terminal calls fail, while a healthy idle port reports
  // neither.
  pollfd state{.fd = fd, .events = 0, .revents = 0};
  if (::poll(&state, 1, 0) < 0) return true;
  if ((state.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
  termios attributes{};
  return ::tcgetattr(fd, &attributes) != 0;
#endif
}

// A hung-up handle never carries a byte again, yet it stays readable for
// good: QSerialPort's read notifier would fire on every turn of the event
// loop, each read failing, and burn a core. QSerialPort has no documented
// call that stops watching a handle short of closing it, so the handle is
// closed: what had been read before the hang-up is kept for the reader, and
// the port still counts as open, failing every operation, until the user (or
// the connection watch) closes it. Letting the handle go also frees the
// device's name for the adapter plugged back in.
void QtSerialPort::NoticeHangUp() {
  if (hungUp_ || !port_.isOpen() || !LineGone()) return;
  hungUp_ = true;
  leftover_ = port_.read(port_.bytesAvailable());
  // The notice may come from inside QSerialPort's own notifier, which must
  // not be destroyed under it: the close waits for the next turn of the loop.
  QMetaObject::invokeMethod(
      &port_, [this] {
        if (!hungUp_ || !port_.isOpen()) return;
        // The modem-line watch uses the handle too; it ends first, and the
        // lines are then told as unknown.
        StopWatchingModemLines();
        port_.close();
        if (reportsModemLines_) ModemLinesMayHaveChanged();
      },
      Qt::QueuedConnection);
}

// Qt's notifier reads when the event loop has seen the port readable; a
// fetch of ours in the same turn of the loop may have taken those bytes
// first. Qt's read then finds nothing (EAGAIN), reports a resource error and
// stops watching the port for good: later input would wait in the driver,
// unread and unlogged, until something else polled the port. A port whose
// line is still there is watched again; setting the read-ahead is Qt's one
// public call that does so.
void QtSerialPort::WatchInputAgain() {
  if (hungUp_ || !port_.isOpen()) return;
  port_.clearError();
  port_.setReadBufferSize(kReadAheadBytes);
}

void QtSerialPort::StopWatchingModemLines() {
#ifndef _WIN32
  modemWatch_.Stop();
#endif
}

void QtSerialPort::FetchInput() {
  if (hungUp_) return;
#ifdef _WIN32
  port_.waitForReadyRead(0);
#else
  const int fd = static_cast<int>(port_.handle());
  for (int round = 0; round < kMaxFetchRounds; ++round) {
    // A full read-ahead takes nothing more: asking the driver then costs
    // two system calls for nothing, on every poll of a flood.
    if (port_.bytesAvailable() >= kReadAheadBytes) return;
    int queued = 0;
    if (::ioctl(fd, FIONREAD, &queued) != 0 || queued <= 0) return;
    if (!port_.waitForReadyRead(0)) return;
  }
#endif
}

std::size_t QtSerialPort::BytesWaiting() {
  if (hungUp_) return static_cast<std::size_t>(leftover_.size());
  if (!port_.isOpen()) return 0;
  FetchInput();
  return static_cast<std::size_t>(port_.bytesAvailable());
}

std::size_t QtSerialPort::Read(std::span<std::uint8_t> into) {
  if (hungUp_) {
    // After a hang-up only what arrived before it is left.
    const std::size_t count = std::min(into.size(), static_cast<std::size_t>(leftover_.size()));
    std::copy_n(leftover_.cbegin(), count, reinterpret_cast<char*>(into.data()));
    leftover_.remove(0, static_cast<qsizetype>(count));
    return count;
  }
  if (!port_.isOpen() || into.empty()) return 0;
  if (static_cast<std::size_t>(port_.bytesAvailable()) < into.size()) FetchInput();
  const qint64 count =
      port_.read(reinterpret_cast<char*>(into.data()), static_cast<qint64>(into.size()));
  return count > 0 ? static_cast<std::size_t>(count) : 0;
}

std::optional<std::size_t> QtSerialPort::PendingOutput() {
  if (hungUp_) return std::nullopt;
  if (!port_.isOpen()) return std::size_t{0};
  std::size_t pending = static_cast<std::size_t>(port_.bytesToWrite());
#ifndef _WIN32
  int queued = 0;
  if (::ioctl(static_cast<int>(port_.handle()), TIOCOUTQ, &queued) != 0) {
    NoticeHangUp();  // the driver no longer answers
    return std::nullopt;
  }
  pending += static_cast<std::size_t>(std::max(queued, 0));
#endif
  return pending;
}

bool QtSerialPort::Write(std::span<const std::uint8_t> bytes) {
  if (!port_.isOpen() || hungUp_) return false;
  if (bytes.empty()) return true;
  if (port_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) <
      0) {
    return false;
  }
  // What the driver takes at once goes now rather than on the next turn of
  // the event loop; the rest follows as the driver makes room.
  port_.flush();
  return !hungUp_;
}

void QtSerialPort::Purge() {
  if (hungUp_) {
    leftover_.clear();
    return;
  }
  if (!port_.isOpen()) return;
  port_.clear(QSerialPort::Input);
#ifdef _WIN32
  PurgeOutput();
#else
  // Only what the driver still holds for the device is discarded, so the
  // close does not wait for a device that takes nothing. What it has passed
  // on stays passed on: a pseudo-terminal holds none (its queue counts as
  // the other side's input, and a flush would take that back). The port's
  // own buffer goes with the close.
  int queued = 0;
  if (::ioctl(static_cast<int>(port_.handle()), TIOCOUTQ, &queued) != 0 || queued > 0) {
    port_.clear(QSerialPort::Output);
  }
#endif
}

void QtSerialPort::PurgeOutput() {
  if (hungUp_ || !port_.isOpen()) return;
  // Output is left only by a write that gave up. Flushing an empty output
  // queue is not harmless: on a pseudo-terminal it discards the bytes of the
  // last completed write that the other side has not taken in yet.
  const std::optional<std::size_t> pendingOutput = PendingOutput();
  if (!pendingOutput || *pendingOutput > 0) port_.clear(QSerialPort::Output);
}

void QtSerialPort::Close() {
  StopWatchingModemLines();
  reportsModemLines_ = false;
  if (port_.isOpen()) port_.close();
  hungUp_ = false;
  leftover_.clear();
}

bool QtSerialPort::IsOpen() const { return hungUp_ || port_.isOpen(); }

void QtSerialPort::SetInputNotifier(std::function<void()> notifier) {
  inputNotifier_ = std::move(notifier);
}

void QtSerialPort::SetOutputNotifier(std::function<void()> notifier) {
  outputNotifier_ = std::move(notifier);
}

bool QtSerialPort::SetDtr(bool on) {
  return port_.isOpen() && !hungUp_ && port_.setDataTerminalReady(on);
}

bool QtSerialPort::SetRts(bool on) {
  // With RTS/CTS flow control the driver drives RTS itself.
  return port_.isOpen() && !hungUp_ && port_.setRequestToSend(on);
}

bool QtSerialPort::SetBreak(bool on) {
  return port_.isOpen() && !hungUp_ && port_.setBreakEnabled(on);
}

std::optional<ModemLines> QtSerialPort::ReadModemLines() {
  if (!port_.isOpen() || hungUp_) return std::nullopt;
  port_.clearError();
  const QSerialPort::PinoutSignals pins = port_.pinoutSignals();
  if (port_.error() != QSerialPort::NoError) return std::nullopt;
  return ModemLines{.cts = pins.testFlag(QSerialPort::ClearToSendSignal),
                    .dsr = pins.testFlag(QSerialPort::DataSetReadySignal),
                    .dcd = pins.testFlag(QSerialPort::DataCarrierDetectSignal),
                    .ri = pins.testFlag(QSerialPort::RingIndicatorSignal)};
}

void QtSerialPort::SetModemLinesNotifier(std::function<void()> notifier) {
  modemLinesNotifier_ = std::move(notifier);
}

std::vector<PortListing> QtPortSystem::ListPorts() {
  std::vector<PortListing> ports;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
#ifdef _WIN32
    std::string name = info.portName().toStdString();
#else
    std::string name = ShortPortName(QFile::encodeName(info.systemLocation()).toStdString());
#endif
    const auto vendorId = info.hasVendorIdentifier()
                              ? std::optional<std::uint16_t>(info.vendorIdentifier())
                              : std::nullopt;
    const auto productId = info.hasProductIdentifier()
                               ? std::optional<std::uint16_t>(info.productIdentifier())
                               : std::nullopt;
    ports.push_back(PortListing{.name = std::move(name),
                                .tooltip = PortTooltip(ToCp1251(info.description()), vendorId,
                                                       productId)});
  }
  return ports;
}

std::unique_ptr<SerialPort> QtPortSystem::CreatePort(const std::string& name) {
  const std::optional<NetworkProtocol> protocol = NetworkProtocolOf(name);
  if (!protocol) return std::make_unique<QtSerialPort>();
  if (*protocol == NetworkProtocol::Rfc2217) return std::make_unique<QtRfc2217Port>();
  return std::make_unique<QtTcpPort>();
}

}  // namespace serial
