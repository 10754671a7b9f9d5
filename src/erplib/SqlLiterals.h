#pragma once

#include <QString>
#include <QVariantList>

// Takes the values out of a statement of the SQLite dialect, so that statements that differ only in their
// values share one prepared statement: each text literal becomes a "?" and its value (quotes undone) goes
// to `values`, in order; in an INSERT, UPDATE or DELETE without a query in it, number literals go too.
//
// Only one SELECT, INSERT, UPDATE, DELETE or WITH statement is taken apart, and only literals that stand
// for values: a SELECT keeps those before its FROM (they may name result columns), a literal after AS,
// FROM, JOIN, INTO, UPDATE or TABLE names something and stays, and so do blob literals. A text that holds
// parameters of its own, more than one statement or too many literals is left alone: false, and the
// outputs are not touched.
bool takeLiterals(const QString& sql, QString* text, QVariantList* values);
