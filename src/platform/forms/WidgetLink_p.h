// SPDX-License-Identifier: MIT
// Ties a widget to its control, so that the toolkit's events find their way
// back. Private to the form library.
#pragma once

class QObject;
class TControl;

void LinkWidget(const QObject* widget, TControl* control);
// Only the address is used: the widget may be gone already.
void UnlinkWidget(const QObject* widget);
// The control of the widget; null for a widget of no control, or of one being destroyed.
TControl* LinkedControl(const QObject* widget);
