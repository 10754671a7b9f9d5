#pragma once

#include <functional>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/PinnedClock.h"
#include "common/TestSupport.h"
#include "core/Startup.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "sync/BatchRunner.h"
#include "sync/ConsoleState.h"

// Drive C: in a temporary folder, with the exchange folder "C:\CARAVEX\" in it, and a console state on it
// with the installation's platform account.
class ExchangeFolder
{
public:
    explicit ExchangeFolder(bool create = true)
        : m_saved(qgetenv("TORNAVEL_DRIVE_C")), m_wasSet(qEnvironmentVariableIsSet("TORNAVEL_DRIVE_C"))
    {
        qputenv("TORNAVEL_DRIVE_C", root().toLocal8Bit());
        QDir().mkpath(root());
        if (create) QDir().mkpath(path());
        state.mCarpeta = console::exchangeFolder();
        state.mEmpresa = console::accountCompany();
        state.mUsuario = console::accountUser();
        state.mPassword = console::accountPassword();
        state.mServidor = console::accountServer();
    }
    ~ExchangeFolder()
    {
        if (m_wasSet)
            qputenv("TORNAVEL_DRIVE_C", m_saved);
        else
            qunsetenv("TORNAVEL_DRIVE_C");
    }

    QString root() const { return m_dir.filePath(QStringLiteral("C")); }
    // The exchange folder on this machine.
    QString path() const { return root() + QStringLiteral("/CARAVEX"); }
    QString file(const QString& name) const { return path() + u'/' + name; }
    // The names in the exchange folder, sorted.
    QStringList names() const
    {
        return QDir(path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

    ConsoleState state;

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
    bool m_wasSet;
};

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return f.readAll();
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// A short polling period for the batch runner while it lives.
class FastPolling
{
public:
    FastPolling() { setPollIntervalForTests(5); }
    ~FastPolling() { setPollIntervalForTests(0); }
    FastPolling(const FastPolling&) = delete;
    FastPolling& operator=(const FastPolling&) = delete;
};

// Without TORNAVEL_PLATFORM_DIR while it lives: the platform client keeps its platform in the folder
// "plataforma" beside the jar.
class PlatformBesideClient
{
public:
    PlatformBesideClient()
        : m_saved(qgetenv("TORNAVEL_PLATFORM_DIR")), m_wasSet(qEnvironmentVariableIsSet("TORNAVEL_PLATFORM_DIR"))
    {
        qunsetenv("TORNAVEL_PLATFORM_DIR");
    }
    ~PlatformBesideClient()
    {
        if (m_wasSet) qputenv("TORNAVEL_PLATFORM_DIR", m_saved);
    }
    PlatformBesideClient(const PlatformBesideClient&) = delete;
    PlatformBesideClient& operator=(const PlatformBesideClient&) = delete;

private:
    QByteArray m_saved;
    bool m_wasSet;
};

// The platform client in the exchange folder (an older copy replaced), with the folder "plataforma" beside it.
inline void putClient(const ExchangeFolder& exchange)
{
    ASSERT_TRUE(QFile::exists(binPath("CaravexWS3.jar"))) << "CaravexWS3.jar is not built";
    QFile::remove(exchange.file("CaravexWS3.jar"));
    ASSERT_TRUE(QFile::copy(binPath("CaravexWS3.jar"), exchange.file("CaravexWS3.jar")));
    QDir().mkpath(exchange.file("plataforma"));
}

// One console test's world: scripted boxes, a database (the demo, or the schema with the test's own rows),
// drive C: with the exchange folder, the program folder, and a short polling period.
struct ConsoleFixture {
    explicit ConsoleFixture(bool withFolder = true, bool withDemoData = true, const QStringList& sql = {})
        : database(withDemoData, sql), exchange(withFolder)
    {
        setApplicationPath(programFolder.path());
    }
    ~ConsoleFixture() { setApplicationPath(QString()); }

    ScriptedDialogs dialogs;
    FastPolling polling;
    TestDatabase database;
    QTemporaryDir programFolder;
    ExchangeFolder exchange;
};

// Scripted boxes that also let the test act while a box is up, as the operator would.
class ActingDialogs : public ScriptedDialogs
{
public:
    std::function<void(const QString& prompt)> onBox;
    int msgBox(const QString& prompt, int buttons, const QString& title) override
    {
        if (onBox) onBox(prompt);
        return ScriptedDialogs::msgBox(prompt, buttons, title);
    }
};
