// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/rfc2217.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <tuple>
#include <vector>

namespace {

using serial::ComPortCommand;
using serial::ControlValue;
using serial::ModemLines;
using serial::PortControl;
using serial::Rfc2217Session;
using Bytes = std::vector<std::uint8_t>;

// Telnet command bytes: IAC introduces a command, the four verbs take one option byte after them,
// and SB up to IAC SE encloses a subnegotiation. The tests use NOP as a command without an option
// byte.
constexpr std::uint8_t IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250,
                       SE = 240, NOP = 241;
// Telnet option codes. The session negotiates BINARY, SGA and COM; ECHO and TTYPE serve as options
// it has to refuse.
constexpr std::uint8_t BINARY = 0, ECHO = 1, SGA = 3, TTYPE = 24, COM = 44;

// What the server sends once it has agreed to everything the terminal offers.
const Bytes kServerAgrees = {IAC, DO, BINARY, IAC, WILL, BINARY, IAC, DO, SGA, IAC, WILL, SGA,
                             IAC, DO, COM};

// A session past its opening, with the opening offers taken.
Rfc2217Session AgreedSession() {
  Rfc2217Session session;
  // The opening offers are dropped here, so that a later TakeOutgoing() gives only what the test
  // itself caused.
  session.TakeOutgoing();
  Bytes data;
  // Agreement to an offer calls for no reply, so the session comes back with BINARY on in both
  // directions, COM-PORT-OPTION accepted and nothing queued to send.
  session.Receive(kServerAgrees, data);
  return session;
}

// Returns the data bytes of this one call. The session keeps its parsing state between calls, so a
// test can feed a stream in several pieces.
Bytes Receive(Rfc2217Session& session, const Bytes& bytes) {
  Bytes data;
  session.Receive(bytes, data);
  return data;
}

// BINARY and SGA are negotiated for each direction separately, hence a WILL and a DO for both.
// COM-PORT-OPTION is offered with WILL alone, as the client side of it.
TEST(Rfc2217Session, OpensByOfferingBinarySuppressGoAheadAndComPortControl) {
  Rfc2217Session session;
  EXPECT_EQ(session.TakeOutgoing(),
            (Bytes{IAC, WILL, BINARY, IAC, DO, BINARY, IAC, WILL, SGA, IAC, DO, SGA, IAC, WILL, COM}));
  EXPECT_EQ(session.ComPortControl(), PortControl::Asked);
  EXPECT_TRUE(session.Negotiating());
  // Taking hands the queued bytes over and empties the queue, so the offers go out once.
  EXPECT_EQ(session.TakeOutgoing(), Bytes{});
}

// Each row runs on a new session whose offers are still unanswered, and checks the reply bytes
// along with the state the stream leads to.
TEST(Rfc2217Session, AnswersTheServersNegotiation) {
  struct Case {
    const char* what;
    Bytes fromServer;
    // Empty where the server only confirms what was offered or refuses what is already off.
    // Answering those could make the two ends acknowledge each other without end.
    Bytes answer;
    // DO COM and WILL COM both lead to Accepted, but WILL COM was not asked for and so needs a DO
    // in reply. DONT COM gives Refused, and without any word on COM the state stays Asked.
    PortControl control;
    // Turns false once BINARY is answered in both directions and COM is answered too, whether by
    // yes or no. SGA does not hold it up: several rows leave it unanswered and still expect false.
    bool negotiating;
    // Governed by the server's DO or DONT BINARY; the other direction follows its WILL or WONT.
    bool binaryToServer;
    bool binaryFromServer;
  } const cases[] = {
      {"agreement to every offer is not answered again", kServerAgrees, {}, PortControl::Accepted,
       false, true, true},
      {"the server's own offers of what was asked count as agreement",
       {IAC, WILL, BINARY, IAC, DO, BINARY, IAC, DO, COM}, {}, PortControl::Accepted, false, true,
       true},
      {"COM-PORT-OPTION taken on the server's side",
       {IAC, DO, BINARY, IAC, WILL, BINARY, IAC, WILL, COM},
       {IAC, DO, COM}, PortControl::Accepted, false, true, true},
      {"COM-PORT-OPTION refused", {IAC, DO, BINARY, IAC, WILL, BINARY, IAC, DONT, COM}, {},
       PortControl::Refused, false, true, true},
      {"unknown options are refused, once each",
       {IAC, WILL, ECHO, IAC, DO, TTYPE, IAC, WILL, 200}, {IAC, DONT, ECHO, IAC, WONT, TTYPE, IAC, DONT, 200},
       PortControl::Asked, true, false, false},
      {"a refusal of what is off goes unanswered", {IAC, WONT, ECHO, IAC, DONT, TTYPE}, {},
       PortControl::Asked, true, false, false},
      {"BINARY refused both ways", {IAC, DONT, BINARY, IAC, WONT, BINARY, IAC, DO, COM}, {},
       PortControl::Accepted, false, false, false},
      {"BINARY turned off after agreeing is acknowledged",
       {IAC, DO, BINARY, IAC, WILL, BINARY, IAC, DO, COM, IAC, DONT, BINARY, IAC, WONT, BINARY},
       {IAC, WONT, BINARY, IAC, DONT, BINARY}, PortControl::Accepted, false, false, false},
      {"other commands carry nothing", {IAC, NOP, IAC, 249, IAC, SE}, {}, PortControl::Asked, true,
       false, false},
  };
  for (const Case& c : cases) {
    Rfc2217Session session;
    session.TakeOutgoing();
    // Negotiation bytes must not leak into the data that came from the device.
    EXPECT_EQ(Receive(session, c.fromServer), Bytes{}) << c.what;
    EXPECT_EQ(session.TakeOutgoing(), c.answer) << c.what;
    EXPECT_EQ(session.ComPortControl(), c.control) << c.what;
    EXPECT_EQ(session.Negotiating(), c.negotiating) << c.what;
    EXPECT_EQ(session.BinaryToServer(), c.binaryToServer) << c.what;
    EXPECT_EQ(session.BinaryFromServer(), c.binaryFromServer) << c.what;
  }
}

// The same eight bytes go through a session with BINARY on and one with it off. They hold a lone
// NUL, a single and a doubled 0xFF, a CR before LF and a CR before 0xFF.
TEST(Rfc2217Session, EscapesIacInDataAndStuffsCrOutsideBinary) {
  const Bytes data = {0x00, 0xFF, 0x0D, 0x0A, 0x0D, 0xFF, 0xFF, 0x41};
  Rfc2217Session binary = AgreedSession();
  // With BINARY on only 0xFF is doubled: three of them turn 8 bytes into 11, and both CRs pass as
  // they are.
  binary.SendData(data);
  EXPECT_EQ(binary.TakeOutgoing(), (Bytes{0x00, 0xFF, 0xFF, 0x0D, 0x0A, 0x0D, 0xFF, 0xFF, 0xFF,
                                          0xFF, 0x41}));

  Rfc2217Session plain;
  plain.TakeOutgoing();
  // Nothing was agreed, so BINARY is off and each CR also gets a NUL after it, even the one before
  // LF: 8 bytes, three doubled 0xFF and two NULs make 13.
  plain.SendData(data);
  EXPECT_EQ(plain.TakeOutgoing(), (Bytes{0x00, 0xFF, 0xFF, 0x0D, 0x00, 0x0A, 0x0D, 0x00, 0xFF,
                                         0xFF, 0xFF, 0xFF, 0x41}));
}

// The reverse of sending: escapes are undone, commands are taken out, and the NUL after a CR is
// dropped only while BINARY is off. Just the byte directly after the CR counts, so in 0D 0A 00 the
// NUL stays.
TEST(Rfc2217Session, UnescapesDataAroundCommands) {
  struct Case {
    const char* what;
    bool binary;
    Bytes fromServer;
    Bytes data;
  } const cases[] = {
      {"plain bytes", true, {0x41, 0x54, 0x0D}, {0x41, 0x54, 0x0D}},
      {"IAC IAC is one 0xFF", true, {0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}, {0xFF, 0x00, 0xFF, 0xFF}},
      {"commands inside the data vanish", true,
       {0x4F, IAC, NOP, 0x4B, IAC, SB, COM, 107, 0x30, IAC, SE, 0x0D, IAC, WILL, SGA, 0x0A},
       {0x4F, 0x4B, 0x0D, 0x0A}},
      {"a NUL after CR is kept in BINARY", true, {0x0D, 0x00, 0x00}, {0x0D, 0x00, 0x00}},
      {"outside BINARY the NUL after a CR is padding", false, {0x41, 0x0D, 0x00, 0x0D, 0x0A, 0x00},
       {0x41, 0x0D, 0x0D, 0x0A, 0x00}},
      {"an escaped 0xFF is no CR", false, {0x0D, 0xFF, 0xFF, 0x00}, {0x0D, 0xFF, 0x00}},
  };
  for (const Case& c : cases) {
    // A default session has had no agreement, which leaves BINARY off. Its opening offers may stay
    // queued, since only the received data is compared.
    Rfc2217Session session = c.binary ? AgreedSession() : Rfc2217Session();
    EXPECT_EQ(Receive(session, c.fromServer), c.data) << c.what;
  }
}

// Every cut of a stream into two chunks, and byte by byte, gives the same
// data, the same answers and the same state as the stream in one piece.
TEST(Rfc2217Session, ReadsTheSameWhereverTheChunksAreCut) {
  // The streams put state where a cut can hurt: between IAC and its partner, between CR and NUL,
  // and inside a subnegotiation. In the first, BINARY from the server starts halfway, so the first
  // NUL after CR is dropped and the second kept: 0D 0D 00 FF 31.
  const Bytes streams[] = {
      {IAC, DO, BINARY, 0x0D, 0x00, IAC, WILL, BINARY, 0x0D, 0x00, IAC, IAC, 0x31},
      {IAC, WILL, ECHO, IAC, SB, COM, 101, 0x00, 0x00, IAC, IAC, 0x00, IAC, SE, 0x41, IAC, IAC},
      {IAC, SB, COM, 107, 0xF0, IAC, SE, IAC, SB, COM, 105, 0x08, IAC, SE, IAC, DONT, COM},
      {IAC, SB, COM, 101, 0x00, IAC, DO, TTYPE, 0x42, IAC, SB, 1, IAC, IAC, IAC, SE},
  };
  const auto readAll = [](const std::vector<Bytes>& chunks) {
    Rfc2217Session session;
    // Gives the baud rate answer in the second stream a request to match. That answer carries 00
    // 00 FF 00 after unescaping, so 255 was asked and 65280 answered.
    session.SetBaudRate(255);
    session.SetControl(ControlValue::DtrOn);
    // Drops the offers and the two requests; what is taken later is the session's replies to the
    // stream.
    session.TakeOutgoing();
    Bytes data;
    // Receive() appends to `data`, so the chunks add up to the same vector as one whole read.
    for (const Bytes& chunk : chunks) session.Receive(chunk, data);
    return std::tuple(data, session.TakeOutgoing(), session.TakeAnswers(),
                      session.RemoteModemLines(), session.ComPortControl(),
                      session.BinaryFromServer());
  };
  for (const Bytes& stream : streams) {
    const auto whole = readAll({stream});
    // Starting at 1 and stopping before the size keeps both chunks non-empty.
    for (std::size_t cut = 1; cut < stream.size(); ++cut) {
      const Bytes head(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(cut));
      const Bytes tail(stream.begin() + static_cast<std::ptrdiff_t>(cut), stream.end());
      EXPECT_EQ(readAll({head, tail}), whole) << "cut at " << cut;
    }
    std::vector<Bytes> single;
    // One byte per call is the hardest split: whatever the parser has to remember must survive
    // between calls.
    for (const std::uint8_t byte : stream) single.push_back({byte});
    EXPECT_EQ(readAll(single), whole);
  }
}

// A request is framed as IAC SB COM, command code, value, IAC SE.
TEST(Rfc2217Session, BuildsTheComPortSubnegotiations) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*request)(Rfc2217Session&);
    // The baud rate is four bytes, highest first: 9600 is 0x2580, so 00 00 25 80. A 0xFF within a
    // value is doubled, or the server would read it as the start of a command; 0x00FFFF00
    // therefore takes six bytes.
    Bytes bytes;
  } const cases[] = {
      {"SET-BAUDRATE 9600", [](Rfc2217Session& s) { s.SetBaudRate(9600); },
       {IAC, SB, COM, 1, 0x00, 0x00, 0x25, 0x80, IAC, SE}},
      {"SET-BAUDRATE with 0xFF bytes", [](Rfc2217Session& s) { s.SetBaudRate(0x00FFFF00); },
       {IAC, SB, COM, 1, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, IAC, SE}},
      {"SET-DATASIZE 7", [](Rfc2217Session& s) { s.SetDataSize(7); }, {IAC, SB, COM, 2, 7, IAC, SE}},
      {"SET-PARITY none", [](Rfc2217Session& s) { s.SetParity(serial::Parity::None); },
       {IAC, SB, COM, 3, 1, IAC, SE}},
      {"SET-PARITY odd", [](Rfc2217Session& s) { s.SetParity(serial::Parity::Odd); },
       {IAC, SB, COM, 3, 2, IAC, SE}},
      {"SET-PARITY even", [](Rfc2217Session& s) { s.SetParity(serial::Parity::Even); },
       {IAC, SB, COM, 3, 3, IAC, SE}},
      {"SET-PARITY mark", [](Rfc2217Session& s) { s.SetParity(serial::Parity::Mark); },
       {IAC, SB, COM, 3, 4, IAC, SE}},
      {"SET-PARITY space", [](Rfc2217Session& s) { s.SetParity(serial::Parity::Space); },
       {IAC, SB, COM, 3, 5, IAC, SE}},
      {"SET-STOPSIZE 1", [](Rfc2217Session& s) { s.SetStopSize(serial::StopBits::One); },
       {IAC, SB, COM, 4, 1, IAC, SE}},
      {"SET-STOPSIZE 2", [](Rfc2217Session& s) { s.SetStopSize(serial::StopBits::Two); },
       {IAC, SB, COM, 4, 2, IAC, SE}},
      {"SET-STOPSIZE 1.5", [](Rfc2217Session& s) { s.SetStopSize(serial::StopBits::OneAndHalf); },
       {IAC, SB, COM, 4, 3, IAC, SE}},
      {"no flow control",
       [](Rfc2217Session& s) { s.SetControl(serial::FlowControlValue(serial::FlowControl::None)); },
       {IAC, SB, COM, 5, 1, IAC, SE}},
      {"XON/XOFF",
       [](Rfc2217Session& s) { s.SetControl(serial::FlowControlValue(serial::FlowControl::XonXoff)); },
       {IAC, SB, COM, 5, 2, IAC, SE}},
      {"RTS/CTS",
       [](Rfc2217Session& s) { s.SetControl(serial::FlowControlValue(serial::FlowControl::RtsCts)); },
       {IAC, SB, COM, 5, 3, IAC, SE}},
      {"BREAK on", [](Rfc2217Session& s) { s.SetControl(ControlValue::BreakOn); },
       {IAC, SB, COM, 5, 5, IAC, SE}},
      {"BREAK off", [](Rfc2217Session& s) { s.SetControl(ControlValue::BreakOff); },
       {IAC, SB, COM, 5, 6, IAC, SE}},
      {"DTR on", [](Rfc2217Session& s) { s.SetControl(ControlValue::DtrOn); },
       {IAC, SB, COM, 5, 8, IAC, SE}},
      {"DTR off", [](Rfc2217Session& s) { s.SetControl(ControlValue::DtrOff); },
       {IAC, SB, COM, 5, 9, IAC, SE}},
      {"RTS on", [](Rfc2217Session& s) { s.SetControl(ControlValue::RtsOn); },
       {IAC, SB, COM, 5, 11, IAC, SE}},
      {"RTS off", [](Rfc2217Session& s) { s.SetControl(ControlValue::RtsOff); },
       {IAC, SB, COM, 5, 12, IAC, SE}},
      {"PURGE-DATA receive", [](Rfc2217Session& s) { s.PurgeData(serial::PurgeTarget::Receive); },
       {IAC, SB, COM, 12, 1, IAC, SE}},
      {"PURGE-DATA both", [](Rfc2217Session& s) { s.PurgeData(serial::PurgeTarget::Both); },
       {IAC, SB, COM, 12, 3, IAC, SE}},
      {"SET-MODEMSTATE-MASK all", [](Rfc2217Session& s) { s.SetModemStateMask(0xFF); },
       {IAC, SB, COM, 11, 0xFF, 0xFF, IAC, SE}},
  };
  for (const Case& c : cases) {
    Rfc2217Session session = AgreedSession();
    c.request(session);
    EXPECT_EQ(session.TakeOutgoing(), c.bytes) << c.what;
  }
}

