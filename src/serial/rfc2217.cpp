// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/rfc2217.h"

#include <algorithm>
#include <utility>

namespace serial {

namespace {

using namespace telnet;

// Runs the client side of a Telnet link that also sets a remote serial line, doing no I/O itself.
// Data, option commands and line requests join one queue, outgoing_, in call order until
// TakeOutgoing empties it. Incoming bytes pass through a state machine that separates line data,
// negotiation and subnegotiations. Negotiation moves the ours_ and theirs_ tables, which decide
// how a CR is treated in each direction; subnegotiations turn entries of unanswered_ into answers_
// or update the modem lines. The queue must be taken after Receive too, since replies land there.
constexpr std::uint8_t kCr = 0x0D;
constexpr std::uint8_t kNul = 0x00;

// The modem-line bits of NOTIFY-MODEMSTATE.
constexpr std::uint8_t kCtsBit = 0x10;
constexpr std::uint8_t kDsrBit = 0x20;
constexpr std::uint8_t kRiBit = 0x40;
constexpr std::uint8_t kDcdBit = 0x80;

// Applies to both sides alike, so COM-PORT-OPTION is accepted whether the server sends DO or WILL
// for it.
bool Supported(std::uint8_t option) {
  return option == kBinary || option == kSuppressGoAhead || option == kComPortOption;
}

// The kinds of SET-CONTROL value: a server answers a request with a value of
// the same kind (RFC 2217 numbers them in runs: the outbound flow control
// 0-3 and 17-19, break 4-6, DTR 7-9, RTS 10-12, inbound flow control 13-16).
enum class ControlKind : std::uint8_t { OutboundFlow, Break, Dtr, Rts, InboundFlow, Unknown };

// Each upper bound relies on the tests before it: 5 fails the first and passes <= 6, so it is a
// Break; 20 and above are Unknown.
ControlKind KindOf(std::uint32_t value) {
  if (value <= 3 || (value >= 17 && value <= 19)) return ControlKind::OutboundFlow;
  if (value <= 6) return ControlKind::Break;
  if (value <= 9) return ControlKind::Dtr;
  if (value <= 12) return ControlKind::Rts;
  if (value <= 16) return ControlKind::InboundFlow;
  return ControlKind::Unknown;
}

// Whether a server answer of this command is matched to a request.
bool Awaited(ComPortCommand command) {
  switch (command) {
    case ComPortCommand::SetBaudRate:
    case ComPortCommand::SetDataSize:
    case ComPortCommand::SetParity:
    case ComPortCommand::SetStopSize:
    case ComPortCommand::SetControl:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::uint8_t ParityCode(Parity parity) {
  switch (parity) {
    case Parity::None: return 1;
    case Parity::Odd: return 2;
    case Parity::Even: return 3;
    case Parity::Mark: return 4;
    case Parity::Space: return 5;
  }
  // Reached only by a value outside the enumerators, which is then sent as no parity.
  return 1;
}

std::uint8_t StopSizeCode(StopBits stopBits) {
  switch (stopBits) {
    case StopBits::One: return 1;
    case StopBits::Two: return 2;
    case StopBits::OneAndHalf: return 3;
  }
  return 1;
}

ControlValue FlowControlValue(FlowControl flow) {
  switch (flow) {
    case FlowControl::None: return ControlValue::NoFlowControl;
    case FlowControl::XonXoff: return ControlValue::XonXoffFlowControl;
    case FlowControl::RtsCts: return ControlValue::RtsCtsFlowControl;
  }
  return ControlValue::NoFlowControl;
}

// RtsCtsFlowControl (3) falls in the outbound run and is awaited; DtrOn (8) falls in the DTR run
// and is not.
bool AwaitsAnswer(ControlValue value) {
  const ControlKind kind = KindOf(static_cast<std::uint8_t>(value));
  return kind == ControlKind::OutboundFlow || kind == ControlKind::InboundFlow;
}

Rfc2217Session::Rfc2217Session() {
  Offer(kWill, kBinary);
  Offer(kDo, kBinary);
  Offer(kWill, kSuppressGoAhead);
  Offer(kDo, kSuppressGoAhead);
  Offer(kWill, kComPortOption);
}

std::vector<std::uint8_t> Rfc2217Session::TakeOutgoing() { return std::exchange(outgoing_, {}); }

// The verb picks the table: WILL is about our side, DO about the server's. WantYes marks the offer
// as open, so the server's reply to it is taken without another answer.
void Rfc2217Session::Offer(std::uint8_t verb, std::uint8_t option) {
  (verb == kWill ? ours_ : theirs_)[option] = Option::WantYes;
  QueueCommand(verb, option);
}

void Rfc2217Session::QueueCommand(std::uint8_t verb, std::uint8_t option) {
  outgoing_.insert(outgoing_.end(), {kIac, verb, option});
}

// Outside BINARY, 0D FF goes out as 0D 00 FF FF; once the server has agreed to BINARY, as 0D FF
// FF.
void Rfc2217Session::SendData(std::span<const std::uint8_t> data) {
  const bool binary = BinaryToServer();
  outgoing_.reserve(outgoing_.size() + data.size());
  for (const std::uint8_t byte : data) {
    outgoing_.push_back(byte);
    if (byte == kIac) {
      outgoing_.push_back(kIac);
    } else if (byte == kCr && !binary) {
      outgoing_.push_back(kNul);
    }
  }
}

// The frame is IAC SB, option, command, value, IAC SE: a data size of 8 becomes FF FA 2C 02 08 FF
// F0.
void Rfc2217Session::QueueRequest(ComPortCommand command, std::span<const std::uint8_t> value,
                                  std::optional<std::uint32_t> asked) {
  outgoing_.insert(outgoing_.end(), {kIac, kSb, kComPortOption, static_cast<std::uint8_t>(command)});
  for (const std::uint8_t byte : value) {
    outgoing_.push_back(byte);
    // A lone 255 in the value would be read as the start of a command, so it is doubled here as in
    // plain data.
    if (byte == kIac) outgoing_.push_back(kIac);
  }
  outgoing_.insert(outgoing_.end(), {kIac, kSe});
  // The request counts as unanswered from the moment it is queued, even before the transport has
  // taken the bytes.
  if (asked) unanswered_.push_back(PendingRequest{.command = command, .asked = *asked});
}

void Rfc2217Session::SetBaudRate(std::uint32_t baudRate) {
  // Most significant byte first: 115200 is 0x0001C200 and gives 00 01 C2 00.
  const std::array<std::uint8_t, 4> value = {
      static_cast<std::uint8_t>(baudRate >> 24), static_cast<std::uint8_t>(baudRate >> 16),
      static_cast<std::uint8_t>(baudRate >> 8), static_cast<std::uint8_t>(baudRate)};
  QueueRequest(ComPortCommand::SetBaudRate, value, baudRate);
}

void Rfc2217Session::SetDataSize(std::uint8_t dataBits) {
  QueueRequest(ComPortCommand::SetDataSize, std::array{dataBits}, dataBits);
}

void Rfc2217Session::SetParity(Parity parity) {
  const std::uint8_t code = ParityCode(parity);
  QueueRequest(ComPortCommand::SetParity, std::array{code}, code);
}

void Rfc2217Session::SetStopSize(StopBits stopBits) {
  const std::uint8_t code = StopSizeCode(stopBits);
  QueueRequest(ComPortCommand::SetStopSize, std::array{code}, code);
}

void Rfc2217Session::SetControl(ControlValue value) {
  const auto code = static_cast<std::uint8_t>(value);
  QueueRequest(ComPortCommand::SetControl, std::array{code},
               AwaitsAnswer(value) ? std::optional<std::uint32_t>(code) : std::nullopt);
}

// Servers answer a purge or a mask unevenly (some not at all): nothing waits
// for those answers.
void Rfc2217Session::PurgeData(PurgeTarget target) {
  QueueRequest(ComPortCommand::PurgeData, std::array{static_cast<std::uint8_t>(target)},
               std::nullopt);
}

void Rfc2217Session::SetModemStateMask(std::uint8_t mask) {
  QueueRequest(ComPortCommand::SetModemStateMask, std::array{mask}, std::nullopt);
}

// The parse state lives in members, so a chunk may end in the middle of a command and the next
// call carries on from there.
void Rfc2217Session::Receive(std::span<const std::uint8_t> bytes,
                             std::vector<std::uint8_t>& data) {
  for (const std::uint8_t byte : bytes) ReceiveByte(byte, data);
}

void Rfc2217Session::ReceiveByte(std::uint8_t byte, std::vector<std::uint8_t>& data) {
  switch (parse_) {
    case Parse::Data:
      if (byte == kIac) {
        // crBefore_ is left as it is, so a CR and its NUL are still paired when a command stands
        // between them.
        parse_ = Parse::Iac;
      } else if (byte == kNul && crBefore_ && !BinaryFromServer()) {
        crBefore_ = false;  // the NUL that follows a bare CR
      } else {
        data.push_back(byte);
        crBefore_ = byte == kCr;
      }
      return;
    case Parse::Iac:
      ReceiveCommand(byte, data);
      return;
    case Parse::Negotiation:
      parse_ = Parse::Data;
      ReceiveNegotiation(verb_, byte);
      return;
    case Parse::Sub:
      if (byte == kIac) {
        parse_ = Parse::SubIac;
      } else {
        KeepInSubnegotiation(byte);
      }
      return;
    case Parse::SubIac:
      if (byte == kIac) {
        parse_ = Parse::Sub;
        KeepInSubnegotiation(kIac);
      } else if (byte == kSe) {
        parse_ = Parse::Data;
        // An oversized subnegotiation is read to its end but not acted on, because its kept bytes
        // are only a prefix.
        if (!subTooLong_) ReceiveSubnegotiation();
      } else {
        // A subnegotiation cut short by another command is dropped; the
        // command stands.
        ReceiveCommand(byte, data);
      }
      return;
  }
}

void Rfc2217Session::ReceiveCommand(std::uint8_t command, std::vector<std::uint8_t>& data) {
  // Set first, so that a command with no branch below ends here and the next byte is data again.
  parse_ = Parse::Data;
  if (command == kIac) {
    data.push_back(kIac);
    crBefore_ = false;
  } else if (command == kSb) {
    sub_.clear();
    subTooLong_ = false;
    parse_ = Parse::Sub;
  } else if (command == kWill || command == kWont || command == kDo || command == kDont) {
    // The option byte may come in a later chunk, so the verb is kept until then.
    verb_ = command;
    parse_ = Parse::Negotiation;
  }
  // Any other command (NOP, GA, a stray SE) carries nothing here.
}

void Rfc2217Session::KeepInSubnegotiation(std::uint8_t byte) {
  if (sub_.size() < kMaxSubnegotiation) {
    sub_.push_back(byte);
  } else {
    subTooLong_ = true;
  }
}

// RFC 1143's rules, so that no answer is ever answered again: an option
// already in the asked state is acknowledged silently, a request to do what
// the terminal does not support is refused once, and a refusal of what is
// already off goes unanswered.
void Rfc2217Session::ReceiveNegotiation(std::uint8_t verb, std::uint8_t option) {
  const bool enable = verb == kWill || verb == kDo;
  // DO and DONT speak of what we perform, WILL and WONT of what the server performs. A reply uses
  // the opposite pair: DO is answered with WILL or WONT.
  const bool aboutOurs = verb == kDo || verb == kDont;
  Option& state = (aboutOurs ? ours_ : theirs_)[option];
  const std::uint8_t yes = aboutOurs ? kWill : kDo;
  const std::uint8_t no = aboutOurs ? kWont : kDont;
  if (enable) {
    switch (state) {
      case Option::Yes: return;
      // This is the server agreeing to our own offer; a reply would repeat what Offer has already
      // sent.
      case Option::WantYes: state = Option::Yes; return;
      case Option::No:
        if (Supported(option)) {
          state = Option::Yes;
          QueueCommand(yes, option);
        } else {
          QueueCommand(no, option);
        }
        return;
    }
  } else {
    switch (state) {
      case Option::No: return;
      case Option::WantYes: state = Option::No; return;
      case Option::Yes:
        state = Option::No;
        // The server withdraws an option that was on, and the change is confirmed once; a repeat
        // finds No and gets no reply.
        QueueCommand(no, option);
        return;
    }
  }
}

void Rfc2217Session::ReceiveSubnegotiation() {
  // Codes up to the offset are rejected before the subtraction: 101 becomes 1, SetBaudRate, while
  // 100 or less would give no valid command.
  if (sub_.size() < 2 || sub_[0] != kComPortOption || sub_[1] <= kServerCodeOffset) return;
  const auto command = static_cast<ComPortCommand>(sub_[1] - kServerCodeOffset);
  const std::span<const std::uint8_t> value = std::span(sub_).subspan(2);
  if (command == ComPortCommand::SetBaudRate) {
    if (value.size() != 4) return;
    // The bytes are widened before shifting, since a uint8_t promotes to int and a high byte of
    // 128 or more would not fit there after a shift by 24.
    ReceiveServerAnswer(command, (std::uint32_t{value[0]} << 24) | (std::uint32_t{value[1]} << 16) |
                                     (std::uint32_t{value[2]} << 8) | value[3]);
    return;
  }
  if (value.size() != 1) return;
  if (command == ComPortCommand::NotifyModemState) {
    ReceiveModemState(value[0]);
  } else if (Awaited(command)) {
    ReceiveServerAnswer(command, value[0]);
  }
  // Line-state reports, flow-control suspend/resume and the answers to
  // masks and purges change nothing the terminal shows or waits for.
}

// Requests are searched oldest first, so with baud rates 9600 and 115200 both pending, the first
// answer settles 9600. The value itself need not match: flow control asked as 3 and answered as 1
// is still paired, and Honoured then returns false.
void Rfc2217Session::ReceiveServerAnswer(ComPortCommand command, std::uint32_t value) {
  const auto request = std::find_if(
      unanswered_.begin(), unanswered_.end(), [command, value](const PendingRequest& r) {
        return r.command == command &&
               (command != ComPortCommand::SetControl || KindOf(r.asked) == KindOf(value));
      });
  // An answer nobody asked for (a server reporting a change of its own)
  // waits for nothing.
  if (request == unanswered_.end()) return;
  // The answer copies the asked value before the erase, which invalidates the iterator.
  answers_.push_back(Answer{.command = command, .asked = request->asked, .answered = value});
  unanswered_.erase(request);
}

void Rfc2217Session::ReceiveModemState(std::uint8_t state) {
  const ModemLines lines{.cts = (state & kCtsBit) != 0,
                         .dsr = (state & kDsrBit) != 0,
                         .dcd = (state & kDcdBit) != 0,
                         .ri = (state & kRiBit) != 0};
  // An empty optional differs from any lines, so the first report counts as a change even when all
  // four are off. The flag stays set until TakeModemLinesChanged, even if a later report restores
  // the old lines.
  if (modemLines_ != lines) modemLinesChanged_ = true;
  modemLines_ = lines;
}

PortControl Rfc2217Session::ComPortControl() const {
  // Servers differ in which side they take the option on; either is enough.
  if (ours_[kComPortOption] == Option::Yes || theirs_[kComPortOption] == Option::Yes) {
    return PortControl::Accepted;
  }
  // Only our side is ever offered, so only ours_ can be waiting. Refused is not final: a later DO
  // or WILL from the server turns it into Accepted.
  return ours_[kComPortOption] == Option::WantYes ? PortControl::Asked : PortControl::Refused;
}

bool Rfc2217Session::Negotiating() const {
  return ComPortControl() == PortControl::Asked || ours_[kBinary] == Option::WantYes ||
         theirs_[kBinary] == Option::WantYes;
}

bool Rfc2217Session::BinaryToServer() const { return ours_[kBinary] == Option::Yes; }

bool Rfc2217Session::BinaryFromServer() const { return theirs_[kBinary] == Option::Yes; }

std::vector<Rfc2217Session::Answer> Rfc2217Session::TakeAnswers() {
  return std::exchange(answers_, {});
}

bool Rfc2217Session::TakeModemLinesChanged() { return std::exchange(modemLinesChanged_, false); }

}  // namespace serial
