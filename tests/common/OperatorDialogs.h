#pragma once

#include <QString>

#include <functional>

#include "platform/Dialogs.h"

// Scripted boxes that let the operator act before answering: `onBox` runs as each message box comes up (while a real
// box would let the windows behind it paint).
struct OperatorDialogs : ScriptedDialogs {
    std::function<void()> onBox;
    int msgBox(const QString& prompt, int buttons, const QString& title) override
    {
        if (onBox) onBox();
        return ScriptedDialogs::msgBox(prompt, buttons, title);
    }
};