// Follows requests from sending to their answers. A server answers with the request's code plus
// 100, so 102 belongs to SetDataSize.
TEST(Rfc2217Session, MatchesTheServersAnswersToTheRequests) {
  using Answer = Rfc2217Session::Answer;
  Rfc2217Session session = AgreedSession();
  // The low byte is 0xFF, so the answer has to be unescaped before it can equal the value asked
  // for.
  session.SetBaudRate(0x0001C2FF);
  session.SetDataSize(7);
  session.SetParity(serial::Parity::Even);
  session.SetControl(ControlValue::RtsCtsFlowControl);
  session.SetControl(ControlValue::DtrOn);
  session.SetControl(ControlValue::RtsOn);
  session.SetControl(ControlValue::BreakOn);
  session.PurgeData(serial::PurgeTarget::Receive);
  session.SetModemStateMask(0xFF);
  session.TakeOutgoing();
  // Only the settings of the line are awaited: servers answer DTR, RTS,
  // break, purges and masks unevenly, or not at all.
  EXPECT_EQ(session.UnansweredRequests(), 4u);

  // Out of order, an escaped 0xFF in the baud rate, a refused parity (the
  // server keeps none), a purge answer, and DTR, RTS and break answers that
  // come before the flow control's and must not be taken for it.
  const Bytes answers = {IAC,  SB,   COM, 102, 7,   IAC, SE,  IAC, SB, COM, 112, 1,    IAC,  SE,
                         IAC,  SB,   COM, 105, 8,   IAC, SE,  IAC, SB, COM, 105, 11,   IAC,  SE,
                         IAC,  SB,   COM, 105, 5,   IAC, SE,  IAC, SB, COM, 101, 0x00, 0x01, 0xC2,
                         0xFF, 0xFF, IAC, SE,  IAC, SB,  COM, 103, 1,  IAC, SE};
  EXPECT_EQ(Receive(session, answers), Bytes{});
  // Baud rate, data size and parity are settled; the flow control is still open, although three
  // answers with its code 105 have come in.
  EXPECT_EQ(session.UnansweredRequests(), 1u);
  // Answers are listed in order of arrival, not of request. Each holds the command, the value
  // asked for and the value the server reports: parity was asked as 3 (even) and came back as 1
  // (none), which still settles the request.
  EXPECT_EQ(session.TakeAnswers(),
            (std::vector<Answer>{{ComPortCommand::SetDataSize, 7, 7},
                                 {ComPortCommand::SetBaudRate, 0x0001C2FF, 0x0001C2FF},
                                 {ComPortCommand::SetParity, 3, 1}}));
  // 3 is the RTS/CTS value, a flow control at last, so it settles the remaining request.
  EXPECT_EQ(Receive(session, {IAC, SB, COM, 105, 3, IAC, SE}), Bytes{});
  EXPECT_EQ(session.UnansweredRequests(), 0u);
  EXPECT_EQ(session.TakeAnswers(), (std::vector<Answer>{{ComPortCommand::SetControl, 3, 3}}));
  EXPECT_EQ(session.TakeAnswers(), std::vector<Answer>{});
}

