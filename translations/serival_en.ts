<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>PlotCanvas</name>
    <message>
        <source>Время %1 с</source>
        <translation>Time %1 s</translation>
    </message>
    <message>
        <source>Отсчёт %1</source>
        <translation>Sample %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Макросы</source>
        <translation>Macros</translation>
    </message>
    <message>
        <source>Файл команд</source>
        <translation>Command file</translation>
    </message>
    <message>
        <source>Причина: %1</source>
        <translation>Reason: %1</translation>
    </message>
    <message>
        <source>Лог записывается в файл %1</source>
        <translation>Logging to file %1</translation>
    </message>
    <message>
        <source>Запись в файл лога приостановлена (%1)</source>
        <translation>Log file paused (%1)</translation>
    </message>
    <message>
        <source>Запись в файл не ведётся</source>
        <translation>Not logging to a file</translation>
    </message>
    <message>
        <source>Выйти из редактора</source>
        <translation>Exit editor</translation>
    </message>
    <message>
        <source>Редактор</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Линия…</source>
        <translation>Line…</translation>
    </message>
    <message>
        <source>Чётность, управление потоком, DTR, RTS и Break</source>
        <translation>Parity, flow control, DTR, RTS and break</translation>
    </message>
    <message>
        <source>Фильтр сообщений</source>
        <translation>Log filter</translation>
    </message>
    <message>
        <source>Размер шрифта</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>Очистить окно лога</source>
        <translation>Clear the log window</translation>
    </message>
    <message>
        <source>Остановить/продолжить вывод лога</source>
        <translation>Freeze/resume the log</translation>
    </message>
    <message>
        <source>Цвет окна лога</source>
        <translation>Log window colors</translation>
    </message>
    <message>
        <source>Режим &quot;монитор-диалог&quot;</source>
        <translation>Switch between log only (monitor) and dialog view</translation>
    </message>
    <message>
        <source>Пример: &quot;command&quot;</source>
        <translation>Example: &quot;command&quot;</translation>
    </message>
    <message>
        <source>Пример: &quot;00 01 02 03 0D 0E 12 13&quot;</source>
        <translation>Example: &quot;00 01 02 03 0D 0E 12 13&quot;</translation>
    </message>
    <message>
        <source>Отправка:</source>
        <translation>Send:</translation>
    </message>
    <message>
        <source>Ручная</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>При выборе</source>
        <translation>On select</translation>
    </message>
    <message>
        <source>После ответа</source>
        <translation>After answer</translation>
    </message>
    <message>
        <source>Период, мс:</source>
        <translation>Period, ms:</translation>
    </message>
    <message>
        <source>Отправить при соединении</source>
        <translation>Send on connect</translation>
    </message>
    <message>
        <source>Циклическая отправка из файла</source>
        <translation>Loop through the file</translation>
    </message>
    <message>
        <source>Если данные не поступают дольше указанного времени (мс), то приём данных завершён. Следует учитывать возможность переполнения приёмного буфера, если установлен большой таймаут.</source>
        <translation>When no data arrives for longer than this time (ms), the packet is complete. With a long gap, keep in mind that the receive buffer may overflow.</translation>
    </message>
    <message>
        <source>Временнй интервал разделения пакетов, мс</source>
        <translation>RX packet gap, ms: silence that ends a packet</translation>
    </message>
    <message>
        <source>Число отправленных пакетов с учётом настроек фильтра</source>
        <translation>Sent packets shown (those that pass the filter)</translation>
    </message>
    <message>
        <source>Число принятых пакетов с учётом настроек фильтра</source>
        <translation>Received packets shown (those that pass the filter)</translation>
    </message>
    <message>
        <source>Минимальное время между принятыми пакетами</source>
        <translation>Shortest gap between received packets, ms</translation>
    </message>
    <message>
        <source>Максимальное время между принятыми пакетами</source>
        <translation>Longest gap between received packets, ms</translation>
    </message>
    <message>
        <source>Обнулить статистику</source>
        <translation>Reset the statistics</translation>
    </message>
    <message>
        <source>Примеры: $0D$0A, *[XOR_8(1..n)]$0D$0A. Список алгоритмов расчёта контрольной суммы появляется при нажатии &quot;Стрелка вниз&quot;. </source>
        <translation>Examples: $0D$0A, *[XOR_8(1..n)]$0D$0A. Press the Down arrow for the list of checksum algorithms. </translation>
    </message>
    <message>
        <source>Можно дважды кликнуть мышкой</source>
        <translation>Double-click to show only the list name</translation>
    </message>
    <message>
        <source>Список откроется по двойному клику</source>
        <translation>Double-click to choose a list</translation>
    </message>
    <message>
        <source>Имя </source>
        <translation>Name </translation>
    </message>
    <message>
        <source>Команда</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>Предыдущий список</source>
        <translation>Previous list</translation>
    </message>
    <message>
        <source>Следующий список</source>
        <translation>Next list</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Сохранить все изменения в файл</source>
        <translation>Save all changes to the file</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Очистить весь список команд</source>
        <translation>Clear the whole command list</translation>
    </message>
    <message>
        <source>Команда из файла</source>
        <translation>Send from file</translation>
    </message>
    <message>
        <source>Отправить</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Двойной клик по команде откроет окно полного редактирования макроса</source>
        <translation>Double-click a command to edit the whole macro</translation>
    </message>
    <message>
        <source>%1. Серая лампа: состояние неизвестно (порт закрыт или у устройства нет этой линии).</source>
        <translation>%1. Gray indicator: state unknown (port closed, or the device has no such line).</translation>
    </message>
    <message>
        <source>CTS: устройство готово принимать данные</source>
        <translation>CTS: the device is ready to receive</translation>
    </message>
    <message>
        <source>DSR: устройство включено и готово</source>
        <translation>DSR: the device is on and ready</translation>
    </message>
    <message>
        <source>DCD: есть несущая</source>
        <translation>DCD: carrier detected</translation>
    </message>
    <message>
        <source>RI: входящий вызов</source>
        <translation>RI: incoming call</translation>
    </message>
    <message>
        <source>Что-то не открывается порт. Программа может работать только с COM1..COM9.</source>
        <translation>Cannot open the port. The program works with COM1..COM9 only.</translation>
    </message>
    <message>
        <source>Запустите программу от имени администратора или выберите порт вручную</source>
        <translation>Run the program as administrator, or choose the port by hand</translation>
    </message>
    <message>
        <source>Последовательные порты не найдены.
