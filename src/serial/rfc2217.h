// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Telnet with the COM port control option (RFC 2217): what a port server
// speaks when the line itself is set across the network. The data stream
// with its IAC bytes doubled, the option negotiation (BINARY both ways,
// SUPPRESS-GO-AHEAD, COM-PORT-OPTION), the subnegotiations that set the
// remote line, and the server's answers and modem-line notifications.
// It only turns bytes into bytes: the transport feeds it what the server
// sends and sends what it hands out.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "serial/line_settings.h"

namespace serial {

namespace telnet {
inline constexpr std::uint8_t kIac = 255;
inline constexpr std::uint8_t kDont = 254;
inline constexpr std::uint8_t kDo = 253;
inline constexpr std::uint8_t kWont = 252;
inline constexpr std::uint8_t kWill = 251;
inline constexpr std::uint8_t kSb = 250;
inline constexpr std::uint8_t kSe = 240;

inline constexpr std::uint8_t kBinary = 0;
inline constexpr std::uint8_t kSuppressGoAhead = 3;
inline constexpr std::uint8_t kComPortOption = 44;
}  // namespace telnet

// The client's commands of COM-PORT-OPTION; the server answers a command
// with its code plus kServerCodeOffset.
enum class ComPortCommand : std::uint8_t {
  SetBaudRate = 1,
  SetDataSize = 2,
  SetParity = 3,
  SetStopSize = 4,
  SetControl = 5,
  NotifyLineState = 6,
  NotifyModemState = 7,
  FlowControlSuspend = 8,
  FlowControlResume = 9,
  SetLineStateMask = 10,
  SetModemStateMask = 11,
  PurgeData = 12,
};
inline constexpr std::uint8_t kServerCodeOffset = 100;

// The values of SET-CONTROL the terminal sends.
enum class ControlValue : std::uint8_t {
  NoFlowControl = 1,
  XonXoffFlowControl = 2,
  RtsCtsFlowControl = 3,
  BreakOn = 5,
  BreakOff = 6,
  DtrOn = 8,
  DtrOff = 9,
  RtsOn = 11,
  RtsOff = 12,
};

enum class PurgeTarget : std::uint8_t { Receive = 1, Transmit = 2, Both = 3 };

// Whether the server's answer to a SET-CONTROL value decides the line and is
// waited for: the flow control is; DTR, RTS and break are not, since servers
// in front of a device without modem lines (ser2net with a pseudo-terminal)
// never answer them, and some answer a break's end with its start.
bool AwaitsAnswer(ControlValue value);

// Where the server stands on the COM port option.
enum class PortControl : std::uint8_t { Asked, Accepted, Refused };

// The wire codes of the line settings.
std::uint8_t ParityCode(Parity parity);
std::uint8_t StopSizeCode(StopBits stopBits);
ControlValue FlowControlValue(FlowControl flow);

class Rfc2217Session {
 public:
  // A request of the line's settings and the server's answer to it; the
  // server answers with what it has set, which differs from what was asked
  // when it refused.
  struct Answer {
    ComPortCommand command = ComPortCommand::SetBaudRate;
    std::uint32_t asked = 0;
    std::uint32_t answered = 0;

    bool Honoured() const { return asked == answered; }
    friend bool operator==(const Answer&, const Answer&) = default;
  };

  // A subnegotiation longer than this (none of COM-PORT-OPTION is) is
  // dropped, so a server cannot make the session hold more.
  static constexpr std::size_t kMaxSubnegotiation = 64;

  // Queues the opening offers: WILL and DO of BINARY and SUPPRESS-GO-AHEAD,
  // and WILL COM-PORT-OPTION.
  Rfc2217Session();

  // Everything queued for the server since the last call, in order:
  // negotiation, requests and data.
  std::vector<std::uint8_t> TakeOutgoing();

  // Data for the remote line: IAC doubled, and outside BINARY a CR followed
  // by NUL, as the Telnet network virtual terminal asks.
  void SendData(std::span<const std::uint8_t> data);

