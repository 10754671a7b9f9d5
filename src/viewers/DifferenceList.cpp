/*
 * Builds an HTML page that lists the mv_Asientos entries of type NCPE with SECUENCIA 1 and
 * conciliado 0, newest first. The filters and the chosen states each become a piece of the where
 * clause, the two are joined into one select, and each record it returns becomes one table row. A
 * row carries links to the origin voucher, to the entry itself and to two actions, changing its
 * state and modifying it. Fields are read by position, so the select's column order and the row
 * builder must change together.
 */
#include "DifferenceList.h"

#include "core/Lookups.h"
#include "erplib/Recordset.h"
#include "platform/Vb.h"
#include "platform/VbError.h"
#include "report/Html.h"
#include "report/Links.h"
#include "report/PageBands.h"
#include "report/PageSql.h"
#include "report/PageWriter.h"

namespace
{

// Puts `text` into the markup exactly as given, because callers also pass whole links; plain
// values must be escaped before they get here.
QString cell(const QString& text)
{
    return QStringLiteral("<TD CLASS=TableRow>") + text + QStringLiteral("</TD>");
}

// The columns of the list's statement, in its order.
enum Column {
    // These values index the recordset's fields, so a column added to or moved in
    // differenceListStatement needs the same change here. Columns stays last, as it sizes the
    // array and ends the read loop.
    Fecha,
    TcOrigen,
    CpteOrigen,
    CabCuenta,
    CabNombre,
    Importe,
    Tc,
    Sucursal,
    Numero,
    Letra,
    Estado,
    Columns
};

// One entry of the list, as its row shows it: each value read once, shown escaped, linked encoded.
QString listRow(Recordset& rs)
{
    QVariant values[Columns];
    for (int c = 0; c < Columns; ++c)
        values[c] = rs.Fields(c).Value();
    const auto text = [&](Column c) { return vb::CStr(values[c]); };
    const auto link = [&](Column c) { return encodeLinkValue(text(c)); };
    const auto shown = [&](Column c) { return htmlValue(values[c]); };
    const QString estado = text(Estado);
    const VoucherKey key{text(Tc), text(Sucursal), text(Numero), text(Letra)};
    // The tail both action links share, placed after the action name and the state. The HREF
    // values stand unquoted, so a raw space or > in a value would end the address early; hence the
    // encoding.
    const QString entry = voucherLink(key) + QStringLiteral("_TIPOORIGEN_") + link(TcOrigen) +
                          QStringLiteral("_CPTE-ORIGEN_") + link(CpteOrigen) + QStringLiteral("_Cabcuenta_") +
                          link(CabCuenta) + QStringLiteral("_CabNombre_") + link(CabNombre);
    // The cells follow the order of the captions in writeDifferenceList, eleven of each: branch,
    // number and letter share one cell, and the two actions sit under blank captions.
    return cell(shown(Fecha)) + cell(shown(TcOrigen)) +
           cell(QStringLiteral("<A HREF=") + originLink(text(TcOrigen), text(CpteOrigen)) + QStringLiteral("_Cuenta_") +
                link(CabCuenta) + QStringLiteral(">") + shown(CpteOrigen)) +
           cell(shown(CabCuenta)) + cell(shown(CabNombre)) + QStringLiteral("<TD CLASS=TableRow align=right> ") +
           shown(Importe) + QStringLiteral("</TD>") + cell(shown(Tc)) +
           cell(QStringLiteral("<A HREF=") + entryLink(key) + QStringLiteral("_Cuenta_") + link(CabCuenta) +
                QStringLiteral(">") + shown(Sucursal) + QStringLiteral("-") + shown(Numero) + QStringLiteral(" ") +
                shown(Letra)) +
           QStringLiteral("<TD CLASS=TableRow> ") + htmlEscape(estado) + QStringLiteral("</TD>") +
           cell(QStringLiteral("<A HREF=_CambioEstado_") + encodeLinkValue(estado) + entry +
                QStringLiteral("><font color=white><U><B>Cambiar Estado</B></U></font>")) +
           cell(QStringLiteral("<A HREF=_Modificar_") + encodeLinkValue(estado) + entry +
                QStringLiteral("><font color=white><U><B>Modificar</B></U></font>")) +
           QStringLiteral("</TR>");
}

} // namespace

