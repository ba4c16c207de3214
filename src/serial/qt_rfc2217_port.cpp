// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/qt_rfc2217_port.h"

#include <QMetaObject>
#include <algorithm>
#include <array>

namespace serial {

namespace {

// Every modem line and every change of one.
constexpr std::uint8_t kAllModemStates = 0xFF;

constexpr std::size_t kPullChunk = 4096;

}  // namespace

QtRfc2217Port::QtRfc2217Port(NetworkTimeouts timeouts) : QtNetworkPort(timeouts) {}

void QtRfc2217Port::OnConnectionLost() {
  if (modemLinesNotifier_) modemLinesNotifier_();
}

bool QtRfc2217Port::Open(const std::string& name) {
  // Destroyed: this port is gone, and nothing of it may be touched.
  if (Connect(name) != WaitResult::Done) return false;
  // The session is fresh since the close that began the connect, and has
  // read whatever the server said meanwhile.
  Flush();
  const WaitResult negotiated = WaitUntil([this] { return !session_.Negotiating(); });
  switch (negotiated) {
    case WaitResult::Destroyed: return false;
    case WaitResult::Lost:
      // A server that stopped reading has said why already.
      if (Error() != PortError::ServerNotReading) SetError(PortError::ConnectionClosed);
      Close();
      return false;
    case WaitResult::Cancelled:
      SetError(PortError::Cancelled);
      Close();
      return false;
    case WaitResult::Done:
    case WaitResult::TimedOut: break;
  }
  // A server that refuses the option, or says nothing of it in time, serves
  // no line to set (a raw port reached by the wrong name, for one). A server
  // that only leaves BINARY unanswered is served as the protocol says
  // without it.
  if (session_.ComPortControl() != PortControl::Accepted) {
    SetError(PortError::NoPortControl);
    Close();
    return false;
  }
  session_.SetModemStateMask(kAllModemStates);
  session_.SetControl(ControlValue::DtrOff);
  session_.SetControl(ControlValue::RtsOff);
  Flush();
  SetOpened();
  return true;
}

bool QtRfc2217Port::ApplySettings(const LineSettings& settings) {
  // Whatever comes of them, these settings end the connect.
  struct ConnectEnd {
    QtRfc2217Port& port;
    ~ConnectEnd() { port.EndConnect(); }
  } const connectEnd{*this};
  if (!IsOpen()) return false;
  if (!Connected()) {
    SetError(PortError::ConnectionClosed);
    return false;
  }
  // Nothing outside these can be asked for on the wire (a baud rate of 0
  // would ask for the current one).
  if (settings.baudRate <= 0 || settings.dataBits < 5 || settings.dataBits > 8) {
    SetError(PortError::SettingsRefused);
    return false;
  }
  session_.TakeAnswers();
  session_.SetBaudRate(static_cast<std::uint32_t>(settings.baudRate));
  session_.SetDataSize(static_cast<std::uint8_t>(settings.dataBits));
  session_.SetParity(settings.parity);
  session_.SetStopSize(settings.stopBits);
  session_.SetControl(FlowControlValue(settings.flowControl));
  Flush();
  const WaitResult result = WaitUntil([this] { return session_.UnansweredRequests() == 0; });
  if (result == WaitResult::Destroyed) return false;
  if (result != WaitResult::Done) {
    NoteFailedWait(result);
    return false;
  }
  const std::vector<Rfc2217Session::Answer> answers = session_.TakeAnswers();
  const bool refused = std::any_of(answers.begin(), answers.end(),
                                   [](const Rfc2217Session::Answer& a) { return !a.Honoured(); });
  SetError(refused ? PortError::SettingsRefused : PortError::None);
  return !refused;
}

void QtRfc2217Port::NoteFailedWait(WaitResult result) {
  session_.ForgetUnanswered();
  switch (result) {
    case WaitResult::Lost:
      if (Error() != PortError::ServerNotReading) SetError(PortError::ConnectionClosed);
      return;
    case WaitResult::Cancelled: SetError(PortError::Cancelled); return;
    // The server has answered the negotiation: it is there, and only the
    // line went unanswered.
    case WaitResult::TimedOut: SetError(PortError::SettingsUnanswered); return;
    case WaitResult::Done:
    case WaitResult::Destroyed: return;
  }
}

// Sent without waiting for the server's answer (AwaitsAnswer): the request
// travels in order with the data, so what is sent after it meets the line
// it sets.
bool QtRfc2217Port::Control(ControlValue value) {
  if (!Probe()) return false;
  session_.SetControl(value);
  return Flush();
}

bool QtRfc2217Port::SetDtr(bool on) {
  return Control(on ? ControlValue::DtrOn : ControlValue::DtrOff);
}

bool QtRfc2217Port::SetRts(bool on) {
  return Control(on ? ControlValue::RtsOn : ControlValue::RtsOff);
}

bool QtRfc2217Port::SetBreak(bool on) {
  return Control(on ? ControlValue::BreakOn : ControlValue::BreakOff);
}

bool QtRfc2217Port::Flush() {
  const std::vector<std::uint8_t> outgoing = session_.TakeOutgoing();
  return outgoing.empty() ? Connected() : Send(outgoing);
}

void QtRfc2217Port::Pull() {
  QTcpSocket& socket = Socket();
  // The receive poll asks every millisecond, mostly when nothing has come.
  if (socket.bytesAvailable() == 0) return;
  const std::size_t readAhead = AwaitingAnswers() ? kAwaitingReadAheadBytes
                                                 : static_cast<std::size_t>(kReadAheadBytes);
  std::array<std::uint8_t, kPullChunk> chunk;
  // The session never gives more data than it is given.
  while (input_.size() < readAhead && socket.bytesAvailable() > 0) {
    const std::size_t room = std::min(chunk.size(), readAhead - input_.size());
    const qint64 count = socket.read(reinterpret_cast<char*>(chunk.data()), static_cast<qint64>(room));
    if (count <= 0) break;
    session_.Receive(std::span(chunk.data(), static_cast<std::size_t>(count)), input_);
  }
  // Answers to the server's negotiation go out at once.
  Flush();
  // An answer a wait is for may come in through any pull, not only through
  // the socket's notice: with the read-ahead full, the notice has already
  // been spent and the receive poll's read brings the answer in, and the
  // wait should end then rather than at its bound.
  Wake();
}

bool QtRfc2217Port::AwaitingAnswers() const {
  return session_.Negotiating() || session_.UnansweredRequests() > 0;
}

void QtRfc2217Port::OnReadyRead() {
  const std::size_t before = input_.size();
  Pull();
  if (session_.TakeModemLinesChanged() && modemLinesNotifier_) modemLinesNotifier_();
  if (input_.size() > before) NotifyInput();
}

void QtRfc2217Port::ReportModemLinesLater() {
  if (!session_.TakeModemLinesChanged()) return;
  QMetaObject::invokeMethod(
      &Socket(),
      [this] {
        if (modemLinesNotifier_) modemLinesNotifier_();
      },
      Qt::QueuedConnection);
}

std::size_t QtRfc2217Port::BytesWaiting() {
  if (!IsOpen()) return 0;
  Pull();
  ReportModemLinesLater();
  return input_.size();
}

std::size_t QtRfc2217Port::Read(std::span<std::uint8_t> into) {
  if (!IsOpen() || into.empty()) return 0;
  if (input_.size() < into.size()) {
    Pull();
    ReportModemLinesLater();
  }
  const std::size_t count = std::min(into.size(), input_.size());
  std::copy_n(input_.begin(), count, into.begin());
  input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(count));
  return count;
}

bool QtRfc2217Port::Write(std::span<const std::uint8_t> bytes) {
  if (!Probe()) return false;
  if (bytes.empty()) return true;
  session_.SendData(bytes);
  return Flush();
}

// The server is never asked to purge what its port has received: servers
// flush the device's input then, bytes that arrived after the last read
// included.
void QtRfc2217Port::Purge() {
  if (!IsOpen()) return;
  // The server's commands among the dropped bytes still count.
  do {
    input_.clear();
    Pull();
  } while (!input_.empty());
  ReportModemLinesLater();
}

void QtRfc2217Port::Close() {
  QtNetworkPort::Close();
  input_.clear();
  // The next connection starts its Telnet session anew, offers included.
  session_ = Rfc2217Session();
}

std::optional<ModemLines> QtRfc2217Port::ReadModemLines() {
  if (!Probe()) return std::nullopt;
  return session_.RemoteModemLines();
}

void QtRfc2217Port::SetModemLinesNotifier(std::function<void()> notifier) {
  modemLinesNotifier_ = std::move(notifier);
}

}  // namespace serial
