// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of connecting: what the line-settings boxes give, and what the
// connection watch does on each tick.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/translatable.h"
#include "serial/port.h"

namespace serial {

// The number a baud-rate or data-bits box gives: the text of its selected
// item, or the text typed by hand when no item is selected. Only a whole
// decimal number from 1 up (blanks around it allowed) counts; anything else
// gives nothing, and the open then fails.
std::optional<std::int32_t> SettingNumber(std::string_view text);

// The stop-bits code of an item of the stop-bits box: item 0 ("1") One,
// item 1 ("1,5") OneAndHalf, item 2 ("2") Two; nothing for no item, which
// leaves the code as it was.
std::optional<StopBits> StopBitsOfItem(int index);

// What the watch does after its probe. A failed probe always closes the port
// first (closing a port that is not open does nothing).
enum class WatchAction {
  ShowIdle,        // the user has not connected: the port box gets its normal colour
  KeepConnected,   // the port is open and its device present
  Reopen,          // the user wants the port and it is gone: try to open it again
};

WatchAction DecideWatchAction(bool probeSucceeded, bool userWantsConnection);

// The line settings an open asked for, as the boxes show them (UTF-8).
struct AskedSettings {
  std::string baudRate;
  std::string dataBits;
  StopBits stopBits = StopBits::One;
  Parity parity = Parity::None;
  FlowControl flowControl = FlowControl::None;
  // The setting the driver turned down, where the port could tell.
  std::optional<LineSetting> refused{};
};

// Why a port did not open, in the user's words (UTF-8): the sentence that
// follows "Что-то не открывается порт." where the system can tell the cause.
// A failure the port layer could not name is told in the system's words; a
// failed network connection also gets the system's words, where it has any,
// after the sentence. The window passes its look-up for the user's language.
std::string OpenFailureCause(PortError error, const AskedSettings& asked,
                             std::string_view systemText, TextLookup lookup = SourceText);
// The whole message of a port that did not open: "Что-то не открывается
// порт." and, on the next line, the cause.
std::string OpenFailureMessage(PortError error, const AskedSettings& asked,
                               std::string_view systemText, TextLookup lookup = SourceText);

}  // namespace serial
