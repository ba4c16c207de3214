// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "serial/connection_rules.h"

namespace {

using serial::PortError;
using serial::StopBits;
using serial::WatchAction;

// Blanks and tabs around the digits are dropped, but a sign, a separator, a letter or a blank
// between digits refuses the whole text. Leading zeros do not mean octal, so "007" is 7. Zero is
// refused as well, and the range ends with std::int32_t: 2147483647 is still taken, 2147483648 is
// not, and twenty nines must give nullopt rather than a wrapped number.
TEST(SettingNumber, TakesWholeNumbersAndRefusesEverythingElse) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> number;
  } const cases[] = {
      {"1200", 1200},        {"115200", 115200},  {"230400", 230400}, {"8", 8},
      {" 9600 ", 9600},      {"\t57600", 57600},  {"007", 7},         {"2147483647", 2147483647},
      {"", std::nullopt},    {"   ", std::nullopt}, {"0", std::nullopt},
      {"-9600", std::nullopt}, {"+9600", std::nullopt}, {"96 00", std::nullopt},
      {"9600baud", std::nullopt}, {"1,5", std::nullopt}, {"12.5", std::nullopt},
      {"2147483648", std::nullopt}, {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    // The quotes in the failure text make the empty and the blank cases visible.
    EXPECT_EQ(serial::SettingNumber(c.text), c.number) << '"' << c.text << '"';
  }
}

// The argument is an item index of the stop bits box. Qt gives -1 when no item is selected, so -1
// must yield nullopt and not fall back to one stop bit; 3 is the first index past the list.
TEST(StopBitsOfItem, MapsTheThreeItemsAndNothingElse) {
  EXPECT_EQ(serial::StopBitsOfItem(0), StopBits::One);
  EXPECT_EQ(serial::StopBitsOfItem(1), StopBits::OneAndHalf);
  EXPECT_EQ(serial::StopBitsOfItem(2), StopBits::Two);
  EXPECT_EQ(serial::StopBitsOfItem(-1), std::nullopt);
  EXPECT_EQ(serial::StopBitsOfItem(3), std::nullopt);
}

// The second argument, the user's wish for a connection, weighs more: without it the answer is
// ShowIdle even for an open port. With it, the first argument tells KeepConnected (open) from
// Reopen (lost).
TEST(DecideWatchAction, ReopensOnlyWhatTheUserConnected) {
  EXPECT_EQ(serial::DecideWatchAction(true, true), WatchAction::KeepConnected);
  EXPECT_EQ(serial::DecideWatchAction(false, true), WatchAction::Reopen);
  EXPECT_EQ(serial::DecideWatchAction(false, false), WatchAction::ShowIdle);
  EXPECT_EQ(serial::DecideWatchAction(true, false), WatchAction::ShowIdle);
}

// Not every error passes the system's words on: NoDevice and NoPermission are given some and drop
// them, while Other, HostNotFound and ConnectionRefused quote them and close the sentence with a
// full stop. Empty words must leave no dangling "Система сообщает:", so Other then has a sentence
// of its own.
TEST(OpenFailureCause, SaysWhyInOneSentence) {
  // One set of settings serves all the rows, but it shows only in the SettingsRefused sentence.
  const serial::AskedSettings asked{.baudRate = "9600", .dataBits = "8", .stopBits = StopBits::One};
  struct Case {
    PortError error;
    std::string_view systemText;
    std::string_view cause;
  } const cases[] = {
      {PortError::NoDevice, "No such file or directory",
       "Такого устройства нет: проверьте имя порта и подключён ли адаптер."},
      {PortError::InUse, "", "Порт занят другой программой: закройте её и попробуйте снова."},
      {PortError::NoPermission, "Permission denied",
       "Нет прав на доступ к порту: выполните sudo usermod -aG dialout $USER "
       "и войдите в систему заново."},
      {PortError::SettingsRefused, "",
       "Порт не принимает настройки линии: скорость 9600, 8 бит данных, 1 стоп-бит."},
      {PortError::Other, "Inappropriate ioctl for device",
       "Система сообщает: Inappropriate ioctl for device."},
      {PortError::Other, "", "Система не сообщила причину."},
      {PortError::BadNetworkName, "",
       "Имя сетевого порта пишется так: tcp://узел:порт или rfc2217://узел:порт "
       "(адрес IPv6 в квадратных скобках), порт от 1 до 65535."},
      // A network failure keeps the system's words: they name the host or
      // address the user typed.
      {PortError::HostNotFound, "Host lab-server not found",
       "Такого узла в сети нет: проверьте имя сервера. Система сообщает: Host lab-server not "
       "found."},
      {PortError::ConnectionRefused, "Connection refused",
       "Сервер отказал в соединении: проверьте номер порта и запущен ли на сервере ser2net или "
       "другая программа, отдающая порт в сеть. Система сообщает: Connection refused."},
      {PortError::TimedOut, "",
       "Сервер не ответил вовремя: проверьте адрес и доступен ли сервер по сети."},
      {PortError::ConnectionClosed, "",
       "Сервер закрыл соединение: возможно, порт уже занят другим клиентом."},
      {PortError::NoPortControl, "",
       "Сервер не управляет портом по RFC 2217: порт без настройки линии открывается как "
       "tcp://узел:порт."},
      // A server that answered is not called unreachable.
      {PortError::SettingsUnanswered, "",
       "Сервер принял соединение, но не ответил вовремя на настройку линии: проверьте порт на "
       "сервере."},
      {PortError::ServerNotReading, "",
       "Сервер перестал принимать данные: больше 1 МБ ждало отправки, и соединение закрыто."},
  };
  for (const Case& c : cases) {
    // The error is printed as its number in the enumeration; the two rows of Other share one and
    // differ by their cause.
    EXPECT_EQ(serial::OpenFailureCause(c.error, asked, c.systemText), c.cause)
        << static_cast<int>(c.error);
  }
}

// Rate and data bits travel as text, not as numbers, so "fast" comes back as typed and an empty
// box gets words of its own instead of a gap. The stop bits change the noun's ending (1 стоп-бит,
// 2 стоп-бита), and one and a half is written with a decimal comma.
TEST(OpenFailureCause, NamesTheRefusedSettingsAsTheBoxesShowThem) {
  struct Case {
    serial::AskedSettings asked;
    std::string_view cause;
  } const cases[] = {
      {{"115200", "6", StopBits::Two},
       "Порт не принимает настройки линии: скорость 115200, 6 бит данных, 2 стоп-бита."},
      {{"4800", "8", StopBits::OneAndHalf},
       "Порт не принимает настройки линии: скорость 4800, 8 бит данных, 1,5 стоп-бита."},
      {{"fast", "8", StopBits::One},
       "Порт не принимает настройки линии: скорость fast, 8 бит данных, 1 стоп-бит."},
      {{"", "", StopBits::One},
       "Порт не принимает настройки линии: скорость не задана, биты данных не заданы, "
       "1 стоп-бит."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(serial::OpenFailureCause(PortError::SettingsRefused, c.asked, ""), c.cause);
  }
}

}  // namespace