Подключите адаптер и нажмите ReScan; что система увидела при подключении, покажет команда dmesg.
Для работы с портами нужно состоять в группе dialout (проверьте командой groups).
Порт можно выбрать и вручную: COM1…COM9 — это встроенные порты /dev/ttyS0…/dev/ttyS8.</source>
        <translation>No serial ports found.
Plug in the adapter and press ReScan; the dmesg command shows what the system saw when it was plugged in.
To use serial ports you must be in the dialout group (check with the groups command).
A port can also be chosen by hand: COM1…COM9 are the built-in ports /dev/ttyS0…/dev/ttyS8.</translation>
    </message>
    <message>
        <source>Выбери порт!</source>
        <translation>Choose a port!</translation>
    </message>
    <message>
        <source>При включенном режиме AutoConnect в некоторых драйверах COM-порта возможны глюки!</source>
        <translation>With AutoConnect on, some COM port drivers may misbehave!</translation>
    </message>
    <message>
        <source>Файл команд не загружен: не удалось прочитать %1. Остаётся панель макросов.</source>
        <translation>Command file not loaded: could not read %1. The macro panel stays.</translation>
    </message>
    <message>
        <source>Файл команд не загружен: %1 не обычный файл (канал, устройство или папка), его нельзя прочитать целиком. Остаётся панель макросов.</source>
        <translation>Command file not loaded: %1 is not a regular file (a pipe, device or directory) and cannot be read to its end. The macro panel stays.</translation>
    </message>
    <message>
        <source>Большой файл</source>
        <translation>File too long: only the first 500 lines were read</translation>
    </message>
    <message>
        <source>Все команды отправлены</source>
        <translation>All commands sent</translation>
    </message>
    <message>
        <source>Порт не принял настройки линии (чётность, управление потоком); остались прежние.</source>
        <translation>The port refused the line settings (parity, flow control); the previous ones stay.</translation>
    </message>
    <message>
        <source>Порт не принял настройки линии (чётность, управление потоком), и прежние вернуть не удалось. Отключитесь и подключитесь к порту снова.</source>
        <translation>The port refused the line settings (parity, flow control), and the previous ones could not be restored. Disconnect and connect to the port again.</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл Serival.ini с настройками линии и полным именем порта. Настройки линии взяты по умолчанию, имя порта — из файла настроек ConfigTerminal, где оно может быть укорочено до 4 символов.</source>
        <translation>Could not read Serival.ini, which holds the line settings and the full port name. The default line settings are used, and the port name comes from the settings file ConfigTerminal, where it may be cut to 4 characters.</translation>
    </message>
    <message>
        <source>Настройки линии и полное имя порта не сохранены: не удалось записать файл Serival.ini. При следующем запуске будут прежние.</source>
        <translation>Line settings and the full port name not saved: could not write the file Serival.ini. The next start will have the previous ones.</translation>
    </message>
    <message>
        <source>В этой папке уже работает другая копия программы. Настройки и параметры линии этой копии не будут сохранены в этой папке; макросы и история команд сохраняются, как обычно.</source>
        <translation>Another copy of the program is already working in this folder. The settings and line options of this copy will not be saved in this folder; macros and the command history are saved as usual.</translation>
    </message>
    <message>
        <source>Файл Serival.ini с настройками линии и полным именем порта не прочитан: это не текст в кодировке UTF-8 или UTF-16. Настройки линии взяты по умолчанию; файл останется как есть, и настройки линии в него не сохранятся.</source>
        <translation>Serival.ini, which holds the line settings and the full port name, was not read: it is not text in UTF-8 or UTF-16. The default line settings are used; the file stays as it is, and the line settings will not be saved in it.</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл ConfigTerminal.port с полным именем порта. Порт взят из файла настроек ConfigTerminal, где его имя может быть укорочено до 4 символов.</source>
        <translation>Could not read ConfigTerminal.port, which holds the full port name. The port comes from the settings file ConfigTerminal, where its name may be cut to 4 characters.</translation>
    </message>
    <message>
        <source>Не удалось удалить прежний файл ConfigTerminal.port. Полное имя порта теперь хранится в файле Serival.ini.</source>
        <translation>Could not remove the old file ConfigTerminal.port. The full port name is now kept in Serival.ini.</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл макросов CmdConfig. Списки макросов открыты пустыми; файл не изменится, пока макросы не сохранены.</source>
        <translation>Could not read the macro file CmdConfig. The macro lists are opened empty; the file stays as it is until the macros are saved.</translation>
    </message>
    <message>
        <source>Не удалось сохранить копию повреждённого файла макросов в CmdConfig.bad, поэтому CmdConfig не перезаписан. Списки макросов открыты пустыми.</source>
        <translation>Could not keep a copy of the damaged macro file as CmdConfig.bad, so CmdConfig was not overwritten. The macro lists are opened empty.</translation>
    </message>
    <message>
        <source>Не удалось записать файл макросов CmdConfig. Списки макросов открыты пустыми и не сохранены.</source>
        <translation>Could not write the macro file CmdConfig. The macro lists are opened empty and are not saved.</translation>
    </message>
    <message>
        <source>Макросы не сохранены: не удалось записать файл CmdConfig. Изменения остаются в программе, их можно сохранить ещё раз.</source>
        <translation>Macros not saved: could not write the file CmdConfig. The changes stay in the program and can be saved again.</translation>
    </message>
    <message>
        <source>Не удалось создать файл настроек ConfigTerminal. Настройки взяты по умолчанию, при выходе программа попробует записать их снова.</source>
        <translation>Could not create the settings file ConfigTerminal. The default settings are used; the program will try to write them again on exit.</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл настроек ConfigTerminal. Настройки взяты по умолчанию, при выходе они будут записаны в этот файл.</source>
        <translation>Could not read the settings file ConfigTerminal. The default settings are used and will be written to this file on exit.</translation>
    </message>
    <message>
        <source>Файл настроек ConfigTerminal короче записи настроек (796 байт). Настройки взяты по умолчанию, при выходе файл будет записан заново.</source>
        <translation>The settings file ConfigTerminal is shorter than a settings record (796 bytes). The default settings are used; the file will be rewritten on exit.</translation>
    </message>
    <message>
        <source>Настройки не сохранены: не удалось записать файл ConfigTerminal. При следующем запуске будут прежние настройки.</source>
        <translation>Settings not saved: could not write the file ConfigTerminal. The next start will have the previous settings.</translation>
    </message>
    <message>
        <source>Не удалось создать файл истории команд OldCmd. История отправленных команд в этот раз не сохранится.</source>
        <translation>Could not create the command history file OldCmd. The history of sent commands will not be kept this time.</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл истории команд OldCmd. История команд начинается пустой, при выходе она будет записана в этот файл.</source>
        <translation>Could not read the command history file OldCmd. The history starts empty and will be written to this file on exit.</translation>
    </message>
    <message>
        <source>Файл истории команд OldCmd короче 50 записей: прочитаны только целые записи, при выходе файл будет записан заново.</source>
        <translation>The command history file OldCmd holds fewer than 50 records: only whole records were read; the file will be rewritten on exit.</translation>
    </message>
    <message>
        <source>История команд не сохранена: не удалось записать файл OldCmd. При следующем запуске будет прежняя история.</source>
        <translation>Command history not saved: could not write the file OldCmd. The next start will have the previous history.</translation>
    </message>
    <message>
        <source>Устройство отключено. Не отправлено команд: %1.
