// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command sender: what goes to the port, and when. It owns the sending
// mode's state (the loaded command file and its cursor, the period timer
// TimerPeriod and the time of the last periodic send), the history of sent
// commands ("OldCmd") and the re-entry guard of the sending routine, and
// carries out the decisions of the sending modes (compose/send_scheduler.h)
// through the link. The values it needs from the controls (mode, period,
// flags, command line, tail, data mode) are pushed in when they change; what
// the user is to be told comes out as signals. It knows nothing of the
// window that shows it.
#include <QObject>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compose/packet_builder.h"
#include "compose/qt_command_file_read.h"
#include "compose/send_scheduler.h"
#include "core/clock.h"
#include "core/data_mode.h"
#include "store/history.h"

class QTimer;

namespace serial {
class Link;
struct ClosedPacket;
struct SendStall;
}  // namespace serial

namespace compose {

class CommandSender final : public QObject {
  Q_OBJECT

 public:
  // Timers and the link's events are taken on the thread of `link`.
  CommandSender(serial::Link& link, Clock& clock, QObject* parent = nullptr);
  CommandSender(const CommandSender&) = delete;
  CommandSender& operator=(const CommandSender&) = delete;

  // --- the controls' values ---
  // Choosing the periodic mode with the cyclic flag set keeps the period
  // timer running.
  void SetMode(SendMode mode);
  SendMode Mode() const { return mode_; }
  // The period field's text (code page 1251); a new period is looked at by
  // the next tick at once, not after the wait planned for the old one.
  void SetPeriodText(std::string_view text);
  // "Циклическая отправка из файла".
  void SetCyclic(bool on);
  // "Отправлять при подключении": the hook after a connection sends.
  void SetSendOnConnect(bool on);
  // The command line's text and the tail's, in code page 1251.
  void SetCommand(std::string command);
  void SetTail(std::string tail);
  // The data mode packets are built in and answers are read in.
  void SetDataMode(DataMode mode);
  // The window is closing: an answer is answered no more (the device's last
  // packet is closed as the port closes).
  void SetClosing(bool closing) { closing_ = closing; }
  bool Closing() const { return closing_; }

  // --- sending ---
  // The one path by which a command reaches the port; `text` is the command
  // without the tail, in code page 1251. While an earlier packet drains the
  // command waits in the link's queue. The command enters the history and
  // is told (commandSent) once its bytes have gone. False when it was not
  // sent: the queue full (queueFull) or the device gone (noticeChanged). A
  // closed port (portClosed) or an empty command sends nothing, and a call
  // while another one runs does nothing; both count as taken.
  bool SendPortData(const std::string& text);
  // A command (code page 1251) joined with the tail in the data mode: the
  // bytes for the port and the text for the log.
  Packet BuildCommandPacket(std::string_view command) const;
  // "Команда из файла": the next command-file line, or the period timer.
  void StartSendCommands();
  // After an answer of the device was logged with no byte waiting.
  void AfterAnswerStep();
  // The sending hook after a connection: the next command-file line while a
  // file is loaded, else the command line once.
  void CheckSendDataAftConnect();
  // The port was connected by the user, or reopened and settled: runs the
  // hook when "Отправлять при подключении" is on.
  void Connected();
  // How often the hook after a connection has run.
  int AfterConnectRuns() const { return afterConnectRuns_; }
  // Follows the link's closed packets with the after-answer step. Connected
  // after whatever records them, so an answer's line is in the log before
  // the next command goes out.
  void ListenForAnswers();

  // --- the command file ---
  // Reads the file at `path`: on success its lines are the loaded file and
  // the next line to send is the first; on failure nothing changes.
  CommandFileRead LoadFile(const QString& path);
  // No file is loaded any more: the command line is sent in its place.
  void UnloadFile();
  bool FileLoaded() const { return fileLoaded_; }
  // The loaded lines, as the file holds their bytes.
  const std::vector<std::string>& FileLines() const { return lines_; }
  // The index of the next command-file line to send, from 0.
  std::uint32_t NextLine() const { return next_; }

  // --- the period timer ---
  // Choosing "Период, мс:": the first tick comes at once and finds out
  // itself when the next is due.
  void StartPeriod();
  // Starts the period timer if it stands while the cyclic flag and the
  // periodic mode are on (the housekeeping tick asks too).
  void KeepCyclicPeriodTimer();
  // The event of TimerPeriod: waits out the millisecond before a send that
  // falls due in the next one, then ticks.
  void TimerPeriodTimer();
  // One tick of the period timer; sets the timer's next interval itself.
  void PeriodTick();
  QTimer* TimerPeriod() const { return timerPeriod_; }
  // Steady-clock ms of the last periodic send; unset until the first one, so
  // the first periodic tick sends at once.
  std::optional<std::int64_t> LastPeriodTime() const { return lastPeriodTime_; }

  // --- the history and what holds the sends back ---
  store::History& OldCmd() { return oldCmd_; }
  const store::History& OldCmd() const { return oldCmd_; }
  // The bytes a device that takes nothing has not taken yet; none while it
  // reads.
  std::optional<std::size_t> StalledBytes() const { return stalledBytes_; }
  // The commands refused since the port opened or closed (the device gone).
  int RefusedSends() const { return refusedSends_; }
  // The port opened or closed: the count of refused commands starts again.
  void ForgetRefusedSends();

 signals:
  // A command's bytes have gone: the log text of what went.
  void commandSent(const std::string& logText);
  // A command found the port closed.
  void portClosed();
  // A command found the link's send queue full.
  void queueFull();
  // "Все команды отправлены": the command file has been sent to its end.
  void allSent();
  // StalledBytes or RefusedSends changed.
  void noticeChanged();

 private:
  FileCursor Cursor() const;
  // Carries out a decision of the sending modes: stores the new state, then
  // sends, tells the end of the file, starts or stops the period timer.
  void ActOn(const SendDecision& decision);
  void SendFileLine(std::uint32_t index);
  void PacketClosed(const serial::ClosedPacket& packet);
  void SendsDrained();
  void StallChanged(const serial::SendStall& stall);

  serial::Link& link_;
  Clock& clock_;
  QTimer* timerPeriod_;

  SendMode mode_ = SendMode::Manual;
  std::optional<std::int64_t> period_;
  bool cyclic_ = false;
  bool sendOnConnect_ = false;
  std::string command_;
  std::string tail_;
  DataMode dataMode_ = DataMode::Ascii;
  bool closing_ = false;

  bool fileLoaded_ = false;
  std::vector<std::string> lines_;
  std::uint32_t next_ = 0;
  std::optional<std::int64_t> lastPeriodTime_;

  store::History oldCmd_;
  bool busy_ = false;  // the sending routine runs
  int afterConnectRuns_ = 0;
  std::optional<std::size_t> stalledBytes_;
  int refusedSends_ = 0;
};

}  // namespace compose
