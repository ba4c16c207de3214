// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/connection_rules.h"

#include <limits>

namespace serial {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string StopBitsPhrase(StopBits stopBits) {
  switch (stopBits) {
    case StopBits::One: return "1 стоп-бит";
    case StopBits::OneAndHalf: return "1,5 стоп-бита";
    case StopBits::Two: return "2 стоп-бита";
  }
  return {};
}

std::string SettingsPhrase(const AskedSettings& asked) {
  const std::string baud =
      asked.baudRate.empty() ? "скорость не задана" : "скорость " + asked.baudRate;
  const std::string bits =
      asked.dataBits.empty() ? "биты данных не заданы" : asked.dataBits + " бит данных";
  return baud + ", " + bits + ", " + StopBitsPhrase(asked.stopBits);
}

std::string SystemSays(std::string_view systemText) {
  if (systemText.empty()) return "Система не сообщила причину.";
  return "Система сообщает: " + std::string(systemText) + ".";
}

// Why a port across the network did not open; nothing for other causes.
std::string NetworkCause(PortError error) {
  switch (error) {
    case PortError::BadNetworkName:
      return "Имя сетевого порта пишется так: tcp://узел:порт или rfc2217://узел:порт "
             "(адрес IPv6 в квадратных скобках), порт от 1 до 65535.";
    case PortError::HostNotFound:
      return "Такого узла в сети нет: проверьте имя сервера.";
    case PortError::ConnectionRefused:
      return "Сервер отказал в соединении: проверьте номер порта и запущен ли на сервере "
             "ser2net или другая программа, отдающая порт в сеть.";
    case PortError::TimedOut:
      return "Сервер не ответил вовремя: проверьте адрес и доступен ли сервер по сети.";
    case PortError::ConnectionClosed:
      return "Сервер закрыл соединение: возможно, порт уже занят другим клиентом.";
    case PortError::NoPortControl:
      return "Сервер не управляет портом по RFC 2217: порт без настройки линии "
             "открывается как tcp://узел:порт.";
    case PortError::SettingsUnanswered:
      return "Сервер принял соединение, но не ответил вовремя на настройку линии: "
             "проверьте порт на сервере.";
    case PortError::ServerNotReading:
      return "Сервер перестал принимать данные: больше 1 МБ ждало отправки, и соединение "
             "закрыто.";
    default:
      return {};
  }
}

}  // namespace

std::optional<std::int32_t> SettingNumber(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  }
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
                             std::string_view systemText) {
  switch (error) {
    case PortError::NoDevice:
      return "Такого устройства нет: проверьте имя порта и подключён ли адаптер.";
    case PortError::InUse:
      return "Порт занят другой программой: закройте её и попробуйте снова.";
    case PortError::NoPermission:
      return "Нет прав на доступ к порту: выполните sudo usermod -aG dialout $USER "
             "и войдите в систему заново.";
    case PortError::SettingsRefused:
      return "Порт не принимает настройки линии: " + SettingsPhrase(asked) + ".";
    case PortError::BadNetworkName:
      return NetworkCause(error);
    case PortError::HostNotFound:
    case PortError::ConnectionRefused:
    case PortError::TimedOut:
    case PortError::ConnectionClosed:
    case PortError::NoPortControl:
    case PortError::SettingsUnanswered:
    case PortError::ServerNotReading:
      if (systemText.empty()) return NetworkCause(error);
      return NetworkCause(error) + " " + SystemSays(systemText);
    case PortError::None:
    case PortError::Other:
    case PortError::Cancelled: break;
  }
  return SystemSays(systemText);
}

std::string OpenFailureMessage(PortError error, const AskedSettings& asked,
                               std::string_view systemText) {
  return "Что-то не открывается порт.\n" + OpenFailureCause(error, asked, systemText);
}

WatchAction DecideWatchAction(bool probeSucceeded, bool userWantsConnection) {
  if (!userWantsConnection) return WatchAction::ShowIdle;
  return probeSucceeded ? WatchAction::KeepConnected : WatchAction::Reopen;
}

}  // namespace serial