Их нет ни в логе, ни в истории команд; до нового соединения команды не отправляются.</source>
        <translation>The device is unplugged. Commands not sent: %1.
They are neither in the log nor in the command history; no command is sent until you connect again.</translation>
    </message>
    <message>
        <source>Сервер закрыл соединение. Не отправлено команд: %1.
Их нет ни в логе, ни в истории команд; до нового соединения команды не отправляются.</source>
        <translation>The server closed the connection. Commands not sent: %1.
They are neither in the log nor in the command history; no command is sent until you connect again.</translation>
    </message>
    <message>
        <source>Устройство не принимает данные, порт закрыт. Не отправлено команд: %1.
Их нет ни в логе, ни в истории команд.</source>
        <translation>The device is not accepting data, and the port is closed. Commands not sent: %1.
They are neither in the log nor in the command history.</translation>
    </message>
    <message>
        <source>Порт закрыт раньше, чем до команд дошла очередь. Не отправлено команд: %1.
Их нет ни в логе, ни в истории команд.</source>
        <translation>The port closed before these commands could be sent. Commands not sent: %1.
They are neither in the log nor in the command history.</translation>
    </message>
    <message>
        <source>Связь с портом прервана.
%1</source>
        <translation>The connection to the port was lost.
%1</translation>
    </message>
    <message>
        <source>Порт ещё не передал предыдущие команды: очередь отправки заполнена (%1 команды).
Команда не отправлена. Проверьте, принимает ли устройство данные.</source>
        <translation>The port has not yet sent the previous commands: the send queue is full (%1 commands).
The command was not sent. Check that the device is accepting data.</translation>
    </message>
    <message>
        <source>Скорость, бод</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>Биты данных</source>
        <translation>Data bits</translation>
    </message>
    <message>
        <source>Стоп-биты</source>
        <translation>Stop bits</translation>
    </message>
    <message>
        <source>Запись лога в файл LOG_….txt: начать, приостановить, продолжить</source>
        <translation>Log to a file LOG_….txt: start, pause, resume</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About Serival</translation>
    </message>
    <message>
        <source>Показывать в строках лога время и направление: &gt; отправлено, &lt; принято</source>
        <translation>Show the time and the direction on each log line: &gt; sent, &lt; received</translation>
    </message>
    <message>
        <source>Байты: TX отправлено, RX принято</source>
        <translation>Bytes: TX sent, RX received</translation>
    </message>
    <message>
        <source>Открыть файл команд</source>
        <translation>Open a command file</translation>
    </message>
    <message>
        <source>Проблема с файлом конфигурации, он будет перезаписан</source>
        <comment>the macro file is damaged</comment>
        <translation>The macro file CmdConfig is damaged and will be rewritten.</translation>
    </message>
    <message>
        <source>Проблема с файлом конфигурации, он будет перезаписан</source>
        <comment>there is no macro file yet</comment>
        <translation>There is no macro file CmdConfig yet: a new one is created.</translation>
    </message>
    <message>
        <source>Команда ушла не целиком: отправлено %1 байт из %2, в логе только отправленная часть.</source>
        <translation>A command was sent only in part: %1 of its %2 bytes went out, and the log shows only those.</translation>
    </message>
    <message>
        <source>Всего не отправлено байт: %1.</source>
        <translation>Bytes not sent in total: %1.</translation>
    </message>
    <message>
        <source>Устройство не принимает данные: ждут отправки %1 байт</source>
        <translation>The device is not accepting data: %1 bytes waiting to be sent</translation>
    </message>
    <message>
        <source>Устройство отключено: команда не отправлена и осталась в строке команд (попыток: %1)</source>
        <translation>The device is unplugged: the command was not sent and stays in the command line (attempts: %1)</translation>
    </message>
    <message>
        <source>График</source>
        <translation>Plot</translation>
    </message>
    <message>
        <source>Принятые числа в виде кривых</source>
        <translation>The numbers received, as curves</translation>
    </message>
</context>
<context>
    <name>TFormEditHelpCmd</name>
    <message>
        <source>Редактор макроса</source>
        <translation>Macro editor</translation>
    </message>
    <message>
        <source>Имя команды</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Командная строка</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>Описание команды</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>TFormLine</name>
    <message>
        <source>нет</source>
        <translation>None</translation>
    </message>
    <message>
        <source>чётная (even)</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>нечётная (odd)</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>всегда 1 (mark)</source>
        <translation>Mark (always 1)</translation>
    </message>
    <message>
        <source>всегда 0 (space)</source>
        <translation>Space (always 0)</translation>
    </message>
    <message>
        <source>аппаратное RTS/CTS</source>
        <translation>Hardware (RTS/CTS)</translation>
    </message>
    <message>
        <source>программное XON/XOFF</source>
        <translation>Software (XON/XOFF)</translation>
    </message>
    <message>
        <source>Линия</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Выход DTR включён</source>
        <translation>DTR output on</translation>
    </message>
    <message>
        <source>Послать Break: линия передачи в нуле указанное время</source>
        <translation>Send a break: hold the TX line low for this time</translation>
    </message>
    <message>
        <source>Чётность:</source>
        <translation>Parity:</translation>
    </message>
    <message>
        <source>Управление потоком:</source>
        <translation>Flow control:</translation>
    </message>
    <message>
        <source>Выходы:</source>
        <translation>Outputs:</translation>
    </message>
    <message>
        <source>Break, мс:</source>
        <translation>Break, ms:</translation>
    </message>
    <message>
        <source>Язык / Language:</source>
        <translation>Язык / Language:</translation>
    </message>
    <message>
        <source>При управлении потоком RTS/CTS линией RTS управляет драйвер</source>
        <translation>With RTS/CTS flow control the driver drives RTS</translation>
    </message>
    <message>
        <source>Выход RTS включён</source>
        <translation>RTS output on</translation>
    </message>
