// SPDX-License-Identifier: MIT
// What a user does to the display's text besides the keypad, through real
// key events and the real clipboard; shared by the widget tests, the key
// storm and the fuzzer.
#pragma once

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QWidget>
#include <string>

// The whole text set the way a screen reader or another assistive tool
// sets it, through the widget's accessibility interface.
inline void SetAsAssistiveTechnology(QWidget* edit, const std::string& text)
{
    QAccessible::queryAccessibleInterface(edit)->setText(QAccessible::Value, QString::fromStdString(text));
}

// Selects all of the display and pastes what the clipboard holds over it.
inline void PasteOverAll(QWidget* edit)
{
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

inline void PasteOverAll(QWidget* edit, const std::string& text)
{
    QApplication::clipboard()->setText(QString::fromStdString(text));
    PasteOverAll(edit);
}

// Text dragged from another program and dropped at a point of the display.
inline void DropOn(QWidget* edit, const std::string& text, QPoint at)
{
    QMimeData data;
    data.setText(QString::fromStdString(text));
    // The drop goes where the drag entered.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &drop);
}

inline void DeleteAll(QWidget* edit)
{
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
}

inline void CutAll(QWidget* edit)
{
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
}

// One character (UTF-8) typed at the cursor: ASCII through the key Qt gives
// it, so a digit arrives as a digit key; others as text of no key.
inline void TypeCharacter(QWidget* edit, const std::string& character)
{
    if (character.size() == 1)
        QTest::keyClick(edit, character[0]);
    else
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString::fromStdString(character), Qt::NoModifier);
}
