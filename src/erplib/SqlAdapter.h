#pragma once

#include <QString>
#include <QStringList>

// The program's T-SQL turned into SQLite's dialect. The functions and the collation that the rewritten
// text calls (tsql_add, tsql_left, COLLATE ERP, ...) come from the tornavel_sqlite extension.
//
// Rewrites: table hints dropped (WITH(NOLOCK), (nolock)); TOP n as LIMIT n; "+" as "||" between texts
// and as tsql_add() where the operand types are unknown; BEGIN/COMMIT/ROLLBACK TRAN[SACTION] as
// BEGIN/COMMIT/ROLLBACK; DELETE t as DELETE FROM t and INSERT t as INSERT INTO t; [name] as "name";
// N'..' as '..'; dbo. prefixes dropped; date literals 'dd/mm/yy[yy][ hh:mm[:ss]]' as ISO text;
// CONVERT/CAST to SQLite's types; ISNULL/LEFT/RIGHT as ifnull/tsql_left/tsql_right; @@IDENTITY as
// last_insert_rowid(); alias = expr in a select list as expr AS alias; text function results
// (LTRIM, RTRIM, UPPER, ...) compared with COLLATE ERP.

// The whole text rewritten; a batch of several statements comes back joined by ";\n".
QString AdaptarSQL(const QString& sql);

// One statement rewritten (the text is taken as a single statement).
QString adaptSqlStatement(const QString& statement);

// A T-SQL batch split into its statements, in order: at ";" and at line starts (CR, LF or CR LF) of a
// new statement keyword (INSERT, UPDATE, DELETE, BEGIN, COMMIT, ROLLBACK, CREATE, DROP, ALTER, EXEC,
// TRUNCATE, and SELECT unless it continues the statement before, as INSERT ... SELECT does), and at GO
// lines; never inside quotes, brackets, comments or parentheses. Statements come back trimmed; empty
// ones are left out.
QStringList splitSqlBatch(const QString& sql);

// splitSqlBatch, then each statement rewritten.
QStringList adaptSqlBatch(const QString& sql);

// A text literal's value typed as the program types dates ('dd/mm/yy', 'dd/mm/yyyy', optionally with
// ' hh:mm' or ' hh:mm:ss') as the same moment in ISO text; "" for any other text.
QString isoFromDateLiteral(const QString& text);

// A name as SQLite quotes it: "na""me".
QString sqliteQuotedName(const QString& name);

// The table a single-table SELECT reads (without quotes or a dbo. prefix); empty when the statement
// reads several tables (a join, a comma list) or is not a SELECT.
QString singleTableOfSelect(const QString& sql);