</context>
<context>
    <name>TFormPlot</name>
    <message>
        <source>График</source>
        <translation>Plot</translation>
    </message>
    <message>
        <source>Пауза</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Остановить картинку; точки продолжают копиться</source>
        <translation>Stop the picture; points keep being collected</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Автомасштаб</source>
        <translation>Autoscale</translation>
    </message>
    <message>
        <source>Низ шкалы Y</source>
        <translation>Bottom of the Y scale</translation>
    </message>
    <message>
        <source>Верх шкалы Y</source>
        <translation>Top of the Y scale</translation>
    </message>
    <message>
        <source>Показать:</source>
        <translation>Show:</translation>
    </message>
    <message>
        <source>Сколько последних точек видно</source>
        <translation>How many of the newest points are shown</translation>
    </message>
    <message>
        <source>Хранить:</source>
        <translation>Keep:</translation>
    </message>
    <message>
        <source>Сколько точек каждого канала хранится</source>
        <translation>How many points of each channel are kept</translation>
    </message>
    <message>
        <source>Ось X: номер</source>
        <translation>X axis: sample</translation>
    </message>
    <message>
        <source>Ось X: время</source>
        <translation>X axis: time</translation>
    </message>
    <message>
        <source>CSV…</source>
        <translation>CSV…</translation>
    </message>
    <message>
        <source>Сохранить все хранимые точки в CSV</source>
        <translation>Save every point kept to CSV</translation>
    </message>
    <message>
        <source>PNG…</source>
        <translation>PNG…</translation>
    </message>
    <message>
        <source>Сохранить картинку графика в PNG</source>
        <translation>Save the picture of the plot to PNG</translation>
    </message>
    <message>
        <source>На паузе: колесо меняет масштаб, перетаскивание сдвигает</source>
        <translation>While paused: the wheel zooms, dragging pans</translation>
    </message>
    <message>
        <source>Каналов больше 32: лишние значения не показаны</source>
        <translation>More than 32 channels: the values past them are not shown</translation>
    </message>
    <message>
        <source>Сохранить точки в CSV</source>
        <translation>Save the points to CSV</translation>
    </message>
    <message>
        <source>Таблица CSV (*.csv)</source>
        <translation>CSV table (*.csv)</translation>
    </message>
    <message>
        <source>Точки не сохранены в %1.</source>
        <translation>The points were not saved to %1.</translation>
    </message>
    <message>
        <source>Сохранить картинку в PNG</source>
        <translation>Save the picture to PNG</translation>
    </message>
    <message>
        <source>Картинка PNG (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>Картинка не сохранена в %1.</source>
        <translation>The picture was not saved to %1.</translation>
    </message>
</context>
<context>
    <name>TInfo</name>
    <message>
        <source>Терминал для последовательных (COM) портов</source>
        <translation>Terminal for serial (COM) ports</translation>
    </message>
</context>
<context>
    <name>TOpenPortError</name>
    <message>
        <source>ОТКРОЙ ПОРТ!</source>
        <translation>PORT NOT OPEN!</translation>
    </message>
    <message>
        <source>OpenPortError</source>
        <translation>Port not open</translation>
    </message>
</context>
<context>
    <name>TSaveMacrosQuery</name>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Сохранить изменения  макросов?</source>
        <translation>Save the macro changes?</translation>
    </message>
</context>
<context>
    <name>TrafficLog</name>
    <message>
        <source>Не удалось записать в файл лога %1. Запись в файл приостановлена, &quot;Go Log&quot; продолжит её в тот же файл.</source>
        <translation>Could not write to the log file %1. Logging to the file is paused; &quot;Go Log&quot; resumes it in the same file.</translation>
    </message>
    <message>
        <source>Не удалось создать файл лога %1. Лог в файл не пишется.</source>
        <translation>Could not create the log file %1. The log is not being written to a file.</translation>
    </message>
</context>
<context>
    <name>core</name>
    <message>
        <source>Использование: serival [--help | --version]

Serival — терминал для последовательных (COM) портов. Порт, скорость,
биты данных, стоп-биты, чётность и управление потоком выбираются
в окне программы.

Настройки (ConfigTerminal, Serival.ini), история команд (OldCmd),
макросы (CmdConfig) и журналы LOG_*.txt хранятся в текущем каталоге.
Из меню рабочего стола программа запускается в каталоге
$XDG_DATA_HOME/serival (обычно ~/.local/share/serival).

Окно говорит по-русски или по-английски: [View] Language=ru|en
в Serival.ini, иначе язык системы.

  --help     показать эту справку и выйти
  --version  показать версию и выйти
</source>
        <translation>Usage: serival [--help | --version]

Serival is a terminal for serial (COM) ports. The port, baud rate,
data bits, stop bits, parity and flow control are chosen in the
program&apos;s window.

Settings (ConfigTerminal, Serival.ini), command history (OldCmd),
macros (CmdConfig) and log files LOG_*.txt are kept in the current
directory. Started from the desktop menu, the program runs in the
directory $XDG_DATA_HOME/serival (usually ~/.local/share/serival).

The window speaks Russian or English: [View] Language=ru|en
in Serival.ini, else the system&apos;s language.

  --help     show this help and exit
  --version  show the version and exit
</translation>
    </message>
</context>
<context>
    <name>help</name>
    <message>
        <source>Краткая справка по каждой команде
Здесь будет отображаться описание команд.
Редактируемая  справка  отображается при
наведении  указателя  мышки  на кнопку с
соответствующей командой.
Для редактирования справки нужно открыть
редактор  и  дважды  кликнуть  мышкой по
соответствующей   команде    в    режиме
редактирования. 
Для вывода справки по элементам управле-
ния нужно задержать указатель мыши в не-
подвижном состоянии над нужным элементом.</source>
        <translation>Quick help for every command
Descriptions of commands appear here.
The editable help shows up when the
mouse pointer rests on a macro button.

To edit it, open the editor and
double-click the command in editing
mode.

For help on a control, hold the mouse
pointer still over that control.
</translation>
    </message>
    <message>
        <source>Создание соединения










</source>
        <translation>Open the connection










</translation>
    </message>
    <message>
        <source>Сканирование доступных COM-портов

Алгоритм берёт список доступных портов из
реестра Windows.  Если программа запущена
от имени пользователя, то Windos может не
дать  список  портов, в этом случае нужно
выбрать нужный порт из выпадающего списка
вручную.
Используемая   библиотека    поддерживает
работу   только  с  портами   COM1..COM9,
поэтому   при    необходимости    следует
переназначить имя в настройках COM-порта.</source>
        <translation>Scan for available COM ports

The list of ports comes from the
system. Ports it does not list can be
typed into the port box by hand.

COM1..COM9 are the built-in ports
/dev/ttyS0../dev/ttyS8; any other name
is a device name such as USB0 or a path.


</translation>
    </message>
    <message>
        <source>Автосоединение с COM-портом

Данная  опция  актуальна  для эмуляторов
COM-порта, когда возможно временное про-
падание порта в системе:  перезапуск  МК
или переподключение переходника USB-COM

При использовании данной опции возможна 
некорректная работа драйвера COM-порта -
возможны зависания программы.

</source>
        <translation>AutoConnect: reconnect automatically

Useful with USB serial adapters and
other emulated COM ports that may
vanish for a moment: a microcontroller
reset or the adapter plugged in again.

With this option some COM port drivers
misbehave, and the program may hang.


</translation>
    </message>
    <message>
        <source>Время накопления принимаемых данных

При получении длинных сообщений возможна
фрагментация принимаемых пакетов и вывод
данных частями в разных строках лога.
Для  исключения  данной   ситуации  есть
возможность  задать  максималльное время
накопления данных в приёмном буфере.
Данная настройка  актуальна при работе с
бинарными данными, когда нет явных приз-
наков разделения пакетов
</source>
        <translation>RX packet gap

Long messages may arrive in pieces and
be shown split over several log lines.
To prevent that, set how long the line
must stay silent before the data
gathered so far is shown as a packet.
This matters for binary data, where
nothing marks where a packet ends.


</translation>
    </message>
    <message>
        <source>Фильрация сообщений лога

Здесь задаётся набор символов,по которым
фильруются  выводимые  сообщения в логе.
Если  окно   пустое,  то  выводятся  все
данные,  отправляемые  и  получаемые  по
COM-порту.
Данную  возможность  удобно использовать
для захвата нужных данных в т.ч. и в би-
нарном режиме.

</source>
        <translation>Log filter

Type the characters that a log line
must contain to be shown. When the
field is empty, all data sent and
received on the port is shown.

Handy for catching just the data you
need, in binary mode too.


</translation>
    </message>
    <message>
        <source>Отправка команд вручную

Команда будет  отправляться  по  нажатию
Enter или кнопки &quot;Отправить&quot;







</source>
        <translation>Send commands by hand

A command is sent when you press
Enter or the &quot;Send&quot; button.







</translation>
    </message>
    <message>
        <source>Отправка команд при выборе

Команда будет  отправляться  по  нажатию
соответствующей  кнопки  с  макросом или
при  выборе команды в списке прочитанных
из файла.





</source>
        <translation>Send commands on select

A command is sent when you press its
macro button or pick it in the list
read from a command file.






</translation>
    </message>
    <message>
        <source>Отправка команды после ответа

Содержимое консольной строки будет  отп-
равляться  сразу   же   после  получения
ответа ответа на предыдущую команду  или
после получения каких-либо данных.

При отправке команд из файла после ответа
на  предыдущую  команду  будет отправлена
следующая по списку команда.

</source>
        <translation>Send a command after the answer

The command line is sent again as soon
as the answer to the previous command,
or any other data, has been received.

When sending from a command file, the
next command of the file is sent after
the answer to the previous one.


</translation>
    </message>
    <message>
        <source>Периодическая отправка команд

Содержимое   консольной   строки   будет
отправляться с указанной периодичностью.







</source>
        <translation>Send commands periodically

The command line is sent again and
again at the period given.







</translation>
    </message>
    <message>
        <source>Отправка команд после соединения

Если выбрана данная опция,  то  отправка
команд  начнётся  сразу  после  создания
соединения. Алгоритм отправки зависит от
выбранного режима: возможна отправка как
одной команды  в ручном  режиме,  так  и
последовательности команд из файла, если
открыт файл с командами  и выбран  режим
&quot;После ответа&quot; или &quot;Период, мс&quot;

</source>
        <translation>Send commands on connect

With this option on, sending starts as
soon as the connection is made. What is
sent depends on the sending mode: one
command in manual mode, or the commands
of a command file, when a file is open
and &quot;After answer&quot; or &quot;Period, ms&quot;
is chosen.


</translation>
    </message>
    <message>
        <source>Консольная строка

Набор отправляемых данных формируется из
командной  и  дополнительной строки.
Ctrl+ENTER - отправка команды без удаления,
ENTER - отправка команды с удалением, 
ESC - удаление команды без отправки,
&quot;Стрелка вниз&quot; - показать ранее  отправ-
ленные команды.
Также содержимое строки меняется при на-
жатии  кнопки  соответствующего  макроса
во всех режимах, кроме &quot;При выборе&quot;</source>
        <translation>Command line

The data sent is the command line
followed by the packet tail.
Ctrl+Enter - send and keep the command
Enter - send and clear the command
Esc - clear the command without sending
Down arrow - show earlier commands

A macro button also puts its command
into the line, in every mode but
&quot;On select&quot;.</translation>
    </message>
    <message>
        <source>Хвост пакета

Содержимое добавляется ко всем командам,
отправляемым в порт.
$XX - добавить HEX-число в ASCII-режиме,
например: $0D$0A - добавлять \r\n.
В бинарном  режиме  можно записывать без
символа &quot;$&quot;,но между числами должен быть
пробел.
Также можно добавлять в  хвост сообщения
шаблон,  содержащий  контрольную  сумму,
например: &quot;*[XOR_8(1..n)]$0D$0A&quot;</source>
        <translation>Packet tail

Added to every command sent to the port.
$XX - a hex byte in ASCII mode,
e.g. $0D$0A appends \r\n.
In HEX mode the &quot;$&quot; may be left out,
but the bytes must be separated by
spaces.
The tail may also hold a checksum
template, for example:
&quot;*[XOR_8(1..n)]$0D$0A&quot;
</translation>
    </message>
    <message>
        <source>Циклическая отправка

Команды из файла отправляются  циклически,
т.е. после достижения конца файла отправка
команд начинается заново, начиная с первой
команды.





</source>
        <translation>Loop through the file

The commands of the file are sent in a
loop: after the last one, sending
starts again from the first.






</translation>
    </message>
    <message>
        <source>Настройки линии

Кнопка &quot;Линия…&quot; открывает окно настроек:
чётность,  управление  потоком,  выходы
DTR и RTS, длительность сигнала Break.
Они применяются при соединении, а при
открытом порту - сразу при изменении.
Лампы CTS, DSR, DCD, RI внизу слева
показывают входные линии модема: зелё-
ная - включена, белая - выключена, се-
рая - неизвестно. Настройки хранятся
в файле Serival.ini.</source>
        <translation>Line settings

The &quot;Line…&quot; button opens the settings:
parity, flow control, the DTR and RTS
outputs and the length of a break.
They are applied on connect and, while
the port is open, as soon as changed.
The CTS, DSR, DCD and RI indicators at
the bottom left show the modem&apos;s input
lines: green on, white off, gray
unknown. Settings are kept in
Serival.ini.</translation>
    </message>
</context>
<context>
    <name>run</name>
    <message>
        <source>это каталог, а не файл сценария</source>
        <translation>is a directory, not a script file</translation>
    </message>
    <message>
        <source>сценарий не читается: %1</source>
        <translation>cannot read the script: %1</translation>
    </message>
    <message>
        <source>отчёт JUnit не записан: %1</source>
        <translation>cannot write the JUnit report: %1</translation>
    </message>
    <message>
        <source>Подробнее: serival-run --help</source>
        <translation>Try &apos;serival-run --help&apos; for more information.</translation>
    </message>
    <message>
        <source>файл лога не создаётся: %1</source>
        <translation>cannot create the log file: %1</translation>
    </message>
    <message>
        <source>запись в файл лога прекращена: %1</source>
        <translation>stopped writing the log file: %1</translation>
    </message>
    <message>
        <source>строка %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>текст «%1»</source>
        <translation>text &quot;%1&quot;</translation>
    </message>
    <message>
        <source>байты %1</source>
        <translation>bytes %1</translation>
    </message>
    <message>
        <source>регулярное выражение не читается: %1 (позиция %2)</source>
        <translation>invalid regular expression: %1 (at offset %2)</translation>
    </message>
    <message>
        <source>порт %1 открыт: %2 бод, %3, управление потоком %4</source>
        <translation>port %1 open: %2 baud, %3, flow control %4</translation>
    </message>
    <message>
        <source>прервано (Ctrl+C)</source>
        <translation>interrupted (Ctrl+C)</translation>
    </message>
    <message>
        <source>  у порта нет этой линии: шаг пропущен</source>
        <translation>  the port has no such line: step skipped</translation>
    </message>
    <message>
        <source>  порт не передаёт break: шаг только выдерживает время</source>
        <translation>  the port cannot send a break: the step only waits for its length</translation>
    </message>
    <message>
        <source>  выполнено за %1 мс</source>
        <translation>  matched in %1 ms</translation>
    </message>
    <message>
        <source>не дождались за %1 мс: %2</source>
        <translation>timed out after %1 ms waiting for %2</translation>
    </message>
    <message>
        <source>ничего не принято</source>
        <translation>nothing received</translation>
    </message>
    <message>
        <source>последние принятые байты (%1):
текст: %2
HEX: %3</source>
        <translation>last bytes received (%1):
text: %2
HEX: %3</translation>
    </message>
    <message>
        <source>не разобрано байт: %1</source>
        <translation>bytes not yet matched: %1</translation>
    </message>
    <message>
        <source> (ещё %1 байт отброшено сверх предела %2)</source>
        <translation> (%1 more bytes dropped beyond the limit of %2)</translation>
    </message>
    <message>
        <source>порт пропал: устройство отключено или сервер закрыл соединение</source>
        <translation>port lost: the device was unplugged or the server closed the connection</translation>
    </message>
    <message>
        <source>порт пропал</source>
        <translation>port lost</translation>
    </message>
    <message>
        <source>--port: не указан порт</source>
        <translation>--port: no port given</translation>
    </message>
    <message>
        <source>--baud: ждётся скорость в бодах, а не «%1»</source>
        <translation>--baud: expected a baud rate, got &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--line: ждётся вид 8N1 (биты 5–8, чётность N/E/O/M/S, стоп-биты 1, 1.5, 2), а не «%1»</source>
        <translation>--line: expected a shape like 8N1 (data bits 5–8, parity N/E/O/M/S, stop bits 1, 1.5, 2), got &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--flow: ждётся none, rtscts или xonxoff, а не «%1»</source>
        <translation>--flow: expected none, rtscts or xonxoff, got &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--timeout: ждётся время в мс от 0 до суток, а не «%1»</source>
        <translation>--timeout: expected a time in ms from 0 to one day, got &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1: не указан файл</source>
        <translation>%1: no file given</translation>
    </message>
    <message>
        <source>неизвестный параметр «%1»</source>
        <translation>unknown option &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1: не указано значение</source>
        <translation>%1: no value given</translation>
    </message>
    <message>
        <source>лишний аргумент «%1»: сценарий уже указан</source>
        <translation>extra argument &quot;%1&quot;: the script is already given</translation>
    </message>
    <message>
        <source>не указан порт (--port ИМЯ)</source>
        <translation>no port given (--port NAME)</translation>
    </message>
    <message>
        <source>не указан файл сценария</source>
        <translation>no script file given</translation>
    </message>
    <message>
        <source>%1: «%2» — не байты HEX (две цифры на байт, между байтами один пробел)</source>
        <translation>%1: &quot;%2&quot; is not HEX bytes (two hex digits per byte, one space between bytes)</translation>
    </message>
    <message>
        <source>время ожидания «%1» больше суток</source>
        <translation>wait time &quot;%1&quot; is longer than a day</translation>
    </message>
    <message>
        <source>%1: не сказано, что ждать</source>
        <translation>%1: nothing to wait for</translation>
    </message>
    <message>
        <source>%1: ждётся on или off, а не «%2»</source>
        <translation>%1: expected on or off, got &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1: нечего отправлять</source>
        <translation>%1: nothing to send</translation>
    </message>
    <message>
        <source>wait: ждётся время в мс от 0 до суток, а не «%1»</source>
        <translation>wait: expected a time in ms from 0 to one day, got &quot;%1&quot;</translation>
    </message>
    <message>
        <source>break: ждётся длительность в мс от 1 до %1, а не «%2»</source>
        <translation>break: expected a length in ms from 1 to %1, got &quot;%2&quot;</translation>
    </message>
    <message>
        <source>сценарий длиннее %1 байт</source>
        <translation>the script is longer than %1 bytes</translation>
    </message>
    <message>
        <source>символ CR внутри строки: строки кончаются LF или CR LF</source>
        <translation>CR inside a line: lines end with LF or CR LF</translation>
    </message>
    <message>
        <source>строка не в кодировке UTF-8</source>
        <translation>the line is not valid UTF-8</translation>
    </message>
    <message>
        <source>не отправлено байт: %1 (команд не ушло совсем: %2)</source>
        <translation>bytes not sent: %1 (commands not sent at all: %2)</translation>
    </message>
    <message>
        <source>устройство не принимает данные дольше %1 мс</source>
        <translation>the device has not accepted data for more than %1 ms</translation>
    </message>
    <message>
        <source>устройство не принимает данные</source>
        <translation>the device is not accepting data</translation>
    </message>
    <message>
        <source>CSV не записан: %1</source>
        <translation>CSV not written: %1</translation>
    </message>
    <message>
        <source>отчёт JUnit не записать: %1</source>
        <translation>cannot write the JUnit report: %1</translation>
    </message>
    <message>
        <source>CSV не записать: %1</source>
        <translation>cannot write the CSV: %1</translation>
    </message>
    <message>
        <source>совпадение с %1</source>
        <translation>a match of %1</translation>
    </message>
    <message>
        <source>в тексте есть знаки, которых нет в кодировке %1</source>
        <translation>the text has characters that code page %1 cannot encode</translation>
    </message>
    <message>
        <source>прервано сигналом %1</source>
        <translation>interrupted by signal %1</translation>
    </message>
    <message>
        <source>устройство прислало %1</source>
        <translation>the device sent %1</translation>
    </message>
    <message>
        <source>открытие порта %1</source>
        <translation>opening port %1</translation>
    </message>
    <message>
        <source>завершение после последнего шага</source>
        <translation>ending after the last step</translation>
    </message>
    <message>
        <source>--encoding: ждётся cp1251 или utf-8, а не «%1»</source>
        <translation>--encoding: expected cp1251 or utf-8, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1: пустое регулярное выражение</source>
        <translation>%1: empty regular expression</translation>
    </message>
    <message>
        <source>flush: после шага ничего не пишется</source>
        <translation>flush: nothing may follow the step</translation>
    </message>
    <message>
        <source>неизвестный шаг «%1» (шаги: send, sendhex, tail, expect, expecthex, fail, flush, wait, dtr, rts, break)</source>
        <translation>unknown step &quot;%1&quot; (steps: send, sendhex, tail, expect, expecthex, fail, flush, wait, dtr, rts, break)</translation>
    </message>
    <message>
        <source>sendhex: хвост «%1» не годится для HEX: в нём только байты из двух цифр и шаблоны контрольных сумм, каждый после пробела</source>
        <translation>sendhex: the tail &quot;%1&quot; does not fit HEX: it may hold only two-digit bytes and checksum templates, each after a blank</translation>
    </message>
    <message>
        <source>send: в хвосте «%1» после $ нужны две цифры HEX</source>
        <translation>send: in the tail &quot;%1&quot; each $ needs two HEX digits after it</translation>
    </message>
    <message>
        <source>в сценарии нет ни одного шага</source>
        <translation>the script has no steps</translation>
    </message>
    <message>
        <source>Использование: serival-run [ПАРАМЕТРЫ] СЦЕНАРИЙ

Выполняет сценарий отправок и ожиданий через последовательный или сетевой
порт без окна: проверка устройства после сборки прошивки, в CI, на стенде.

  --port ИМЯ        порт (обязателен): /dev/ttyUSB0, /dev/serial/by-id/…,
                    USB0 (как в списке портов окна), tcp://УЗЕЛ:ПОРТ,
                    rfc2217://УЗЕЛ:ПОРТ
  --baud N          скорость, бод (115200)
  --line 8N1        биты данных 5–8, чётность N/E/O/M/S, стоп-биты 1, 1.5, 2
  --flow ВИД        none, rtscts или xonxoff (none)
  --timeout МС      сколько ждёт expect без своего времени и сколько
                    отправка ждёт устройство, которое не принимает (1000)
  --encoding ВИД    cp1251 или utf-8: кодировка текстов на линии (cp1251)
  --log ФАЙЛ        файл лога в формате окна, со временем, в кодировке
                    линии
  --junit ФАЙЛ      отчёт JUnit XML: по testcase на каждое ожидание
  --csv ФАЙЛ        числа принятых строк в CSV, как экспорт окна «График»
                    (последние 1000000 строк)
  -q                не печатать шаги и принятые пакеты
  --check           только прочитать и проверить сценарий, порт не открывать
  --help            показать эту справку и выйти
  --version         показать версию и выйти

Сценарий в UTF-8, по шагу в строке (СЦЕНАРИЙ - читается из стандартного
ввода); пустые строки и строки с # пропускаются:
  send ТЕКСТ            текст и хвост пакета (как в режиме ASCII)
  sendhex 02 03 41      байты и хвост пакета (как в режиме HEX)
  tail ХВОСТ            хвост следующих отправок, как в поле хвоста ($0D)
  expect ТЕКСТ [МС]     ждать текст в ещё не разобранных принятых байтах
  expect /РЕГВЫР/ [МС]  ждать совпадения с регулярным выражением
                        (/РЕГВЫР/i: без учёта регистра)
  expecthex 06 43 [МС]  ждать байты (время меньше 100 мс пишется как 050)
  fail ТЕКСТ|/РЕГВЫР/   дальше прогон проваливается, как только устройство
                        пришлёт это
  flush                 забыть принятое и ещё не разобранное
  wait МС, dtr on|off, rts on|off, break [МС]

Код выхода: 0 все ожидания выполнены; 1 ожидание не выполнено вовремя
или сработал fail; 2 порт не открылся или пропал, или устройство не приняло
отправку; 3 сценарий или параметры не годятся; 128+N прервано сигналом N
(130 Ctrl+C, 129 SIGHUP, 141 SIGPIPE, 143 SIGTERM).
</source>
        <translation>Usage: serival-run [OPTIONS] SCRIPT

Runs a script of sends and expectations over a serial or network port,
without a window: a device check after a firmware build, in CI, on a test rig.

  --port NAME       the port (required): /dev/ttyUSB0, /dev/serial/by-id/…,
                    USB0 (as in the window&apos;s port list), tcp://HOST:PORT,
                    rfc2217://HOST:PORT
  --baud N          baud rate (115200)
  --line 8N1        data bits 5–8, parity N/E/O/M/S, stop bits 1, 1.5, 2
  --flow KIND       none, rtscts or xonxoff (none)
  --timeout MS      how long an expect without its own time waits, and how
                    long a send waits for a device that takes nothing (1000)
  --encoding KIND   cp1251 or utf-8: the texts&apos; encoding on the line (cp1251)
  --log FILE        log file in the window&apos;s format, with times, in the
                    line&apos;s encoding
  --junit FILE      JUnit XML report: one testcase per expectation
  --csv FILE        the numbers of the received lines as CSV, as the Plot
                    window exports them (the newest 1000000 lines)
  -q                do not print the steps and the packets received
  --check           only read and check the script, open no port
  --help            show this help and exit
  --version         show the version and exit

The script is UTF-8, one step per line (SCRIPT - reads it from standard
input); blank lines and # lines are skipped:
  send TEXT             the text and the packet tail (as in ASCII mode)
  sendhex 02 03 41      the bytes and the packet tail (as in HEX mode)
  tail TAIL             the tail of the sends that follow, as typed ($0D)
  expect TEXT [MS]      wait for the text in the received bytes not yet matched
  expect /REGEX/ [MS]   wait for a match of the regular expression
                        (/REGEX/i: ignoring case)
  expecthex 06 43 [MS]  wait for the bytes (under 100 ms, write the time as 050)
  fail TEXT|/REGEX/     from here on the run fails as soon as the device
                        sends it
  flush                 drop what was received and not yet matched
  wait MS, dtr on|off, rts on|off, break [MS]

Exit status: 0 every expectation met; 1 an expectation not met in time
or a fail step hit; 2 the port did not open or was lost, or the device did
not take a send; 3 the script or an option is unusable; 128+N interrupted
by signal N (130 Ctrl+C, 129 SIGHUP, 141 SIGPIPE, 143 SIGTERM).
</translation>
    </message>
</context>
<context>
    <name>serial</name>
    <message>
        <source>1 стоп-бит</source>
        <translation>1 stop bit</translation>
    </message>
    <message>
        <source>1,5 стоп-бита</source>
        <translation>1.5 stop bits</translation>
    </message>
    <message>
        <source>2 стоп-бита</source>
        <translation>2 stop bits</translation>
    </message>
    <message>
        <source>скорость не задана</source>
        <translation>no baud rate given</translation>
    </message>
    <message>
        <source>скорость %1</source>
        <translation>%1 baud</translation>
    </message>
    <message>
        <source>биты данных не заданы</source>
        <translation>no data bits given</translation>
    </message>
    <message>
        <source>%1 бит данных</source>
        <translation>%1 data bits</translation>
    </message>
    <message>
        <source>Система не сообщила причину.</source>
        <translation>The system gave no reason.</translation>
    </message>
    <message>
        <source>Система сообщает: %1.</source>
        <translation>The system says: %1.</translation>
    </message>
    <message>
        <source>Имя сетевого порта пишется так: tcp://узел:порт или rfc2217://узел:порт (адрес IPv6 в квадратных скобках), порт от 1 до 65535.</source>
        <translation>A network port is written tcp://host:port or rfc2217://host:port (an IPv6 address in square brackets), with a port from 1 to 65535.</translation>
    </message>
    <message>
        <source>Такого узла в сети нет: проверьте имя сервера.</source>
        <translation>No such host: check the server name.</translation>
    </message>
    <message>
        <source>Сервер отказал в соединении: проверьте номер порта и запущен ли на сервере ser2net или другая программа, отдающая порт в сеть.</source>
        <translation>The server refused the connection: check the port number and that ser2net, or another program sharing the port, is running on the server.</translation>
    </message>
    <message>
        <source>Сервер не ответил вовремя: проверьте адрес и доступен ли сервер по сети.</source>
        <translation>The server did not answer in time: check the address and that the server can be reached.</translation>
    </message>
    <message>
        <source>Сервер закрыл соединение: возможно, порт уже занят другим клиентом.</source>
        <translation>The server closed the connection: the port may be in use by another client.</translation>
    </message>
    <message>
        <source>Сервер не управляет портом по RFC 2217: порт без настройки линии открывается как tcp://узел:порт.</source>
        <translation>The server does not support RFC 2217: a port without line settings opens as tcp://host:port.</translation>
    </message>
    <message>
        <source>Такого устройства нет: проверьте имя порта и подключён ли адаптер.</source>
        <translation>No such device: check the port name and that the adapter is plugged in.</translation>
    </message>
    <message>
        <source>Порт занят другой программой: закройте её и попробуйте снова.</source>
        <translation>The port is in use by another program: close it and try again.</translation>
    </message>
    <message>
        <source>Нет прав на доступ к порту: выполните sudo usermod -aG dialout $USER и войдите в систему заново.</source>
        <translation>No permission to use the port: run sudo usermod -aG dialout $USER and log in again.</translation>
    </message>
    <message>
        <source>Слишком длинное имя порта: путь к устройству не может быть длиннее 250 байт.</source>
        <translation>The port name is too long: the path to the device cannot be longer than 250 bytes.</translation>
    </message>
    <message>
        <source>Порт не принимает настройки линии: %1.</source>
        <translation>The port does not accept the line settings: %1.</translation>
    </message>
    <message>
        <source>Сервер принял соединение, но не ответил вовремя на настройку линии: проверьте порт на сервере.</source>
        <translation>The server accepted the connection but did not confirm the line settings in time: check the port on the server.</translation>
    </message>
    <message>
        <source>Сервер перестал принимать данные: больше 1 МБ ждало отправки, и соединение закрыто.</source>
        <translation>The server stopped accepting data: more than 1 MB was waiting to be sent, and the connection was closed.</translation>
    </message>
    <message>
        <source>Что-то не открывается порт.
%1</source>
        <translation>Cannot open the port.
%1</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Порт не принимает настройки линии: %1, чётность %2. Драйвер отказал в чётности: выберите другую в окне &quot;Линия…&quot;.</source>
        <translation>The port does not accept the line settings: %1, parity %2. The driver refused the parity: choose another in the &quot;Line…&quot; window.</translation>
    </message>
    <message>
        <source>Порт не принимает настройки линии: %1, управление потоком %2. Драйвер отказал в управлении потоком: выберите другое в окне &quot;Линия…&quot;.</source>
        <translation>The port does not accept the line settings: %1, flow control %2. The driver refused the flow control: choose another in the &quot;Line…&quot; window.</translation>
    </message>
</context>
<context>
    <name>store</name>
    <message>
        <source>не удалось записать копию файла во временную папку %1</source>
        <translation>could not write a copy of the file to the temporary directory %1</translation>
    </message>
</context>
</TS>
