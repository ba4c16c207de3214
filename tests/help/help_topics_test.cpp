// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed texts of the help panel: titles, the indent rule of every page,
// and a selection of lines compared exactly.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/qt_text_codec.h"
#include "help/help_topics.h"

namespace {

// Checks the help texts without a window, by reading pages of twelve strings and comparing them
// with tables kept here. One table gives each topic's title and the pattern of its empty lines,
// and a loop applies the indent rule to it. Other tests compare chosen lines character by
// character, so a changed blank or letter fails. The last two cover topic numbers out of range and
// a round trip of every page through code page 1251. Lines count from 1 in the tables and from 0
// in a page, hence the repeated "- 1".
const std::string kIndent = "   ";

// Titles, and which of lines 2..12 are empty cells in the tables ('-' empty,
// 'x' text), line 2 first.
struct TopicShape {
  HelpTopic topic;
  const char* title;
  const char* lines2to12;
};

constexpr TopicShape kShapes[] = {
    {HelpTopic::Connect, "Создание соединения", "-----------"},
    {HelpTopic::Rescan, "Сканирование доступных COM-портов", "-xxxxxxxxxx"},
    {HelpTopic::AutoConnect, "Автосоединение с COM-портом", "-xxxx-xxx--"},
    {HelpTopic::TimeRX, "Время накопления принимаемых данных", "-xxxxxxxxx-"},
    {HelpTopic::Filtr, "Фильрация сообщений лога", "-xxxxxxxx--"},
    {HelpTopic::ModeManual, "Отправка команд вручную", "-xx--------"},
    {HelpTopic::ModeSel, "Отправка команд при выборе", "-xxxx------"},
    {HelpTopic::ModeAfterAns, "Отправка команды после ответа", "-xxxx-xxx--"},
    {HelpTopic::ModePeriod, "Периодическая отправка команд", "-xx--------"},
    {HelpTopic::ForConnect, "Отправка команд после соединения", "-xxxxxxxx--"},
    {HelpTopic::Consol, "Консольная строка", "-xxxxxxxxxx"},
    {HelpTopic::AddConsol, "Хвост пакета", "-xxxxxxxxxx"},
    {HelpTopic::CiklSend, "Циклическая отправка", "-xxxx------"},
    {HelpTopic::Line, "Настройки линии", "-xxxxxxxxxx"},
};

}  // namespace

TEST(HelpTopicsTest, EveryTopicHasItsTitleAndTheIndentRule) {
  // A topic added to the count without a row here stops the test at once, before any page is
  // looked at.
  ASSERT_EQ(std::size(kShapes), static_cast<std::size_t>(kHelpTopicCount));
  for (const TopicShape& shape : kShapes) {
    const int k = static_cast<int>(shape.topic);
    SCOPED_TRACE(k);
    const HelpPage& page = TopicHelpPage(k);
    EXPECT_EQ(page[0], shape.title);
    for (int line = 2; line <= 12; ++line) {
      SCOPED_TRACE(line);
      const std::string& text = page[line - 1];
      // The cyclic-sending topic is indented by two blanks from line 3 on.
      const std::string indent = (shape.topic == HelpTopic::CiklSend && line >= 3) ? "  " : kIndent;
      ASSERT_GE(text.size(), indent.size());
      EXPECT_EQ(text.substr(0, indent.size()), indent);
      const bool empty = shape.lines2to12[line - 2] == '-';
      if (empty) {
        // An empty cell holds exactly its indent, neither "" nor extra blanks.
        EXPECT_EQ(text, indent);
      } else {
        // This is what rejects a missing text: with only the indent present, the next index would
        // read the terminating '\0', which the check for a further blank would accept.
        ASSERT_GT(text.size(), indent.size());
        EXPECT_NE(text[indent.size()], ' ') << "an indent of more than " << indent.size();
      }
    }
  }
}

TEST(HelpTopicsTest, CyclicSendingKeepsThreeBlanksOnItsEmptySecondLine) {
  const HelpPage& page = TopicHelpPage(HelpTopic::CiklSend);
  EXPECT_EQ(page[1], "   ");
  EXPECT_EQ(page[2], "  Команды из файла отправляются  циклически,");
  EXPECT_EQ(page[6], "  ");
  EXPECT_EQ(page[11], "  ");
}

TEST(HelpTopicsTest, GeneralHelpHasNoEmptyLines) {
  const HelpPage& page = GeneralHelpPage();
  const std::array<std::string, 12> expected = {
      "Краткая справка по каждой команде",
      "   Здесь будет отображаться описание команд.",
      "   Редактируемая  справка  отображается при",
      "   наведении  указателя  мышки  на кнопку с",
      "   соответствующей командой.",
      "   Для редактирования справки нужно открыть",
      "   редактор  и  дважды  кликнуть  мышкой по",
      "   соответствующей   команде    в    режиме",
      "   редактирования. ",
      "   Для вывода справки по элементам управле-",
      "   ния нужно задержать указатель мыши в не-",
      "   подвижном состоянии над нужным элементом.",
  };
  for (int line = 0; line < 12; ++line) EXPECT_EQ(page[line], expected[line]) << line + 1;
}

