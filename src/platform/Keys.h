#pragma once

class QKeyEvent;

namespace workstation
{

// A key press as a KeyDown event reports it: the key code (function keys, Enter, Escape and the editing keys
// by their classic codes, F5 is 116 and Enter 13; letters and digits by their character code) and the shift
// state (1 Shift, 2 Ctrl, 4 Alt).
struct KeyDown {
    int KeyCode;
    int Shift;
};
KeyDown keyDown(const QKeyEvent& event);

} // namespace workstation
