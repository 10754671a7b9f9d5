#pragma once

#include <QString>

// The head of every page, one line: "<HTML><HEAD>", two META elements, a comment with today's date
// ("dd-mm-yyyy", from the workstation's clock, which tests pin), the title, the link to the style sheet,
// "</HEAD>", and "<BODY>" unless the page opens its body itself (blnWithFrames). The title goes in as the
// caller gives it: callers pass fixed titles.
QString getCabeceraHTML(const QString& Titulo, bool blnWithFrames = false);
