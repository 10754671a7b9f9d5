#pragma once

#include <QString>

#include <gtest/gtest.h>

#include "platform/Dialogs.h"

// What the scripted boxes recorded since the last check; each check clears the record.

// Exactly one box: its text, its style (buttons and icon) and its title.
inline void expectOneBox(ScriptedDialogs& boxes, const QString& text, int style, const QString& title)
{
    ASSERT_EQ(boxes.boxes().size(), 1) << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(boxes.boxes()[0].prompt, text);
    EXPECT_EQ(boxes.boxes()[0].buttons, style);
    EXPECT_EQ(boxes.boxes()[0].title, title);
    boxes.clear();
}

inline void expectNoBox(ScriptedDialogs& boxes)
{
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
    boxes.clear();
}