// Lines with inner double blanks, trailing blanks, double quotes and the
// backslashes of topic 12, exactly as shown.
TEST(HelpTopicsTest, SelectedLinesAreExact) {
  struct Line {
    HelpTopic topic;
    int line;
    const char* text;
  };
  const Line lines[] = {
      {HelpTopic::Rescan, 3, "   Алгоритм берёт список доступных портов из"},
      {HelpTopic::Rescan, 4, "   реестра Windows.  Если программа запущена"},
      {HelpTopic::Rescan, 5, "   от имени пользователя, то Windos может не"},
      {HelpTopic::Rescan, 10, "   работу   только  с  портами   COM1..COM9,"},
      {HelpTopic::Rescan, 12, "   переназначить имя в настройках COM-порта."},
      {HelpTopic::AutoConnect, 7, "   "},
      {HelpTopic::AutoConnect, 8, "   При использовании данной опции возможна "},
      {HelpTopic::AutoConnect, 10, "   возможны зависания программы."},
      {HelpTopic::TimeRX, 7, "   возможность  задать  максималльное время"},
      {HelpTopic::TimeRX, 11, "   наков разделения пакетов"},
      {HelpTopic::Filtr, 3, "   Здесь задаётся набор символов,по которым"},
      {HelpTopic::Filtr, 9, "   для захвата нужных данных в т.ч. и в би-"},
      {HelpTopic::ModeManual, 4, "   Enter или кнопки \"Отправить\""},
      {HelpTopic::ModeSel, 6, "   из файла."},
      {HelpTopic::ModeAfterAns, 5, "   ответа ответа на предыдущую команду  или"},
      {HelpTopic::ModeAfterAns, 8, "   При отправке команд из файла после ответа"},
      {HelpTopic::ModePeriod, 4, "   отправляться с указанной периодичностью."},
      {HelpTopic::ForConnect, 10, "   \"После ответа\" или \"Период, мс\""},
      {HelpTopic::Consol, 5, "   Ctrl+ENTER - отправка команды без удаления,"},
      {HelpTopic::Consol, 6, "   ENTER - отправка команды с удалением, "},
      {HelpTopic::Consol, 8, "   \"Стрелка вниз\" - показать ранее  отправ-"},
      {HelpTopic::Consol, 12, "   во всех режимах, кроме \"При выборе\""},
      {HelpTopic::AddConsol, 6, "   например: $0D$0A - добавлять \\r\\n."},
      {HelpTopic::AddConsol, 8, "   символа \"$\",но между числами должен быть"},
      {HelpTopic::AddConsol, 12, "   например: \"*[XOR_8(1..n)]$0D$0A\""},
      {HelpTopic::CiklSend, 5, "  команд начинается заново, начиная с первой"},
      // The lamps: all three states, while the port is open.
      {HelpTopic::Line, 7, "   открытом порту - сразу при изменении."},
      {HelpTopic::Line, 10, "   ная - включена, белая - выключена, се-"},
      {HelpTopic::Line, 11, "   рая - неизвестно. Настройки хранятся"},
  };
  for (const Line& l : lines) {
    EXPECT_EQ(TopicHelpPage(l.topic)[l.line - 1], l.text)
        << "topic " << static_cast<int>(l.topic) << " line " << l.line;
  }
}

TEST(HelpTopicsTest, NumbersOutsideTheTopicsGiveAnEmptyPage) {
  // Topics run from 1 to kHelpTopicCount, so these are both neighbours of the range and a negative
  // number. The lines must be truly empty, without the indent that an empty cell of a real topic
  // keeps.
  for (const int k : {0, kHelpTopicCount + 1, -1}) {
    for (const std::string& line : TopicHelpPage(k)) EXPECT_TRUE(line.empty()) << k;
  }
}

// The panel shows code-page-1251 text; every help character must have a byte.
TEST(HelpTopicsTest, EveryLineFitsCodePage1251) {
  auto check = [](const HelpPage& page) {
    for (const std::string& line : page) {
      const QString text = QString::fromStdString(line);
      // A character with no byte in the code page cannot come back unchanged, so the round trip
      // exposes it and the message prints the line.
      EXPECT_EQ(FromCp1251(ToCp1251(text)), text) << line;
    }
  };
  check(GeneralHelpPage());
  for (int k = 1; k <= kHelpTopicCount; ++k) check(TopicHelpPage(k));
}
