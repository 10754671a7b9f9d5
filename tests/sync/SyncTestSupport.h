#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "sync/ConsoleState.h"

// Drive C: in a temporary folder, with the exchange folder "C:\CARAVEX\" in it, and a console state on it.
class ExchangeFolder
{
public:
    explicit ExchangeFolder(bool create = true)
        : m_saved(qgetenv("TORNAVEL_DRIVE_C")), m_wasSet(qEnvironmentVariableIsSet("TORNAVEL_DRIVE_C"))
    {
        qputenv("TORNAVEL_DRIVE_C", root().toLocal8Bit());
        QDir().mkpath(root());
        if (create) QDir().mkpath(path());
        state.mCarpeta = QStringLiteral("C:\\CARAVEX\\");
        state.mEmpresa = QStringLiteral("112010001");
        state.mUsuario = QStringLiteral("admin");
        state.mPassword = QStringLiteral("kw8053");
        state.mServidor = QStringLiteral("http://caravex.local/ws");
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
