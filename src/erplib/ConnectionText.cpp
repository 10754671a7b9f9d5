/*
 * Turns a ready-made connection text, or separate server, database and user settings, into what is
 * needed to connect: an SQLite file or an ODBC text, with the engine and provider name. A
 * connection text that isn't blank wins over the separate settings; it is split into upper-case
 * keys, and those decide the route. Values placed in a newly built text are quoted in braces where
 * needed, the same quoting the parser undoes. Adding the SQLite module is a separate step on a
 * finished ODBC text. Nothing here opens a connection or keeps state between calls.
 */
#include "ConnectionText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace
{

QString oracleOdbcText(const QString& dataSource, const QString& user, const QString& password)
{
    // One arg call with all three values fills the places in a single pass, so a password that
    // itself contains "%1" is left as it is. Chained calls would substitute into it.
    return QStringLiteral("DRIVER={Oracle};DBQ=%1;UID=%2;PWD=%3;")
        .arg(odbcValueText(dataSource), odbcValueText(user), odbcValueText(password));
}

QString sqlServerOdbcText(const QString& driver, const QString& server, const QString& database, const QString& user,
                          const QString& password)
{
    return QStringLiteral("DRIVER={%1};SERVER=%2;DATABASE=%3;UID=%4;PWD=%5;")
        .arg(driver, odbcValueText(server), odbcValueText(database), odbcValueText(user), odbcValueText(password));
}

// Our SQLite module beside the program, for SQLite behind ODBC; "" when it is not there.
QString sqliteModulePath()
{
    // applicationDirPath needs the application object, so without one the module counts as absent.
    if (!QCoreApplication::instance()) return QString();
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tornavel_sqlite.so"));
    return QFileInfo::exists(path) ? path : QString();
}

} // namespace

// Braces keep separators inside a value from ending it, and a closing brace within is doubled:
// a;b}c becomes {a;b}}c}. Outer spaces also force braces, since parseConnectionText trims unquoted
// values. An empty value comes back unquoted.
QString odbcValueText(const QString& value)
{
    if (value.contains(u';') || value.contains(u'{') || value.contains(u'}') || value.contains(u'=') ||
        value != value.trimmed()) {
        QString inner = value;
        return QLatin1Char('{') + inner.replace(QLatin1Char('}'), QLatin1String("}}")) + QLatin1Char('}');
    }
    return value;
}

// Walks the text one key=value item at a time, stopping when no "=" is left. "Server=a;
// PWD={x;y}}z}" gives SERVER as a and PWD as x;y}z. A repeated key keeps its last value.
QHash<QString, QString> parseConnectionText(const QString& text)
{
    QHash<QString, QString> items;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        const int eq = int(text.indexOf(u'=', i));
        if (eq < 0) break;
        const QString key = text.mid(i, eq - i).trimmed().toUpper();
        int j = eq + 1;
        // Skipping blanks first lets "PWD= {x}" still be recognised as a braced value.
        while (j < n && text[j] == u' ')
            ++j;
        QString value;
        if (j < n && text[j] == u'{') {
            int k = j + 1;
            while (k < n) {
                if (text[k] == u'}') {
                    if (k + 1 < n && text[k + 1] == u'}') {
                        value += u'}';
                        k += 2;
                        continue;
                    }
                    break;
                }
                value += text[k++];
            }
            // Text between the closing brace and the next semicolon is dropped. With no closing
            // brace, the value has taken the rest of the text and the loop ends.
            j = k + 1;
            const int semi = int(text.indexOf(u';', j));
            i = semi < 0 ? n : semi + 1;
        } else {
            const int semi = int(text.indexOf(u';', j));
            value = text.mid(j, (semi < 0 ? n : semi) - j).trimmed();
            i = semi < 0 ? n : semi + 1;
        }
        if (!key.isEmpty()) items.insert(key, value);
    }
    return items;
}

// Keys are tried in the order given and must be upper case to match the parsed ones. A key that is
// present but empty still wins, so later alternatives are not consulted.
QString firstConnectionValue(const QHash<QString, QString>& items, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        const auto it = items.constFind(QLatin1String(key));
        if (it != items.constEnd()) return it.value();
    }
    return QString();
}

