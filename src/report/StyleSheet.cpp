/*
 * Holds the text of the style sheet in code and writes it out line by line on request. Both kinds
 * of writer share one list and one file name, so in a common folder each writing replaces the
 * sheet of the other. No handler runs here: an error leaves writeStyleCSS at once, and the
 * remaining lines are not written.
 */
#include "StyleSheet.h"

#include "erplib/UtilCadenas.h"
#include "platform/AnsiFile.h"

QStringList styleSheetLines(StyleSheetFor writer)
{
    // The sizes carry no unit, and the pages write some class names in another letter case, such
    // as TableRowdETALLE for .TableRowDetalle. Browsers accept both in quirks mode, which the
    // pages get by having no doctype; in standards mode these sizes would be dropped and those
    // classes would not match.
    QStringList lines = {
        QStringLiteral("/* Control de Diferencias: style sheet */"),
        QStringLiteral("/* Define colores, fuentes y atributos de estilo  */"),
        QStringLiteral("/* Background de página */"),
        QStringLiteral("body { background-color: #FFFFFF }"),
        QStringLiteral("/* Colores de los enlaces */"),
        QStringLiteral("A:active { COLOR: red; text-decoration: none}"),
        QStringLiteral("A:link { COLOR: black; text-decoration: none }"),
        QStringLiteral("A:visited { COLOR: black; text-decoration: none }"),
        QStringLiteral("A {COLOR: black; text-decoration: none }"),
        QStringLiteral("/* Colores generales */"),
        QStringLiteral(".Header { background: #EEEEEE; font-size: 17; FONT-WEIGHT: bolder; color: black;}"),
        QStringLiteral(".SubroutineHeader { COLOR: #3333cc; FONT-SIZE: 15; FONT-WEIGHT: bolder; "
                       "Text-Decoration: Underline;}"),
        QStringLiteral("/* Colores de tabla */"),
        QStringLiteral(".TableTitulo{ background: #000066; font-size: 11; FONT-FAMILY: Verdana; Text-Decoration: "
                       "Bold; color: #FFFFFF; }"),
        QStringLiteral(".TableCaption { background: #000066; font-size: 10; FONT-FAMILY: Verdana; color: #FFFFFF;}"),
        QStringLiteral(".TableSubcaption { background: #EEEEEE; font-size: 12; FONT-WEIGHT: bolder; color: "
                       "#AA00AA;}"),
        QStringLiteral(".TableDetalles{ Border=0 CellPadding=3 CellSpacing=1;}"),
        QStringLiteral(".TableRow{ background: #34cccc; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}"),
        QStringLiteral(".TableRow2{ background: #EEEEEE; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}"),
        QStringLiteral(".TableRowAbierto{  font-size: 10; FONT-FAMILY: Verdana; font-color: black;}"),
        QStringLiteral(".TableRowColor { background: #FFFFFF; }"),
        QStringLiteral(".RowHeader { background: #EEEEFF;}"),
        QStringLiteral(".TableCABDetalle{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: "
                       "Bold;}"),
        QStringLiteral(".TableRowDetalle{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: "
                       "Italic;}"),
        QStringLiteral(".TableCabeceraCaption{ font-size: 11; FONT-FAMILY: arial; font-color: black; "
                       "Text-Decoration: Bold;}"),
        QStringLiteral(".TableCabeceraValor{ font-size: 10; FONT-FAMILY: arial; font-color: black; "
                       "Text-Decoration: Bold;}"),
        QStringLiteral(".TableCABpIE{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: "
                       "Bold;}"),
        QStringLiteral("/* Barra de navegación */"),
        QStringLiteral(".BotonEnabled {background-color:#EEEEFF; color:#0000FF;}"),
        QStringLiteral(".BotonDisabled {background-color:#CCCCFF; color:#000000;}"),
    };
    // The position counts from 0 and includes the comment lines: the body rule is 3, .TableRow is
    // 17 and .TableRow2 is 18. Adding or removing an entry above it shifts the position, and
    // another rule would be dropped instead. With the viewers' sheet in place, cells of class
    // TableRow2, such as the finished mark of a purchase request, have no rule of their own.
    if (writer == StyleSheetFor::Viewers) lines.removeAt(18); // ".TableRow2"
    return lines;
}

void writeStyleCSS(const QString& strDirectorio, StyleSheetFor writer)
{
    // Opening for output empties an existing sheet, so from here until the loop ends the file is
    // incomplete.
    AnsiFile file(UtilCadenas().NormalizarRuta(strDirectorio) + StyleSheetName, AnsiFile::Output);
    for (const QString& line : styleSheetLines(writer))
        file.PrintLine(line);
    file.Close();
}
