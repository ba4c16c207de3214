// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/connection_rules.h"

#include <limits>

#include "core/translatable.h"
#include "serial/line_options.h"

namespace serial {

namespace {

// Trimmed at the ends of the text only; a blank between digits, as in "96 00", makes it no number.
constexpr std::string_view kBlanks = " \t";

std::string StopBitsPhrase(StopBits stopBits, TextLookup lookup) {
  switch (stopBits) {
    case StopBits::One: return lookup("serial", TR_NOOP("serial", "1 стоп-бит"));
    case StopBits::OneAndHalf: return lookup("serial", TR_NOOP("serial", "1,5 стоп-бита"));
    case StopBits::Two: return lookup("serial", TR_NOOP("serial", "2 стоп-бита"));
  }
  return {};
}

// The settings are shown as the boxes' own text, so a typed value that is no number still appears
// as typed. 9600, 8 and One give "скорость 9600, 8 бит данных, 1 стоп-бит" in the source language;
// an empty box gets a phrase of its own instead of a gap.
std::string SettingsPhrase(const AskedSettings& asked, TextLookup lookup) {
  const std::string baud =
      asked.baudRate.empty()
          ? lookup("serial", TR_NOOP("serial", "скорость не задана"))
          : FillText(lookup("serial", TR_NOOP("serial", "скорость %1")), {asked.baudRate});
  const std::string bits =
      asked.dataBits.empty()
          ? lookup("serial", TR_NOOP("serial", "биты данных не заданы"))
          : FillText(lookup("serial", TR_NOOP("serial", "%1 бит данных")), {asked.dataBits});
  return baud + ", " + bits + ", " + StopBitsPhrase(asked.stopBits, lookup);
}

// Only the word for no flow control goes through the look-up; the two protocol names read the same
// in every language.
std::string FlowControlPhrase(FlowControl flow, TextLookup lookup) {
  switch (flow) {
    case FlowControl::None: return lookup("serial", TR_NOOP("serial", "нет"));
    case FlowControl::RtsCts: return "RTS/CTS";
    case FlowControl::XonXoff: return "XON/XOFF";
  }
  return {};
}

// Always gives a full sentence, even for an empty system text. A caller that wants nothing said in
// that case has to test for it first, as OpenFailureCause does for network errors.
std::string SystemSays(std::string_view systemText, TextLookup lookup) {
  if (systemText.empty())
    return lookup("serial", TR_NOOP("serial", "Система не сообщила причину."));
  return FillText(lookup("serial", TR_NOOP("serial", "Система сообщает: %1.")), {systemText});
}

// The line as asked, with the setting the driver turned down named last
// where it is the parity or the flow control, which the boxes of the top bar
// do not show.
std::string RefusedSettingsCause(const AskedSettings& asked, TextLookup lookup) {
  const std::string line = SettingsPhrase(asked, lookup);
  // An empty `refused` equals no setting, so when the port could not tell which one was turned
  // down, both tests fail and the general sentence at the end is used.
  if (asked.refused == LineSetting::Parity) {
    // The parity appears as the word the settings file stores, such as "even", and is not
    // translated; the flow control below goes through FlowControlPhrase.
    return FillText(lookup("serial", TR_NOOP("serial",
                                             "Порт не принимает настройки линии: %1, чётность %2. "
                                             "Драйвер отказал в чётности: выберите другую в окне "
                                             "\"Линия…\".")),
                    {line, ParityText(asked.parity)});
  }
  if (asked.refused == LineSetting::FlowControl) {
    return FillText(
        lookup("serial", TR_NOOP("serial",
                                 "Порт не принимает настройки линии: %1, управление потоком %2. "
                                 "Драйвер отказал в управлении потоком: выберите другое в окне "
                                 "\"Линия…\".")),
        {line, FlowControlPhrase(asked.flowControl, lookup)});
  }
  return FillText(lookup("serial", TR_NOOP("serial", "Порт не принимает настройки линии: %1.")),
                  {line});
}

// Why a port across the network did not open; nothing for other causes.
const char* NetworkCause(PortError error) {
  // Gives the source text, not yet looked up, so OpenFailureCause must pass the result through
  // `lookup`. A network error added to PortError needs a sentence here and a case label there:
  // with the label alone its cause would start from the empty default.
  switch (error) {
    case PortError::BadNetworkName:
      return TR_NOOP("serial",
                     "Имя сетевого порта пишется так: tcp://узел:порт или rfc2217://узел:порт "
                     "(адрес IPv6 в квадратных скобках), порт от 1 до 65535.");
    case PortError::HostNotFound:
      return TR_NOOP("serial", "Такого узла в сети нет: проверьте имя сервера.");
    case PortError::ConnectionRefused:
      return TR_NOOP("serial",
                     "Сервер отказал в соединении: проверьте номер порта и запущен ли на сервере "
                     "ser2net или другая программа, отдающая порт в сеть.");
    case PortError::TimedOut:
      return TR_NOOP("serial",
                     "Сервер не ответил вовремя: проверьте адрес и доступен ли сервер по сети.");
    case PortError::ConnectionClosed:
      return TR_NOOP("serial",
                     "Сервер закрыл соединение: возможно, порт уже занят другим клиентом.");
    case PortError::NoPortControl:
      return TR_NOOP("serial",
                     "Сервер не управляет портом по RFC 2217: порт без настройки линии "
                     "открывается как tcp://узел:порт.");
    case PortError::SettingsUnanswered:
      return TR_NOOP("serial",
                     "Сервер принял соединение, но не ответил вовремя на настройку линии: "
                     "проверьте порт на сервере.");
    case PortError::ServerNotReading:
      return TR_NOOP("serial",
                     "Сервер перестал принимать данные: больше 1 МБ ждало отправки, и соединение "
                     "закрыто.");
    default: return "";
  }
}

}  // namespace

std::optional<std::int32_t> SettingNumber(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  // Without this return a blank or empty text would reach substr with npos as its start, which
  // throws std::out_of_range.
  if (first == std::string_view::npos) return std::nullopt;
  // For " 9600 " the first digit is at 1 and the last at 4, so 4 - 1 + 1 = 4 characters are kept.
  text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
  std::int64_t value = 0;
  for (const char c : text) {
    // Signs and decimal marks are refused along with letters, so neither "+9600" nor "1.5" is a
    // number.
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Tested after each digit, so `value` never enters the next round above 2147483647 and the
    // 64-bit product cannot overflow, however long the text. "2147483647" passes, "2147483648"
    // does not, and leading zeros do no harm.
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  }
  // Catches "0" and "000", which pass the digit test but are below the smallest number allowed.
  if (value == 0) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<StopBits> StopBitsOfItem(int index) {
  switch (index) {
    case 0: return StopBits::One;
    case 1: return StopBits::OneAndHalf;
    case 2: return StopBits::Two;
    default: return std::nullopt;
  }
}

std::string OpenFailureCause(PortError error, const AskedSettings& asked,
                             std::string_view systemText, TextLookup lookup) {
  // The causes fall into three groups: those with a sentence of their own, which leave systemText
  // unused; network failures, which add it when there is any; and the rest, which have only the
  // system's words to show.
  switch (error) {
    case PortError::NoDevice:
      return lookup("serial", TR_NOOP("serial",
                                      "Такого устройства нет: проверьте имя порта и "
                                      "подключён ли адаптер."));
    case PortError::InUse:
      return lookup("serial", TR_NOOP("serial",
                                      "Порт занят другой программой: закройте её и "
                                      "попробуйте снова."));
    case PortError::NoPermission:
      return lookup("serial", TR_NOOP("serial",
                                      "Нет прав на доступ к порту: выполните sudo "
                                      "usermod -aG dialout $USER и войдите в систему "
                                      "заново."));
    case PortError::NameTooLong:
      return lookup("serial", TR_NOOP("serial",
                                      "Слишком длинное имя порта: путь к устройству "
                                      "не может быть длиннее 250 байт."));
    case PortError::SettingsRefused: return RefusedSettingsCause(asked, lookup);
    // Kept apart from the other network errors because the sentence already spells out the
    // accepted forms; any system text is left out.
    case PortError::BadNetworkName: return lookup("serial", NetworkCause(error));
    case PortError::HostNotFound:
    case PortError::ConnectionRefused:
    case PortError::TimedOut:
    case PortError::ConnectionClosed:
    case PortError::NoPortControl:
    case PortError::SettingsUnanswered:
    case PortError::ServerNotReading:
      // Tested here because SystemSays turns an empty text into the sentence that the system gave
      // no reason, which would only muddle a cause already named.
      if (systemText.empty()) return lookup("serial", NetworkCause(error));
      return lookup("serial", NetworkCause(error)) + " " + SystemSays(systemText, lookup);
    // These have no sentence of their own and leave the switch for the system's words below.
    // Listing them in place of a default lets a compiler warn when a new PortError is not handled.
    case PortError::None:
    case PortError::Other:
    case PortError::Cancelled: break;
  }
  return SystemSays(systemText, lookup);
}

std::string OpenFailureMessage(PortError error, const AskedSettings& asked,
                               std::string_view systemText, TextLookup lookup) {
  // The line break before the cause is part of the text looked up, so a translation has to keep
  // both it and the %1.
  return FillText(lookup("serial", TR_NOOP("serial", "Что-то не открывается порт.\n%1")),
                  {OpenFailureCause(error, asked, systemText, lookup)});
}

WatchAction DecideWatchAction(bool probeSucceeded, bool userWantsConnection) {
  // The user's wish is tested first: without it the answer is ShowIdle even when the probe
  // succeeded, so the watch never reopens a port nobody asked for.
  if (!userWantsConnection) return WatchAction::ShowIdle;
  return probeSucceeded ? WatchAction::KeepConnected : WatchAction::Reopen;
}

}  // namespace serial