ConnectionTarget connectionTarget(const QString& connectionText, const QString& servidor, const QString& baseDeDatos,
                                  const QString& usuario, const QString& password, const QString& proveedor,
                                  const QString& sqlServerDriver)
{
    ConnectionTarget target;
    const QString text = connectionText.trimmed();
    if (!text.isEmpty()) {
        const QHash<QString, QString> items = parseConnectionText(text);
        const QString provider = items.value(QStringLiteral("PROVIDER"));
        const QString driver = items.value(QStringLiteral("DRIVER"));
        // Tested before the provider: a text with a driver or DSN is already ODBC and passes
        // through trimmed but otherwise unchanged. A DSN alone doesn't reveal the engine, so the
        // default stays.
        if (!driver.isEmpty() || items.contains(QStringLiteral("DSN"))) {
            target.odbcText = text;
            if (driver.contains(QLatin1String("sqlite"), Qt::CaseInsensitive))
                target.engine = Engine::SQLite;
            else if (driver.contains(QLatin1String("oracle"), Qt::CaseInsensitive))
                target.engine = Engine::Oracle;
            target.provider = QStringLiteral("MSDASQL");
        } else if (provider.contains(QLatin1String("sqlite"), Qt::CaseInsensitive)) {
            target.sqliteFile = firstConnectionValue(items, {"DATA SOURCE", "DATABASE"});
            target.provider = QStringLiteral("SQLite");
        } else if (provider.contains(QLatin1String("oracle"), Qt::CaseInsensitive) ||
                   provider.contains(QLatin1String("msdaora"), Qt::CaseInsensitive)) {
            target.engine = Engine::Oracle;
            target.provider = provider;
            target.odbcText = oracleOdbcText(firstConnectionValue(items, {"DATA SOURCE"}),
                                             firstConnectionValue(items, {"USER ID", "UID"}),
                                             firstConnectionValue(items, {"PASSWORD", "PWD"}));
        } else {
            // SQL Server's OLE DB texts, through the SQL Server ODBC driver.
            target.provider = provider.isEmpty() ? QStringLiteral("SQLOLEDB") : provider;
            target.odbcText = sqlServerOdbcText(sqlServerDriver, firstConnectionValue(items, {"DATA SOURCE", "SERVER"}),
                                                firstConnectionValue(items, {"INITIAL CATALOG", "DATABASE"}),
                                                firstConnectionValue(items, {"USER ID", "UID"}),
                                                firstConnectionValue(items, {"PASSWORD", "PWD"}));
        }
    } else if (servidor.trimmed().compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0) {
        // Tested before proveedor, so a server called "sqlite" in any case means a file even if
        // the provider names Oracle.
        target.sqliteFile = baseDeDatos.trimmed();
        target.provider = QStringLiteral("SQLite");
    } else if (proveedor.contains(QLatin1String("oracle"), Qt::CaseInsensitive)) {
        target.engine = Engine::Oracle;
        target.provider = proveedor;
        // The database setting serves as the Oracle data source; servidor plays no part here.
        target.odbcText = oracleOdbcText(baseDeDatos.trimmed(), usuario, password);
    } else {
        if (sqlServerDriver.contains(QLatin1String("sqlite"), Qt::CaseInsensitive)) target.engine = Engine::SQLite;
        target.provider = QStringLiteral("SQLOLEDB");
        target.odbcText =
            sqlServerOdbcText(sqlServerDriver, servidor.trimmed(), baseDeDatos.trimmed(), usuario, password);
    }
    return target;
}

QString withSqliteModule(const QString& odbcText)
{
    // Parsed keys are upper case, so a LoadExt item in any spelling counts and the caller's choice
    // of module is kept.
    if (parseConnectionText(odbcText).contains(QStringLiteral("LOADEXT"))) return odbcText;
    const QString module = sqliteModulePath();
    if (module.isEmpty()) return odbcText;
    QString text = odbcText;
    // Without this separator, LoadExt would run into the value of the last item.
    if (!text.trimmed().endsWith(u';')) text += u';';
    return text + QStringLiteral("LoadExt=") + odbcValueText(module) + u';';
}
