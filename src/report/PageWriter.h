#pragma once

#include <QString>
#include <QVariant>

#include <functional>

#include "platform/AnsiFile.h"
#include "platform/VbError.h"

class Recordset;

// The report folder: the workstation's temporary folder ending in one separator, where every window writes
// its page file and the style sheet.
QString reportFolder();

// The error handler of the page writers: the error goes to UtilCadenas.InformarError under "Generar";
// 4 runs the failing step again, 5 goes on with the next, anything else leaves.
OnError pageErrors();

// While one lives, every error of a page writer (pageErrors) first runs `before`, ahead of the box that asks the
// operator: a window clears what it shows, so that the box never stands over a page the writer is replacing.
class BeforePageReports
{
public:
    explicit BeforePageReports(std::function<void()> before);
    ~BeforePageReports();
    BeforePageReports(const BeforePageReports&) = delete;
    BeforePageReports& operator=(const BeforePageReports&) = delete;

private:
    std::function<void()> m_earlier;
};

// How many times the page file `path` was opened for writing (created or emptied) in this run, by any page writer.
// A window compares the count before and after its page writer ran: an unchanged count means the file at the path
// is not the page it asked for, but whatever was there before.
quint64 pageFileOpenings(const QString& path);

// One page being written: the page file (Windows-1252, CR LF), open from the writer's first step until it
// leaves, and the handler every step runs under. The file stays open while the operator answers, so that
// after a retry or an ignore the writer goes on writing; once the operator chooses to leave, every later
// step does nothing and the file is closed with what was written.
//
//   PageWriter page(path);
//   page.line(getCabeceraHTML(...));
//   Recordset rs;
//   page.listSection(rs, sql, [&] { return heading; }, [&] { return rowOf(rs); });
//   page.close();
class PageWriter
{
public:
    // Opens (creates or empties) the page file as the writer's first step.
    explicit PageWriter(const QString& path, OnError handler = pageErrors());
    // Closes the file when close() did not (the operator left): it keeps what was written.
    ~PageWriter() = default;
    PageWriter(const PageWriter&) = delete;
    PageWriter& operator=(const PageWriter&) = delete;

    // False once the operator chose to leave.
    bool active() const { return m_active; }

    // One step under the handler; false when it failed and was not retried into success, or after leaving.
    bool step(const std::function<void()>& statement);
    // One line written as one step. A line built from values is built inside its step, so a value that
    // cannot be read leaves no part of the line in the page.
    bool line(const QString& text);
    bool line(const std::function<QString()>& build);

    // Opens `rs` on `sql`, forward-only and read-only, as one step.
    bool open(Recordset& rs, const QString& sql);
    // Whether `rs` has rows, as one step; false without a step when it could not be opened (its failure
    // was reported already).
    bool hasRows(Recordset& rs);
    // Whether `rs` has rows and stands on the first of them: hasRows, then the move to the first row as a step.
    bool firstRow(Recordset& rs);

    // Runs `each` for the current row of `rs` and every row after it, each test for the end and each move
    // as one step; stops where the recordset cannot tell its end or cannot move on.
    void eachRow(Recordset& rs, const std::function<void()>& each);

    // A list section: `rs` opened on `sql`; without rows nothing is written; otherwise, on the first row, the
    // heading line, then one row line per row, then `closing` (none when null). A row whose line fails and
    // is ignored is left out; a query that fails and is ignored leaves the section out, after one report.
    // Whether the section was written.
    bool listSection(Recordset& rs, const QString& sql, const std::function<QString()>& heading,
                     const std::function<QString()>& row, const QString& closing = QStringLiteral("</TABLE>"));
    // The same with the statement built first, as one step of its own (it may read fields that fail: a
    // failure ignored leaves the section out).
    bool listSection(Recordset& rs, const std::function<QString()>& sql, const std::function<QString()>& heading,
                     const std::function<QString()>& row, const QString& closing = QStringLiteral("</TABLE>"));

    // The writer's last step: the file closed under the handler.
    void close();

private:
    OnError m_handler;
    AnsiFile m_file;
    bool m_active = true;
};
