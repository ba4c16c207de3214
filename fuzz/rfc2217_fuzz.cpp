// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes from an RFC 2217 server through the Telnet session, and data and
// requests of the line through it the other way.
// Input: a flags byte (bit 0: BINARY agreed before anything else), a byte
// whose bits choose where the server's stream is cut into chunks, the
// length of the server's stream (two bytes), the stream, then the data the
// terminal sends; the values of the requests are taken from that data.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <tuple>
#include <vector>

#include "fuzz_check.h"
#include "serial/rfc2217.h"

namespace {

using serial::Rfc2217Session;
using Bytes = std::vector<std::uint8_t>;
namespace telnet = serial::telnet;

const Bytes kServerAgrees = {telnet::kIac, telnet::kDo,   telnet::kBinary,
                             telnet::kIac, telnet::kWill, telnet::kBinary,
                             telnet::kIac, telnet::kDo,   telnet::kComPortOption};

Rfc2217Session NewSession(bool binary) {
  Rfc2217Session session;
  session.TakeOutgoing();
  if (binary) {
    Bytes ignored;
    session.Receive(kServerAgrees, ignored);
  }
  return session;
}

bool IsVerb(std::uint8_t byte) {
  return byte == telnet::kWill || byte == telnet::kWont || byte == telnet::kDo ||
         byte == telnet::kDont;
}

// What a session made of the server's bytes, to compare two readings.
auto Outcome(Rfc2217Session& session, const Bytes& data) {
  return std::tuple(data, session.TakeOutgoing(), session.TakeAnswers(), session.RemoteModemLines(),
                    session.ComPortControl(), session.Negotiating(), session.BinaryToServer(),
                    session.BinaryFromServer(), session.UnansweredRequests());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  if (size < 4) return 0;
  const bool binary = (input[0] & 1) != 0;
  const std::uint8_t cuts = input[1];
  const std::size_t streamSize = std::min<std::size_t>(size - 4, (input[2] << 8) | input[3]);
  const std::span<const std::uint8_t> stream(input + 4, streamSize);
  const std::span<const std::uint8_t> payload(input + 4 + streamSize, size - 4 - streamSize);

  // The server's stream read whole and read in chunks gives the same.
  Rfc2217Session whole = NewSession(binary);
  whole.SetBaudRate(9600);
  whole.SetControl(serial::ControlValue::DtrOn);
  whole.TakeOutgoing();
  Bytes wholeData;
  whole.Receive(stream, wholeData);
  FUZZ_CHECK(wholeData.size() <= stream.size());

  Rfc2217Session chunked = NewSession(binary);
  chunked.SetBaudRate(9600);
  chunked.SetControl(serial::ControlValue::DtrOn);
  chunked.TakeOutgoing();
  Bytes chunkedData;
  for (std::size_t at = 0, step = 0; at < stream.size(); ++step) {
    const std::size_t length = std::min<std::size_t>(stream.size() - at, 1 + ((cuts >> (step % 8)) & 7) * (step % 3 + 1));
    chunked.Receive(stream.subspan(at, length), chunkedData);
    at += length;
  }
  const auto wholeOutcome = Outcome(whole, wholeData);
  FUZZ_CHECK(Outcome(chunked, chunkedData) == wholeOutcome);

  // Answers to the server are whole negotiation commands, never more than
  // the negotiations it sent.
  const Bytes& replies = std::get<1>(wholeOutcome);
  FUZZ_CHECK(replies.size() % 3 == 0);
  std::size_t verbs = 0;
  for (std::size_t i = 0; i + 1 < stream.size(); ++i) {
    if (stream[i] == telnet::kIac && IsVerb(stream[i + 1])) ++verbs;
  }
  FUZZ_CHECK(replies.size() / 3 <= verbs);
  for (std::size_t i = 0; i < replies.size(); i += 3) {
    FUZZ_CHECK(replies[i] == telnet::kIac && IsVerb(replies[i + 1]));
  }

  // Data sent comes back unchanged through a session in the same mode, and
  // grows at most twice.
  Rfc2217Session sender = NewSession(binary);
  sender.SendData(payload);
  const Bytes encoded = sender.TakeOutgoing();
  FUZZ_CHECK(encoded.size() <= 2 * payload.size());
  Rfc2217Session receiver = NewSession(binary);
  Bytes decoded;
  receiver.Receive(encoded, decoded);
  FUZZ_CHECK(std::equal(decoded.begin(), decoded.end(), payload.begin(), payload.end()));
  FUZZ_CHECK(receiver.TakeOutgoing().empty());

  // A request whose value the server answers back unchanged is honoured,
  // whatever its bytes (0xFF included).
  if (payload.size() >= 6) {
    Rfc2217Session requester = NewSession(true);
    const std::uint32_t baud = (std::uint32_t{payload[0]} << 24) | (std::uint32_t{payload[1]} << 16) |
                               (std::uint32_t{payload[2]} << 8) | payload[3];
    requester.SetBaudRate(baud);
    requester.SetDataSize(payload[4]);
    const auto control = static_cast<serial::ControlValue>(payload[5]);
    requester.SetControl(control);
    Bytes echoed = requester.TakeOutgoing();
    // Each request is IAC SB 44 command ...: the server's answer carries the
    // command plus 100.
    for (std::size_t i = 0; i + 3 < echoed.size();) {
      if (echoed[i] != telnet::kIac) {
        ++i;
      } else if (echoed[i + 1] == telnet::kSb) {
        echoed[i + 3] = static_cast<std::uint8_t>(echoed[i + 3] + serial::kServerCodeOffset);
        i += 4;
      } else {
        i += 2;  // a doubled IAC of a value, or IAC SE
      }
    }
    Bytes none;
    requester.Receive(echoed, none);
    FUZZ_CHECK(none.empty());
    FUZZ_CHECK(requester.UnansweredRequests() == 0);
    const auto answers = requester.TakeAnswers();
    // A control value whose answer nothing waits for gets none matched.
    FUZZ_CHECK(answers.size() == (serial::AwaitsAnswer(control) ? 3u : 2u));
    FUZZ_CHECK(std::all_of(answers.begin(), answers.end(),
                           [](const Rfc2217Session::Answer& a) { return a.Honoured(); }));
  }
  return 0;
}