// A flow control the server answers with another flow control was refused;
// only a value of its own kind answers it.
TEST(Rfc2217Session, TakesOnlyAFlowControlValueAsTheFlowControlsAnswer) {
  using Answer = Rfc2217Session::Answer;
  // XON/XOFF, value 2, is the request in each row. An answer of 1 or 3 is taken with the server's
  // value beside it, so the caller can see that the two differ.
  struct Case {
    std::uint8_t answer;
    std::optional<Answer> taken;
  } const cases[] = {
      {1, Answer{ComPortCommand::SetControl, 2, 1}},
      {2, Answer{ComPortCommand::SetControl, 2, 2}},
      {3, Answer{ComPortCommand::SetControl, 2, 3}},
      {6, std::nullopt},   // break off
      {9, std::nullopt},   // DTR off
      {12, std::nullopt},  // RTS off
  };
  for (const Case& c : cases) {
    Rfc2217Session session = AgreedSession();
    session.SetControl(ControlValue::XonXoffFlowControl);
    session.TakeOutgoing();
    Receive(session, {IAC, SB, COM, 105, c.answer, IAC, SE});
    const std::vector<Answer> taken = session.TakeAnswers();
    // An answer of another kind leaves the request waiting. The int{} makes a failure print the
    // number instead of a character.
    EXPECT_EQ(session.UnansweredRequests(), c.taken ? 0u : 1u) << int{c.answer};
    EXPECT_EQ(taken, c.taken ? std::vector<Answer>{*c.taken} : std::vector<Answer>{})
        << int{c.answer};
  }
  // DTR, RTS and break share the SetControl command with flow control, so the value, not the
  // command, has to decide whether an answer is awaited.
  for (const ControlValue value :
       {ControlValue::DtrOn, ControlValue::DtrOff, ControlValue::RtsOn, ControlValue::RtsOff,
        ControlValue::BreakOn, ControlValue::BreakOff}) {
    EXPECT_FALSE(serial::AwaitsAnswer(value)) << int(value);
  }
  for (const ControlValue value : {ControlValue::NoFlowControl, ControlValue::XonXoffFlowControl,
                                   ControlValue::RtsCtsFlowControl}) {
    EXPECT_TRUE(serial::AwaitsAnswer(value)) << int(value);
  }
}

