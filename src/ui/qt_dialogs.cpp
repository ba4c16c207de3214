// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

// Answers each request with a Qt modal window that holds the caller until it closes, so program
// state may have changed by the time a call returns.
void QtDialogs::ShowMessageBox(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
                  parent);
  box.exec();
}

QString QtDialogs::GetOpenFileName(QWidget* parent) {
  // This class is no QObject and has no tr() of its own, so the caption names its translation
  // context, TForm1, by hand.
  return QFileDialog::getOpenFileName(parent,
                                      QCoreApplication::translate("TForm1", "Открыть файл команд"));
}

QString QtDialogs::GetSaveFileName(QWidget* parent, const QString& title,
                                   const QString& suggested, const QString& filter) {
  return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

int QtDialogs::ShowModal(QDialog& dialog) { return dialog.exec(); }
