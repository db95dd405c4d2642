// SPDX-License-Identifier: MIT
// The widget tests' heaviest headers, compiled once for all of their sources.
#pragma once

#define QTEST_QPA_MOUSE_HANDLING  // clicks and moves go through the window, as a user's do

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include <gtest/gtest.h>