// NOTIFY-MODEMSTATE with its value escaped.
Bytes ModemStateNotification(std::uint8_t state) {
  Bytes bytes = {IAC, SB, COM, 107, state};
  // Without the doubling, 0xFF and the IAC after it would read as an escaped data byte, and the
  // subnegotiation would not end at its SE.
  if (state == IAC) bytes.push_back(IAC);
  bytes.insert(bytes.end(), {IAC, SE});
  return bytes;
}

// The upper four bits carry the line levels: 0x10 CTS, 0x20 DSR, 0x40 RI, 0x80 DCD. The lower four
// only tell what changed and are ignored, so 0xB1 gives CTS, DSR and DCD.
TEST(Rfc2217Session, ReadsTheModemLinesTheServerNotifies) {
  struct Case {
    std::uint8_t state;
    ModemLines lines;
  } const cases[] = {
      {0x10, {.cts = true}},
      {0x20, {.dsr = true}},
      {0x40, {.ri = true}},
      {0x80, {.dcd = true}},
      {0xB1, {.cts = true, .dsr = true, .dcd = true}},
      {0xFF, {.cts = true, .dsr = true, .dcd = true, .ri = true}},
      {0x0F, {}},  // changes only: every line low
  };
  for (const Case& c : cases) {
    Rfc2217Session session = AgreedSession();
    // Before the first notification the lines are unknown, which differs from being known and low.
    EXPECT_EQ(session.RemoteModemLines(), std::nullopt);
    EXPECT_EQ(Receive(session, ModemStateNotification(c.state)), Bytes{});
    EXPECT_EQ(session.RemoteModemLines(), c.lines) << int{c.state};
    // The first notification counts as a change even for 0x0F, where the lines go from unknown to
    // low. Asking also clears the mark, so the next check sees only what came after it.
    EXPECT_TRUE(session.TakeModemLinesChanged()) << int{c.state};
    // The same lines again are no change.
    Receive(session, ModemStateNotification(c.state));
    EXPECT_FALSE(session.TakeModemLinesChanged()) << int{c.state};
    // Flips CTS alone, as in 0x0F to 0x1F or 0xFF to 0xEF, so one differing line is enough for a
    // change.
    Receive(session, ModemStateNotification(c.state ^ 0x10));
    EXPECT_TRUE(session.TakeModemLinesChanged()) << int{c.state};
    EXPECT_EQ(session.RemoteModemLines()->cts, !c.lines.cts) << int{c.state};
  }
}

