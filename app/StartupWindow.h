#pragma once

class QWidget;

// The program's start-up window, created with everything its load brings up (connection, configuration,
// access log). When the first connection fails the process has ended before any window exists.
QWidget* createStartupWindow();
