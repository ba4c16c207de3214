// SPDX-License-Identifier: GPL-3.0-or-later
// The file "ConfigTerminal" as it may be found on disk, and what the window
// does with each value it restores.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "compose/packet_builder.h"
#include "fuzz_check.h"
#include "log/log_filter.h"
#include "log/log_view_rules.h"
#include "serial/receive_rules.h"
#include "store/config_record.h"
#include "store/settings_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  store::TConfigTerminal config;
  const bool loaded = config.Load(file);
  FUZZ_CHECK(loaded == (size >= store::TConfigTerminal::kSize));
  if (!loaded) return 0;

  // The record is the file's first bytes, only the byte behind the fourth
  // port character cleared.
  const auto bytes = config.Bytes();
  for (std::size_t i = 0; i < store::TConfigTerminal::kSize; ++i) {
    FUZZ_CHECK(bytes[i] == (i == store::TConfigTerminal::kPortCapacity ? 0 : data[i]));
  }
  FUZZ_CHECK(config.Port().size() <= store::TConfigTerminal::kPortCapacity - 1);
  for (const std::string& text : {config.Filter(), config.MainCmd(), config.AddCmd()}) {
    FUZZ_CHECK(text.size() <= store::TConfigTerminal::kTextCapacity);
  }

  // Writing back what was read gives the same values.
  store::TConfigTerminal rewritten;
  rewritten.SetPort(config.Port());
  rewritten.SetFilter(config.Filter());
  rewritten.SetMainCmd(config.MainCmd());
  rewritten.SetAddCmd(config.AddCmd());
  rewritten.SetTimeRx(config.TimeRx());
  rewritten.SetCurList(config.CurList());
  FUZZ_CHECK(rewritten.Port() == config.Port());
  FUZZ_CHECK(rewritten.Filter() == config.Filter());
  FUZZ_CHECK(rewritten.MainCmd() == config.MainCmd());
  FUZZ_CHECK(rewritten.AddCmd() == config.AddCmd());
  FUZZ_CHECK(rewritten.TimeRx() == config.TimeRx());
  FUZZ_CHECK(rewritten.CurList() == config.CurList());

  // The restored values go through the rules that use them.
  const std::int32_t list = store::RestoredList(config.CurList());
  FUZZ_CHECK(list >= 1 && list <= 100);
  for (const bool up : {true, false}) {
    (void)rx::StepTimeRx(config.TimeRx(), up);
    const std::int32_t font = logs::StepLogFontSize(config.FontSize(), up);
    if (logs::IsLogFontSize(config.FontSize())) FUZZ_CHECK(logs::IsLogFontSize(font));
  }
  // The quiet time meets week times from the start to the end of a week.
  constexpr std::int32_t kLastWeekMs = 7 * 24 * 3600 * 1000 - 1;
  for (const std::int32_t now : {0, kLastWeekMs}) {
    rx::PacketAssembler assembler;
    (void)assembler.Fetch(1, [](std::span<std::uint8_t> room) { return room.size(); });
    (void)assembler.Due(now, false, config.TimeRx());
    (void)assembler.MsUntilDue(now, config.TimeRx());
  }
  FUZZ_CHECK(store::StoredPeriod(std::to_string(config.Period())) == config.Period());
  (void)logs::LogPass(config.Filter(), config.MainCmd());
  const DataMode mode = config.ViewMode() == 2 ? DataMode::Hex : DataMode::Ascii;
  const compose::Packet packet = compose::BuildPacket(config.MainCmd(), config.AddCmd(), mode);
  FUZZ_CHECK(packet.logText.size() <= config.MainCmd().size() + config.AddCmd().size());
  return 0;
}
