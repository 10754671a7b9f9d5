#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include "common/TestSupport.h"

// The bytes of a file ("" when it cannot be read, with a test failure).
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    return file.readAll();
}

// An expected file under tests/report/expected, written by hand (Windows-1252, CR LF).
inline QByteArray expectedBytes(const QString& name)
{
    return fileBytes(sourcePath(QStringLiteral("tests/report/expected/") + name));
}
