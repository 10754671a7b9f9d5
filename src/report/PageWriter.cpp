/*
 * Writes a page as a chain of steps, each run under one error handler whose answer decides whether
 * the chain goes on. Opening, reading rows, printing and closing all pass through step, which
 * keeps m_active; once that is false, the remaining calls have no effect. Two function-local
 * statics are shared by all writers: the action run before an error report and the openings
 * counted per path.
 */
#include "PageWriter.h"

#include <QHash>

#include <utility>

#include "erplib/ConexionDatos.h"
#include "erplib/InfoEquipo.h"
#include "erplib/Recordset.h"
#include "erplib/UtilCadenas.h"

QString reportFolder()
{
    return UtilCadenas().NormalizarRuta(InfoEquipo().CarpetaTemporal());
}

namespace
{

std::function<void()>& beforeReports()
{
    static std::function<void()> before;
    return before;
}

} // namespace

OnError pageErrors()
{
    return OnError([](const VbError& error) {
        // Called through a copy, so replacing the action while it runs does not destroy the
        // function being executed.
        if (const std::function<void()> before = beforeReports()) before();
        return UtilCadenas().InformarError(error, QVariant(), QStringLiteral("Generar"));
    });
}

// Holds the earlier action until the destructor puts it back, so nested objects must end in
// reverse order of creation.
BeforePageReports::BeforePageReports(std::function<void()> before)
    : m_earlier(std::exchange(beforeReports(), std::move(before)))
{
}

BeforePageReports::~BeforePageReports()
{
    beforeReports() = std::move(m_earlier);
}

namespace
{

QHash<QString, quint64>& openings()
{
    static QHash<QString, quint64> counts;
    return counts;
}

} // namespace

quint64 pageFileOpenings(const QString& path)
{
    return openings().value(path);
}

PageWriter::PageWriter(const QString& path, OnError handler) : m_handler(std::move(handler))
{
    step([&] {
        // The count goes up only after Open returns, so a failed opening leaves it unchanged.
        m_file.Open(path, AnsiFile::Output);
        ++openings()[path];
    });
}

bool PageWriter::step(const std::function<void()>& statement)
{
    if (!m_active) return false;
    // The two flags part when a failure is ignored: m_active stays true, done stays false. A retry
    // runs the statement again from its start, so it must bear repeating.
    bool done = false;
    m_active = m_handler([&] {
        statement();
        done = true;
    });
    return done;
}

bool PageWriter::line(const QString& text)
{
    return step([&] { m_file.PrintLine(text); });
}

bool PageWriter::line(const std::function<QString()>& build)
{
    return step([&] { m_file.PrintLine(build()); });
}

bool PageWriter::open(Recordset& rs, const QString& sql)
{
    return step([&] { ConexionDatos().AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true); });
}

bool PageWriter::hasRows(Recordset& rs)
{
    if (!m_active || !rs.IsOpen()) return false;
    bool rows = false;
    step([&] { rows = !rs.BOF(); });
    return rows;
}

bool PageWriter::firstRow(Recordset& rs)
{
    return hasRows(rs) && step([&] { rs.MoveFirst(); });
}

bool PageWriter::listSection(Recordset& rs, const QString& sql, const std::function<QString()>& heading,
                             const std::function<QString()>& row, const QString& closing)
{
    // The result can be dropped: if rs is not open, firstRow returns false without a second
    // report.
    open(rs, sql);
    if (!firstRow(rs)) return false;
    line(heading);
    eachRow(rs, [&] { line(row); });
    // An empty closing that is not null still writes a line.
    if (!closing.isNull()) line(closing);
    return true;
}

bool PageWriter::listSection(Recordset& rs, const std::function<QString()>& sql, const std::function<QString()>& heading,
                             const std::function<QString()>& row, const QString& closing)
{
    QString statement;
    if (!step([&] { statement = sql(); })) return false;
    return listSection(rs, statement, heading, row, closing);
}

void PageWriter::eachRow(Recordset& rs, const std::function<void()>& each)
{
    for (;;) {
        bool atEnd = true;
        // A recordset that cannot tell its end, or cannot move on, ends the rows.
        if (!step([&] { atEnd = rs.EOF(); }) || atEnd) break;
        // A failed step inside each does not end the loop by itself; leaving does, because the
        // next step returns false.
        each();
        if (!step([&] { rs.MoveNext(); })) break;
    }
}

void PageWriter::close()
{
    step([&] { m_file.Close(); });
}
