// SPDX-License-Identifier: MIT
// Tells a screen reader what a control now shows, wherever the focus is: a
// notification object of the window, whose name is the text and which is
// shown anew for every announcement. It sits in a status bar of its own that
// draws nothing: Orca speaks a status bar's notification as its text alone
// ("12"), where it would put its role word before any other ("értesítés 12").
#pragma once

#include <QString>
#include <functional>

class QAccessibleInterface;
class QObject;
class QWidget;

// An announcer of the window, owned by it, for a control: `shown` says what
// the control shows. That is said when the window first becomes active,
// after the window's name and its focused control, unless the control is the
// focused one, which a screen reader reads itself.
QObject* NewAnnouncer(QWidget* window, const QWidget* control, std::function<QString()> shown);
// Says the text once the event being handled is done; a later text within
// the same event takes its place, so one press is heard once.
void Announce(QObject* announcer, const QString& text);
// Says again what each announcer's control shows, once the window is the
// active one (as after a box over it closes, and the focus is back).
void AnnounceShownWhenActive(QWidget* window);

// The screen reader's view of an announcer or of its status bar; null for
// any other object.
QAccessibleInterface* AnnouncementAccessible(QObject* object);
// The window as a screen reader sees it: its widgets, then its announcers' bar.
QAccessibleInterface* NewWindowAccessible(QWidget* window);
