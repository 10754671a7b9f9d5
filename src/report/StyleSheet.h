#pragma once

#include <QString>
#include <QStringList>

// The shared style sheet of the pages, "Style_CtrlDIFF.css", beside them in the report folder. The voucher
// detail report writes all 30 rules; the viewers' page class writes them without ".TableRow2" (29 lines).
// The file holds whichever was written last.
inline const QString StyleSheetName = QStringLiteral("Style_CtrlDIFF.css");

enum class StyleSheetFor { Report, Viewers };

QStringList styleSheetLines(StyleSheetFor writer);

// Writes the sheet anew into `strDirectorio` (with or without its trailing separator): Windows-1252, CR LF.
// Failures go to the caller as VbError; a sheet that fails part-way keeps the lines written before.
void writeStyleCSS(const QString& strDirectorio, StyleSheetFor writer);
