// SPDX-License-Identifier: MIT
// Tells a screen reader what a control now shows, wherever the focus is: a
// notification object of the window, whose name is the text and which is
// shown anew for every announcement. Orca speaks it as "értesítés TEXT".
#pragma once

#include <QString>
#include <vector>

class QAccessibleInterface;
class QObject;
class QWidget;

// An announcer of the window, owned by it.
QObject* NewAnnouncer(QWidget* window);
void Announce(QObject* announcer, const QString& text);

bool IsAnnouncer(const QObject* object);
std::vector<QObject*> AnnouncersOf(const QWidget* window);
QAccessibleInterface* NewAnnouncerAccessible(QObject* announcer);
// The window as a screen reader sees it: its widgets, then its announcers.
QAccessibleInterface* NewWindowAccessible(QWidget* window);
