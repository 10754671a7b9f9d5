#pragma once

#include <QString>
#include <QVariant>

// Values in the pages. The pages' own markup is written as it stands; every value that comes from the
// database, the configuration, a list row or a link goes in escaped: "&", "<" and ">" as entities, and a
// character that Windows-1252 lacks as "&#N;" (its code point), so that the page file, written in that
// code page, loses nothing. Plain values come out unchanged.
QString htmlEscape(const QString& text);

// A value as the pages print it: its default text (vb::CStr: Null as nothing, numbers in the workstation's
// form without grouping, dates as the short date with the time when it has one), escaped.
QString htmlValue(const QVariant& value);
// The same with the blanks around it removed (codes and descriptions of the detail rows).
QString htmlTrimmedValue(const QVariant& value);
