// SPDX-License-Identifier: GPL-3.0-or-later
// The help texts as the panel shows them. The table holds each page as one
// text, its lines without their indent; the indent rule is applied when a
// page is laid out. The window lays out the page's translation the same way.
#include "help/help_topics.h"

#include "core/translatable.h"

namespace {

// Index 0 is the general help, 1..14 the topics; each page is its twelve
// lines, one "\n" after each but the last. Blanks inside and at the end of
// a line belong to the text.
constexpr std::array<const char*, kHelpTopicCount + 1> kPageTexts = {
    // General help, shown at start.
    TR_NOOP("help",
            "Краткая справка по каждой команде\n"
            "Здесь будет отображаться описание команд.\n"
            "Редактируемая  справка  отображается при\n"
            "наведении  указателя  мышки  на кнопку с\n"
            "соответствующей командой.\n"
            "Для редактирования справки нужно открыть\n"
            "редактор  и  дважды  кликнуть  мышкой по\n"
            "соответствующей   команде    в    режиме\n"
            "редактирования. \n"
            "Для вывода справки по элементам управле-\n"
            "ния нужно задержать указатель мыши в не-\n"
            "подвижном состоянии над нужным элементом."),
    // 1: Connect
    TR_NOOP("help",
            "Создание соединения\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            ""),
    // 2: Rescan
    TR_NOOP("help",
            "Сканирование доступных COM-портов\n"
            "\n"
            "Алгоритм берёт список доступных портов из\n"
            "реестра Windows.  Если программа запущена\n"
            "от имени пользователя, то Windos может не\n"
            "дать  список  портов, в этом случае нужно\n"
            "выбрать нужный порт из выпадающего списка\n"
            "вручную.\n"
            "Используемая   библиотека    поддерживает\n"
            "работу   только  с  портами   COM1..COM9,\n"
            "поэтому   при    необходимости    следует\n"
            "переназначить имя в настройках COM-порта."),
    // 3: AutoConnect
    TR_NOOP("help",
            "Автосоединение с COM-портом\n"
            "\n"
            "Данная  опция  актуальна  для эмуляторов\n"
            "COM-порта, когда возможно временное про-\n"
            "падание порта в системе:  перезапуск  МК\n"
            "или переподключение переходника USB-COM\n"
            "\n"
            "При использовании данной опции возможна \n"
            "некорректная работа драйвера COM-порта -\n"
            "возможны зависания программы.\n"
            "\n"
            ""),
    // 4: TimeRX
    TR_NOOP("help",
            "Время накопления принимаемых данных\n"
            "\n"
            "При получении длинных сообщений возможна\n"
            "фрагментация принимаемых пакетов и вывод\n"
            "данных частями в разных строках лога.\n"
            "Для  исключения  данной   ситуации  есть\n"
            "возможность  задать  максималльное время\n"
            "накопления данных в приёмном буфере.\n"
            "Данная настройка  актуальна при работе с\n"
            "бинарными данными, когда нет явных приз-\n"
            "наков разделения пакетов\n"
            ""),
    // 5: Filtr
    TR_NOOP("help",
            "Фильрация сообщений лога\n"
            "\n"
            "Здесь задаётся набор символов,по которым\n"
            "фильруются  выводимые  сообщения в логе.\n"
            "Если  окно   пустое,  то  выводятся  все\n"
            "данные,  отправляемые  и  получаемые  по\n"
            "COM-порту.\n"
            "Данную  возможность  удобно использовать\n"
            "для захвата нужных данных в т.ч. и в би-\n"
            "нарном режиме.\n"
            "\n"
            ""),
    // 6: ModeManual
    TR_NOOP("help",
            "Отправка команд вручную\n"
            "\n"
            "Команда будет  отправляться  по  нажатию\n"
            "Enter или кнопки \"Отправить\"\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            ""),
    // 7: ModeSel
    TR_NOOP("help",
            "Отправка команд при выборе\n"
            "\n"
            "Команда будет  отправляться  по  нажатию\n"
            "соответствующей  кнопки  с  макросом или\n"
            "при  выборе команды в списке прочитанных\n"
            "из файла.\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            ""),
    // 8: ModeAfterAns
    TR_NOOP("help",
            "Отправка команды после ответа\n"
            "\n"
            "Содержимое консольной строки будет  отп-\n"
            "равляться  сразу   же   после  получения\n"
            "ответа ответа на предыдущую команду  или\n"
            "после получения каких-либо данных.\n"
            "\n"
            "При отправке команд из файла после ответа\n"
            "на  предыдущую  команду  будет отправлена\n"
            "следующая по списку команда.\n"
            "\n"
            ""),
    // 9: ModePeriod
    TR_NOOP("help",
            "Периодическая отправка команд\n"
            "\n"
            "Содержимое   консольной   строки   будет\n"
            "отправляться с указанной периодичностью.\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            ""),
    // 10: ForConnect
    TR_NOOP("help",
            "Отправка команд после соединения\n"
            "\n"
            "Если выбрана данная опция,  то  отправка\n"
            "команд  начнётся  сразу  после  создания\n"
            "соединения. Алгоритм отправки зависит от\n"
            "выбранного режима: возможна отправка как\n"
            "одной команды  в ручном  режиме,  так  и\n"
            "последовательности команд из файла, если\n"
            "открыт файл с командами  и выбран  режим\n"
            "\"После ответа\" или \"Период, мс\"\n"
            "\n"
            ""),
    // 11: Consol
    TR_NOOP("help",
            "Консольная строка\n"
            "\n"
            "Набор отправляемых данных формируется из\n"
            "командной  и  дополнительной строки.\n"
            "Ctrl+ENTER - отправка команды без удаления,\n"
            "ENTER - отправка команды с удалением, \n"
            "ESC - удаление команды без отправки,\n"
            "\"Стрелка вниз\" - показать ранее  отправ-\n"
            "ленные команды.\n"
            "Также содержимое строки меняется при на-\n"
            "жатии  кнопки  соответствующего  макроса\n"
            "во всех режимах, кроме \"При выборе\""),
    // 12: AddConsol
    TR_NOOP("help",
            "Хвост пакета\n"
            "\n"
            "Содержимое добавляется ко всем командам,\n"
            "отправляемым в порт.\n"
            "$XX - добавить HEX-число в ASCII-режиме,\n"
            "например: $0D$0A - добавлять \\r\\n.\n"
            "В бинарном  режиме  можно записывать без\n"
            "символа \"$\",но между числами должен быть\n"
            "пробел.\n"
            "Также можно добавлять в  хвост сообщения\n"
            "шаблон,  содержащий  контрольную  сумму,\n"
            "например: \"*[XOR_8(1..n)]$0D$0A\""),
    // 13: CiklSend
    TR_NOOP("help",
            "Циклическая отправка\n"
            "\n"
            "Команды из файла отправляются  циклически,\n"
            "т.е. после достижения конца файла отправка\n"
            "команд начинается заново, начиная с первой\n"
            "команды.\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            ""),
    // 14: Line
    TR_NOOP("help",
            "Настройки линии\n"
            "\n"
            "Кнопка \"Линия…\" открывает окно настроек:\n"
            "чётность,  управление  потоком,  выходы\n"
            "DTR и RTS, длительность сигнала Break.\n"
            "Они применяются при соединении, а при\n"
            "открытом порту - сразу при изменении.\n"
            "Лампы CTS, DSR, DCD, RI внизу слева\n"
            "показывают входные линии модема: зелё-\n"
            "ная - включена, белая - выключена, се-\n"
            "рая - неизвестно. Настройки хранятся\n"
            "в файле Serival.ini."),
};

// Lines 2..12 are indented by three blanks. The cyclic-sending topic was laid
// out with two, and its empty line 2 keeps three.
std::string_view Indent(int page, int line) {
  // The title line stands at the left edge on every page, the general help included.
  if (line == 1) return "";
  // The topic's enum value is compared with the page's index in kPageTexts, so the two must stay
  // equal; if the table is reordered without the enum, the narrower indent moves to another page.
  if (page == static_cast<int>(HelpTopic::CiklSend) && line >= 3) return "  ";
  // An empty line gets its indent as well, so it is shown as three blanks and not as an empty
  // string.
  return "   ";
}

// Lays out the Russian source texts only. The result keeps the table's numbering, so one index
// serves for a page's raw text and its laid-out form.
std::array<HelpPage, kHelpTopicCount + 1> BuildPages() {
  std::array<HelpPage, kHelpTopicCount + 1> pages;
  // The bound is inclusive because the arrays hold one page more than there are topics: the
  // general help at 0.
  for (int page = 0; page <= kHelpTopicCount; ++page) {
    // Each entry must be a real text. Raising kHelpTopicCount without adding a page would leave a
    // null pointer at the end of the table, and a string_view cannot be made from null.
    pages[page] = LayOutHelpPage(page, kPageTexts[page]);
  }
  return pages;
}

// The pages are built on the first call and kept, so the references handed out by GeneralHelpPage
// and TopicHelpPage stay good for as long as the program's static objects live.
const std::array<HelpPage, kHelpTopicCount + 1>& Pages() {
  static const auto pages = BuildPages();
  return pages;
}

}  // namespace

// Gives the page as marked in the table, without indents. This is the exact source text a
// translation is looked up by, so it must not be altered before the look-up; the translated text
// can then go to LayOutHelpPage with the same page number. The pointer is to a literal and is not
// to be freed.
const char* HelpPageText(int page) {
  // Page 0 is valid here, unlike in TopicHelpPage; a number outside the table gives null, which
  // the caller must check for.
  if (page < 0 || page > kHelpTopicCount) return nullptr;
  return kPageTexts[page];
}

// Cuts the text at its line ends and puts the indent before each piece. The page number only
// chooses the indent and never indexes the table, so a translation is handled just like the
// source. The result always has kHelpPanelLines lines: for page 1, "A\nB" gives "A", then "B"
// after three blanks, then lines of three blanks only. Text beyond the last panel line is dropped.
HelpPage LayOutHelpPage(int page, std::string_view text) {
  HelpPage laidOut;
  // Lines count from 1 to suit Indent, while the array counts from 0.
  for (int line = 1; line <= kHelpPanelLines; ++line) {
    const std::size_t end = text.find('\n');
    // On the last piece `end` is npos, and substr then takes all that remains. The pieces are
    // copied into strings, so the page does not depend on how long the caller's text lives.
    laidOut[line - 1] = std::string(Indent(page, line)) + std::string(text.substr(0, end));
    // The npos case needs its own branch: npos + 1 wraps to 0, and the last piece would be
    // repeated down to the bottom of the panel. With an empty view the remaining lines get just
    // their indent. A text that ends in a line end is fine too, since substr at exactly the size
    // gives an empty view.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return laidOut;
}

const HelpPage& GeneralHelpPage() { return Pages()[0]; }

// Topics count from 1. Zero is refused although the table has a page there, because that page is
// the general help and has its own function.
const HelpPage& TopicHelpPage(int topic) {
  // Static, because a reference to it is returned. Its lines are wholly empty, without even the
  // indent that a blank line of a real page has.
  static const HelpPage empty{};
  // Checked before the array is touched, as its operator[] does not check the index.
  if (topic < 1 || topic > kHelpTopicCount) return empty;
  // No shift by one is needed: the general help takes index 0, so topic 1 is at index 1.
  return Pages()[topic];
}