int StringArray::UBound() const
{
    if (!dimensioned) throw VbError(VbError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    // With a lower bound of 1 and three values this gives 3; with a lower bound of 0 and no values
    // it gives -1, which differenceListStates takes as no state filter.
    return lowerBound + int(values.size()) - 1;
}

// Blank filters add nothing, and the fixed conditions come first, so the result always starts with
// where and further text can be appended with AND.
QString differenceListCondition(const DifferenceListFilters& f)
{
    const auto text = [](const QString& value) { return sqlText(value); };
    QString w = QStringLiteral(" where mv_asientos.tc='NCPE'") +
                QStringLiteral(" AND mv_asientos.SECUENCIA=1 and (conciliado = 0)");
    if (!f.Fecha_Desde.isEmpty()) w += QStringLiteral(" AND mv_asientos.FECHA>=") + text(f.Fecha_Desde);
    if (!f.Fecha_Hasta.isEmpty()) w += QStringLiteral(" AND mv_asientos.FECHA<=") + text(f.Fecha_Hasta);
    // The upper account counts only when a lower one is given. An entry matches if either of its
    // two accounts lies in the range, limits included; the outer parentheses keep the OR from
    // bypassing the other conditions.
    if (!f.Cuenta_Desde.isEmpty()) {
        const QString hasta = text(f.Cuenta_Hasta.isEmpty() ? QStringLiteral("999999999999999") : f.Cuenta_Hasta);
        w += QStringLiteral(" AND ((mv_asientos.cabCUENTA>=") + text(f.Cuenta_Desde) +
             QStringLiteral(" AND mv_asientos.cabCUENTA<=") + hasta + QStringLiteral(")") +
             QStringLiteral(" OR (mv_asientos.CUENTA>=") + text(f.Cuenta_Desde) +
             QStringLiteral(" AND mv_asientos.CUENTA<=") + hasta + QStringLiteral("))");
    }
    // No operator is written here: nameMatch has to supply it along with the value.
    if (!f.NombreLike.isEmpty()) w += QStringLiteral(" AND mv_asientos.cabnombre") + nameMatch(f.NombreLike);
    if (!f.Tc_Origen.isEmpty()) w += QStringLiteral(" AND  mv_asientos.tc_origen=") + text(f.Tc_Origen);
    // cpte_origen is cut by position: four characters of branch, eight of number, one of letter.
    // 000100001234A gives 0001, 00001234 and A.
    if (!f.Suc_Origen.isEmpty())
        w += QStringLiteral(" AND  substring(mv_asientos.cpte_origen,1,4)=") + text(f.Suc_Origen);
    if (!f.Numero_Origen.isEmpty())
        w += QStringLiteral(" AND  substring(mv_asientos.cpte_origen,5,8)=") + text(f.Numero_Origen);
    if (!f.Letra_Origen.isEmpty())
        w += QStringLiteral(" AND  substring(mv_asientos.cpte_origen,13,1)=") + text(f.Letra_Origen);
    return w;
}

QString differenceListStates(const StringArray& Estados)
{
    // An array never dimensioned does not count as empty: UBound throws for it.
    if (Estados.UBound() < 0) return QString();
    // The states stand unquoted: each must be a number, written as the statements write numbers.
    QStringList states;
    for (const QString& state : Estados.values)
        states << sqlNumber(QVariant(state));
    // The parentheses hold the ORed states together as one condition under the AND.
    return QStringLiteral(" AND (") +
           ArmaFiltroLista(QStringLiteral(" mv_asientos.estado"), QStringLiteral("="), states, QStringLiteral(" OR "),
                           QString(), false, false, Estados.lowerBound) +
           QStringLiteral(")");
}

QString differenceListStatement(const QString& condition)
{
    return QStringLiteral("Select fecha,tc_origen,Cpte_Origen,cabcuenta,cabnombre, importe, "
                          "tc,sucursal,numero,letra, ISNULL(Estado,0)AS ESTADO from mv_Asientos ") +
           condition + QStringLiteral(" order by FECHA desc");
}

void writeDifferenceList(const QString& strNombreArchivo, const QString& Titulo, const DifferenceListFilters& filters,
                         const StringArray& Estados)
{
    PageWriter page(strNombreArchivo);
    writeListTop(
        page, Titulo,
        {QStringLiteral("<TD CLASS=TableCaption> Fecha </TD>"), QStringLiteral("<TD CLASS=TableCaption> Tc Orig </TD>"),
         QStringLiteral("<TD CLASS=TableCaption> Numero Orig </TD>"),
         QStringLiteral("<TD CLASS=TableCaption> Cuenta </TD>"), QStringLiteral("<TD CLASS=TableCaption> Nombre </TD>"),
         QStringLiteral("<TD CLASS=TableCaption align=right> Importe </TD>"),
         QStringLiteral("<TD CLASS=TableCaption> Cpte </TD>"), QStringLiteral("<TD CLASS=TableCaption> Numero </TD>"),
         QStringLiteral("<TD CLASS=TableCaption> Estado </TD>"), QStringLiteral("<TD CLASS=TableCaption>  </TD>"),
         QStringLiteral("<TD CLASS=TableCaption>  </TD>")});

    QString condition;
    page.step([&] { condition = differenceListCondition(filters); });
    QString states;
    page.step([&] { states = differenceListStates(Estados); });
    // Declared outside the row callback, which captures it by reference and turns its current
    // record into a row.
    Recordset rs;
    writeListRows(page, rs, differenceListStatement(condition + states), [&] { return listRow(rs); });
    page.line(QStringLiteral("</body></html>"));
    page.close();
}
