#pragma once

#include <QFile>
#include <QLabel>
#include <QMap>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "SyncTestSupport.h"
#include "erplib/ConexionDatos.h"
#include "platform/AnsiFile.h"
#include "platform/Vb.h"
#include "sync/DailyLog.h"
#include "sync/FrmTornavel.h"
#include "sync/OrderImport.h"

// An order header line as the client downloads it: the fields, each ended by a TAB, then the client's
// last field, which is never read.
inline QString orderLine(const QStringList& fields)
{
    return fields.join(u'\t') + QStringLiteral("\t3.2");
}

// A console started on a fresh demo database, with drive C: of its own; the platform client and its
// simulated platform are put in the exchange folder on request.
class ReceptionFixture : public ::testing::Test, protected ConsoleFixture
{
protected:
    void SetUp() override
    {
        console.Form_Load();
        ASSERT_EQ(console.LblProceso->text(), "Listo.");
    }

    ConsoleState& state() { return console.state(); }

    // The client in the exchange folder, its platform holding `orders` and `items` (lines without their
    // ends) as not yet transmitted.
    void platformHolds(const QStringList& orders, const QStringList& items)
    {
        ASSERT_NO_FATAL_FAILURE(putClient(exchange));
        const QString platform = exchange.file("plataforma");
        writeAnsiLines(platform + "/PEDIDOS.txt", orders);
        writeAnsiLines(platform + "/PEDIDOSITEMS.txt", items);
        QFile::remove(platform + "/transmitidos.lst");
    }
    // The order files as the client would have left them in the exchange folder.
    void downloaded(const QStringList& orders, const QStringList& items)
    {
        writeAnsiLines(exchange.file("PEDIDOS.txt"), orders);
        writeAnsiLines(exchange.file("PEDIDOSITEMS.txt"), items);
    }

    // One line of each order file through the import, as the reception hands it over.
    void header(const QStringList& fields) { ProcesaRegistro(state(), orderLine(fields), true); }
    void item(const QStringList& fields) { ProcesaRegistro(state(), fields.join(u'\t') + QStringLiteral("\t"), false); }

    // The first row of a query, column by column (upper-case names; Null as "<null>").
    QMap<QString, QString> row(const QString& sql)
    {
        QMap<QString, QString> values;
        Recordset rs;
        ConexionDatos().AbrirRecordset(sql, rs);
        if (rs.EOF()) return values;
        for (int i = 0; i < rs.FieldCount(); ++i) {
            Field field = rs.Fields(i);
            values[field.Name().toUpper()] = field.IsNull() ? QStringLiteral("<null>") : vb::CStr(field.Value());
        }
        return values;
    }
    QString value(const QString& sql)
    {
        const auto r = row(sql);
        return r.isEmpty() ? QStringLiteral("<no row>") : r.first();
    }

    // Today's log.
    QStringList log() const
    {
        const QString path = exchangeFilePath(exchange.state, dailyLogName(QDate::currentDate()));
        return QFile::exists(path) ? readAnsiLines(path) : QStringList();
    }

    PlatformBesideClient platformBeside;
    FrmTornavel console;
};

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
