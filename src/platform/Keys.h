#pragma once

#include <QtCore/qnamespace.h>

class QKeyEvent;

namespace workstation
{

// A key press as a KeyDown event reports it: the key code (function keys, Enter, Escape, the editing keys and
// Shift, Ctrl, Alt by their classic codes, F5 is 116 and Enter 13; letters and digits by their character
// code, the numeric pad's digits 96 to 105) and the shift state (1 Shift, 2 Ctrl, 4 Alt).
struct KeyDown {
    int KeyCode;
    int Shift;
};
KeyDown keyDown(const QKeyEvent& event);
// The shift state of keyboard modifiers: 1 Shift, 2 Ctrl, 4 Alt.
int shiftState(Qt::KeyboardModifiers modifiers);

} // namespace workstation

class QLineEdit;

namespace workstation
{

// The character code of a KeyPress event: printable characters, Enter 13, Esc 27, Backspace 8 and the
// control characters of Ctrl+letter; 0 for keys that type nothing (function keys, arrows, Tab, Delete).
int keyAscii(const QKeyEvent& event);

// Types the character `KeyAscii` into a text box as if its key had been pressed (8 deletes backwards;
// Enter and Esc type nothing).
void typeCharacter(QLineEdit& edit, int KeyAscii);

} // namespace workstation