  void SetBaudRate(std::uint32_t baudRate);
  void SetDataSize(std::uint8_t dataBits);
  void SetParity(Parity parity);
  void SetStopSize(StopBits stopBits);
  // A value the server's answer is not awaited for (AwaitsAnswer) is sent
  // and forgotten; an answer to it matches no request.
  void SetControl(ControlValue value);
  void PurgeData(PurgeTarget target);
  // Which modem-line bits the server reports (RFC 2217's mask: the four
  // lines in the high nibble, their changes in the low one).
  void SetModemStateMask(std::uint8_t mask);

  // Bytes from the server, in chunks cut anywhere. The remote line's data is
  // appended to `data`; commands are acted on, and answers to the server's
  // offers are queued for TakeOutgoing.
  void Receive(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& data);

  PortControl ComPortControl() const;
  // Whether the server has yet to answer an offer of BINARY or of
  // COM-PORT-OPTION.
  bool Negotiating() const;
  // Whether each direction carries bytes unchanged (BINARY agreed).
  bool BinaryToServer() const;
  bool BinaryFromServer() const;

  // Requests of the line's settings (baud rate, data size, parity, stop
  // size, flow control) that the server has not answered yet. A SET-CONTROL
  // answer counts for a request of its own kind only: a DTR value never
  // answers the flow control.
  std::size_t UnansweredRequests() const { return unanswered_.size(); }
  // The answers that have come since the last call, in their order.
  std::vector<Answer> TakeAnswers();
  // Gives up on the requests still unanswered (the server was given up on),
  // so later waits wait only for their own; a late answer then finds no
  // request and changes nothing.
  void ForgetUnanswered() { unanswered_.clear(); }

  // The remote modem lines as the server last reported them; nothing before
  // its first report.
  std::optional<ModemLines> RemoteModemLines() const { return modemLines_; }
  // Whether a report has changed the modem lines since the last call.
  bool TakeModemLinesChanged();

 private:
  // The state of an option on one side, after RFC 1143; the terminal never
  // asks to turn an option off, so there is no "want no".
  enum class Option : std::uint8_t { No, Yes, WantYes };
  enum class Parse : std::uint8_t { Data, Iac, Negotiation, Sub, SubIac };

  void Offer(std::uint8_t verb, std::uint8_t option);
  void QueueCommand(std::uint8_t verb, std::uint8_t option);
  // Queues a subnegotiation of COM-PORT-OPTION; `asked` is its value when the
  // server's answer is to be awaited.
  void QueueRequest(ComPortCommand command, std::span<const std::uint8_t> value,
                    std::optional<std::uint32_t> asked);
  void ReceiveByte(std::uint8_t byte, std::vector<std::uint8_t>& data);
  // The byte after an IAC outside a subnegotiation.
  void ReceiveCommand(std::uint8_t command, std::vector<std::uint8_t>& data);
  void KeepInSubnegotiation(std::uint8_t byte);
  void ReceiveNegotiation(std::uint8_t verb, std::uint8_t option);
  void ReceiveSubnegotiation();
  void ReceiveServerAnswer(ComPortCommand command, std::uint32_t value);
  void ReceiveModemState(std::uint8_t state);

  std::vector<std::uint8_t> outgoing_;
  std::array<Option, 256> ours_{};    // options the terminal performs (WILL)
  std::array<Option, 256> theirs_{};  // options the server performs (DO)

  Parse parse_ = Parse::Data;
  std::uint8_t verb_ = 0;       // the DO/DONT/WILL/WONT being read
  bool crBefore_ = false;       // the last data byte was a CR (outside BINARY)
  std::vector<std::uint8_t> sub_;
  bool subTooLong_ = false;

  struct PendingRequest {
    ComPortCommand command;
    std::uint32_t asked;
  };
  std::deque<PendingRequest> unanswered_;
  std::vector<Answer> answers_;
  std::optional<ModemLines> modemLines_;
  bool modemLinesChanged_ = false;
};

}  // namespace serial