// Each row ends in 0x41, which must arrive as data: the parser has to find its way back after
// whatever it dropped.
TEST(Rfc2217Session, DropsMalformedSubnegotiationsAndReadsOn) {
  struct Case {
    const char* what;
    Bytes fromServer;
    Bytes data;
    // A negotiation that breaks into a subnegotiation is still obeyed, so the WILL ECHO there gets
    // its DONT. The other rows are dropped without a reply.
    Bytes answer;
  } const cases[] = {
      {"another option's subnegotiation", {IAC, SB, TTYPE, 1, IAC, SE, 0x41}, {0x41}, {}},
      {"a notification of the wrong length", {IAC, SB, COM, 107, 0x10, 0x20, IAC, SE, 0x41},
       {0x41}, {}},
      {"a client's command from the server", {IAC, SB, COM, 7, 0x10, IAC, SE, 0x41}, {0x41}, {}},
      {"cut short by a negotiation", {IAC, SB, COM, 107, 0x10, IAC, WILL, ECHO, 0x41}, {0x41},
       {IAC, DONT, ECHO}},
      {"cut short by another subnegotiation",
       {IAC, SB, COM, 107, IAC, SB, COM, 107, 0x10, IAC, SE, 0x41}, {0x41}, {}},
      {"empty", {IAC, SB, IAC, SE, 0x41}, {0x41}, {}},
  };
  for (const Case& c : cases) {
    Rfc2217Session session = AgreedSession();
    EXPECT_EQ(Receive(session, c.fromServer), c.data) << c.what;
    EXPECT_EQ(session.TakeOutgoing(), c.answer) << c.what;
  }
  // Only the subnegotiation cut short by a complete one gives modem lines.
  Rfc2217Session cut = AgreedSession();
  // The first subnegotiation has no value yet when the second SB arrives; the second is complete,
  // and its 0x10 raises CTS.
  Receive(cut, {IAC, SB, COM, 107, IAC, SB, COM, 107, 0x10, IAC, SE});
  EXPECT_EQ(cut.RemoteModemLines(), (ModemLines{.cts = true}));
}

TEST(Rfc2217Session, DropsASubnegotiationTooLongToBeOneAndReadsOn) {
  Rfc2217Session session = AgreedSession();
  Bytes flood = {IAC, SB, COM, 107};
  // The filler holds no 0xFF, so nothing ends the subnegotiation before its IAC SE. At four times
  // the limit it is well beyond what the session accepts.
  flood.insert(flood.end(), Rfc2217Session::kMaxSubnegotiation * 4, 0x10);
  flood.insert(flood.end(), {IAC, SE, 0x4F, 0x4B});
  // The excess must neither spill into the data nor keep the parser from seeing the end; only the
  // two bytes after SE come through.
  EXPECT_EQ(Receive(session, flood), (Bytes{0x4F, 0x4B}));
  // The flood begins like a notification of 0x10, so CTS would show here if the session had cut it
  // to length instead of dropping it whole.
  EXPECT_EQ(session.RemoteModemLines(), std::nullopt);
}

}  // namespace
