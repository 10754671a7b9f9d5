/*
 * Writes an HTML list of vouchers, one row for each voucher or, with ConDetalle, one for each of
 * its article lines. The filter becomes a WHERE clause, the clause goes into one of two SELECT
 * statements, and each row read is turned into one line of the page. The header cells, the
 * selected columns and the cells of a row are kept in step by hand, so a new column has to be
 * added in all three. Currency names are cached for the length of one list, and events are
 * processed between rows so that a long list does not block the program.
 */
#include "VoucherListReport.h"

#include <QHash>
#include <QStringList>

#include "Html.h"
#include "Links.h"
#include "PageBands.h"
#include "PageSql.h"
#include "PageWriter.h"
#include "erplib/ConexionDatos.h"
#include "erplib/Recordset.h"
#include "erplib/UtilCadenas.h"
#include "platform/ProgressPacer.h"
#include "platform/Vb.h"
#include "platform/Workstation.h"

namespace
{

// Ten captions, in the order in which rowLine writes the cells of the voucher.
const QStringList HeaderCells = {
    QStringLiteral("<TD CLASS=TableCaption> Fecha </TD>"),
    QStringLiteral("<TD CLASS=TableCaption> Tc</TD>"),
    QStringLiteral("<TD CLASS=TableCaption> Numero</TD>"),
    QStringLiteral("<TD CLASS=TableCaption> Cuenta </TD>"),
    QStringLiteral("<TD CLASS=TableCaption> Nombre </TD>"),
    QStringLiteral("<TD CLASS=TableCaption align=right> Importe </TD>"),
    QStringLiteral("<TD CLASS=TableCaption> Vendedor</TD>"),
    QStringLiteral("<TD CLASS=TableCaption> Usuario </TD>"),
    QStringLiteral("<TD CLASS=TableCaption> Anul </TD>"),
    QStringLiteral("<TD CLASS=TableCaption> Moneda </TD>"),
};
// Seven captions that follow the ten of the voucher when the list shows articles. Importe and
// Total here belong to the article line.
const QStringList ItemHeaderCells = {
    QStringLiteral("<TD CLASS=TableCaption> Articulo </TD>"),
    QStringLiteral("<TD CLASS=TableCaption> Descripcion </TD>"),
    QStringLiteral("<TD CLASS=TableCaption> Unidad </TD>"),
    QStringLiteral("<TD CLASS=TableCaption> Cantidad </TD>"),
    QStringLiteral("<TD CLASS=TableCaption> Importe </TD>"),
    QStringLiteral("<TD CLASS=TableCaption> Total </TD>"),
    QStringLiteral("<TD CLASS=TableCaption> Alic.Iva </TD>"),
};

// "  nombre like '...'" or "  nombre = '...'".
QString nameCondition(const QString& column, const QString& value)
{
    // nameMatch supplies the operator and the quoted value. The column is inserted as it stands,
    // so it must be a fixed name and not text from the filter.
    return QStringLiteral("  ") + column + nameMatch(value);
}

// The amount of the item line: the later of the two columns named "importe" (the first is the voucher's).
QVariant itemAmount(Recordset& rs)
{
    // The loop does not stop at the first match, so the last one wins. In the detail query the
    // voucher's importe comes before the article's IMPORTE, and access by name could not tell them
    // apart. The recordset must have such a column, otherwise the index stays -1; rowLine calls
    // this for the detail query alone.
    int index = -1;
    for (int i = 0; i < rs.FieldCount(); ++i)
        if (rs.Fields(i).Name().compare(QLatin1String("importe"), Qt::CaseInsensitive) == 0) index = i;
    return rs.Fields(index).Value();
}

// The currencies' descriptions (escaped), each code looked up once per list rather than once per row.
class CurrencyNames
{
public:
    QString operator()(const QVariant& code)
    {
        // The type is part of the key so that equal texts of different types stay apart: the
        // integer 1 gives "2:1" and the text "1" gives "10:1". The lookup receives the code with
        // its own type, so its result may depend on it.
        const QString key = QString::number(code.userType()) + QLatin1Char(':') + code.toString();
        const auto known = m_names.constFind(key);
        if (known != m_names.cend()) return *known;
        // The name is escaped before it is stored, so callers must not escape it again. A code
        // without a description is stored too, with its empty result, and is not looked up a
        // second time.
        const QString name =
            htmlValue(ConexionDatos().BuscarValor(QStringLiteral("TA_MONEDAS"), code, QStringLiteral("Descripcion"),
                                                  QStringLiteral("Codigo"), 8, QString(), true, false));
        m_names.insert(key, name);
        return name;
    }

private:
    // Lives as long as the object, which writeVoucherList creates for one list, so a renamed
    // currency shows up in the next list.
    QHash<QString, QString> m_names;
};

// The cache comes from the caller by reference because it has to outlast the single row.
QString rowLine(Recordset& rs, bool ConDetalle, CurrencyNames& currencies)
{
    const auto value = [&](const char* field) { return htmlValue(rs(QLatin1String(field))); };
    // Reads the field through ValorCampo, where `value` takes it straight from the recordset. It
    // serves the seller and the user.
    const auto fieldText = [&](const char* field) {
        return htmlValue(UtilCadenas().ValorCampo(rs.Fields(QLatin1String(field))));
    };
    const QString anulada = vb::CStr(UtilCadenas().ValorCampo(rs.Fields(QStringLiteral("Anulada"))));
    // The queries convert ANULADA to INT, so a voided voucher reads "1" here. Without that
    // conversion the text of the flag could be a different one and this comparison would miss it.
    const bool voided = anulada == QLatin1String("1");
    // The class sets a voided row apart, which is what the closing note of the page refers to.
    const QString rowClass = voided ? QStringLiteral("TableRow2") : QStringLiteral("TableRow3");
    const QString plain = QStringLiteral("<TD CLASS=") + rowClass + QStringLiteral(">");
    const QString spaced = QStringLiteral("<TD CLASS=") + rowClass + QStringLiteral("> ");
    const QString type = vb::CStr(rs(QStringLiteral("TC")));
    const QString id = vb::CStr(rs(QStringLiteral("IdComprobante")));
    // Opens a cell together with its link. It is used twice, so that the type and the identifier
    // lead to the same voucher.
    const QString link =
        QStringLiteral("<TD CLASS=") + rowClass + QStringLiteral("><B><A HREF=") + originLink(type, id) + QStringLiteral(">");
    QString line = plain + value("Fecha") + QStringLiteral("</TD>") + link + htmlEscape(type) +
                   QStringLiteral("</TD></B>") + link + htmlEscape(id) + QStringLiteral("</TD></B>") + plain +
                   value("Cuenta") + QStringLiteral("</TD>") + plain + value("Nombre") + QStringLiteral("</TD>") +
                   QStringLiteral("<TD CLASS=") + rowClass + QStringLiteral(" align=right> ") + value("Importe") +
                   QStringLiteral("</TD>") + spaced + fieldText("IdVendedor") + QStringLiteral("</TD>") + spaced +
                   fieldText("Usuario") + QStringLiteral("</TD>") + spaced + htmlEscape(anulada) +
                   QStringLiteral("</TD>");
    // A voided row ends here, also in the detail list: it has nine cells and shows neither the
    // currency nor any article.
    if (voided) return line + QStringLiteral("</TR>");
    line += spaced + currencies(UtilCadenas().ValorCampo(rs.Fields(QStringLiteral("Moneda")))) + QStringLiteral("</TD>");
    if (ConDetalle) {
        const QString item = QStringLiteral("<TD CLASS=TableRow2>");
        line += QStringLiteral(" ");
        // The order of this list is the order of ItemHeaderCells. The amount comes from itemAmount
        // and not by name, because the voucher's own amount has the same column name. A voucher
        // without articles gives seven empty cells.
        for (const QVariant& cell : {rs(QStringLiteral("IdArticulo")), rs(QStringLiteral("Descripcion")),
                                     rs(QStringLiteral("IdUnidad")), rs(QStringLiteral("Cantidad")), itemAmount(rs),
                                     rs(QStringLiteral("Total")), rs(QStringLiteral("AlicIVA"))})
            line += item + htmlValue(cell) + QStringLiteral("</TD>");
    }
    return line + QStringLiteral("</TR>");
}

} // namespace

// Adds one condition for each filter field that is filled in. Empty fields add nothing, but the
// condition on the type is added in any case, so the result is never empty.
QString voucherListWhere(const VoucherListFilter& f)
{
    QString where;
    // The first fragment gets WHERE and the later ones AND, so the conditions below can be left
    // out or reordered without touching the others.
    const auto add = [&](const QString& fragment) {
        where += (vb::Trim(where).isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + fragment;
    };
    // Both limits of the date and of the account are inclusive, and each works without the other:
    // a lower date alone lists everything from that day on.
    if (!f.Fecha_Desde.isEmpty()) add(QStringLiteral(" FECHA>=") + sqlText(f.Fecha_Desde));
    if (!f.Fecha_Hasta.isEmpty()) add(QStringLiteral("  FECHA<=") + sqlText(f.Fecha_Hasta));
    if (!f.Cuenta_Desde.isEmpty()) add(QStringLiteral("  CUENTA>=") + sqlText(f.Cuenta_Desde));
    if (!f.Cuenta_Hasta.isEmpty()) add(QStringLiteral("  CUENTA<=") + sqlText(f.Cuenta_Hasta));
    if (!f.NombreLike.isEmpty()) add(nameCondition(QStringLiteral("nombre"), f.NombreLike));
    // Payments are never listed: the exclusion stands also without a type.
    static const QStringList payments = {QStringLiteral("PG"), QStringLiteral("OPG"), QStringLiteral("PGFP")};
    // Asking for a payment type does not give an empty list: "OPG" is treated like no type at all
    // and lists every voucher that is not a payment.
    if (f.Tc_Origen.isEmpty() || payments.contains(f.Tc_Origen))
        add(QStringLiteral("  V_MV_CPTE.tc<>'PG' AND V_MV_CPTE.tc<>'OPG' AND V_MV_CPTE.tc<>'PGFP'"));
    else
        add(QStringLiteral("  V_MV_CPTE.tc=") + sqlText(f.Tc_Origen));
    // The identifier holds the branch in positions 1 to 4 with leading zeros, so the input is
    // brought to that form first: 12 is compared as "0012".
    if (!f.Suc_Origen.isEmpty())
        add(QStringLiteral("  substring(V_MV_CPTE.IDCOMPROBANTE,1,4)=") +
            sqlText(vb::Format(QVariant(f.Suc_Origen), QStringLiteral("0000"))));
    // The number takes positions 5 to 12, so 345 is compared as "00000345". The letter follows in
    // position 13.
    if (!f.Numero_Origen.isEmpty())
        add(QStringLiteral(" substring(V_MV_CPTE.IDCOMPROBANTE,5,8)=") +
            sqlText(vb::Format(QVariant(f.Numero_Origen), QStringLiteral("00000000"))));
    if (!f.Letra_Origen.isEmpty())
        add(QStringLiteral("  substring(V_MV_CPTE.IDCOMPROBANTE,13,1)=") + sqlText(f.Letra_Origen));
    if (!f.Usuario.isEmpty()) add(nameCondition(QStringLiteral("USUARIO"), f.Usuario));
    // The code is trimmed and then padded to a width of 4, so that blanks typed around it do not
    // change the comparison.
    if (!f.Vendedor.isEmpty())
        add(QStringLiteral("  idvendedor = ") + sqlText(UtilCadenas().Rellenar(vb::Trim(f.Vendedor), 4)));
    return where;
}

// Both statements return the voucher columns under the names rowLine reads. Amounts of type "NC"
// are multiplied by -1, so 150 is listed as -150 and lowers a sum made over the list.
QString voucherListQuery(const VoucherListFilter& f)
{
    const QString where = voucherListWhere(f);
    // The short list reads V_MV_CPTE alone, and the grouping over the selected columns merges rows
    // that are equal in all of them.
    if (!f.ConDetalle) {
        return QStringLiteral("Select fecha,TC,IDCOMPROBANTE,cuenta,nombre,idvendedor,moneda, importe = CASE TC when  "
                              "'NC' THEN importe * -1 ELSE IMPORTE END , USUARIO, CONVERT(INT,V_MV_CPTE.ANULADA) AS "
                              "ANULADA from V_MV_CPTE  with(nolock) ") +
               where +
               QStringLiteral("  GROUP BY fecha,TC,IDCOMPROBANTE,cuenta,nombre, importe,moneda,USUARIO,"
                              "V_MV_CPTE.IdVendedor,CONVERT(INT,V_MV_CPTE.ANULADA) order by FECHA,tc,idcomprobante,"
                              "cuenta,nombre,USUARIO desc");
    }
    // The outer join keeps vouchers without articles, with Null in the article columns. Quantity
    // and total change sign for "NC" just as the amount does. The voucher's importe must stay
    // ahead of the article's IMPORTE, since itemAmount relies on that order. Rows of one voucher
    // equal in every grouped column are merged into one.
    return QStringLiteral(
               "Select fecha,V_MV_CPTE.TC,V_MV_CPTE.IDCOMPROBANTE,cuenta,nombre, idvendedor,moneda, importe = CASE "
               "V_MV_CPTE.TC when  'NC' THEN V_MV_CPTE.importe * -1 ELSE V_MV_CPTE.IMPORTE END  , USUARIO , "
               "CONVERT(INT,V_MV_CPTE.ANULADA) AS ANULADA, V_MV_CpteInsumos.IDARTICULO, V_MV_CpteInsumos.DESCRIPCION, "
               "V_MV_CpteInsumos.IDUNIDAD, CANTIDAD = CASE V_MV_Cpte.TC when  'NC' THEN V_MV_CpteInsumos.CANTIDAD * "
               "-1 ELSE V_MV_CpteInsumos.CANTIDAD END, ") +
           QStringLiteral(" COSTO = CASE V_MV_CPTE.TC when  'NC' THEN V_MV_CpteInsumos.COSTO * -1 ELSE "
                          "V_MV_CpteInsumos.COSTO END, ") +
           QStringLiteral(" IMPORTE = CASE V_MV_CPTE.TC when  'NC' THEN V_MV_CpteInsumos.IMPORTE * -1 ELSE "
                          "V_MV_CpteInsumos.IMPORTE END, TOTAL = CASE V_MV_CPTE.TC when  'NC' THEN "
                          "V_MV_CpteInsumos.TOTAL * -1 ELSE V_MV_CpteInsumos.TOTAL END, V_MV_CpteInsumos.AlicIva   "
                          "from V_MV_CPTE with(nolock) ") +
           QStringLiteral("LEFT OUTER JOIN V_MV_CpteInsumos ON V_MV_Cpte.TC = V_MV_CpteInsumos.TC AND ") +
           QStringLiteral("V_MV_Cpte.IDCOMPROBANTE = V_MV_CpteInsumos.IDCOMPROBANTE ") + where +
           QStringLiteral("  GROUP BY fecha,V_MV_CPTE.TC,V_MV_CPTE.IDCOMPROBANTE,cuenta,nombre, V_MV_CPTE.importe,"
                          "USUARIO, V_MV_CPTE.IdVendedor,CONVERT(INT,V_MV_CPTE.ANULADA)") +
           QStringLiteral(", V_MV_CpteInsumos.IDARTICULO,v_mv_cpte.Moneda, V_MV_CpteInsumos.DESCRIPCION, "
                          "V_MV_CpteInsumos.IDUNIDAD, V_MV_CpteInsumos.CANTIDAD, ") +
           QStringLiteral("V_MV_CpteInsumos.COSTO,V_MV_CpteInsumos.IMPORTE, V_MV_CpteInsumos.TOTAL, "
                          "V_MV_CpteInsumos.AlicIva order by FECHA,V_MV_CPTE.tc,V_MV_CPTE.idcomprobante,cuenta,nombre,"
                          "USUARIO desc");
}

// The calls follow the order of the page: top and captions, rows, closing note, then close. The
// file name goes to the PageWriter, which receives all the output.
void writeVoucherList(const QString& strNombreArchivo, const QString& Titulo, const VoucherListFilter& filter)
{
    PageWriter page(strNombreArchivo);
    // The article captions are added under the same condition that makes rowLine write article
    // cells, so both must test ConDetalle.
    writeListTop(page, Titulo, filter.ConDetalle ? HeaderCells + ItemHeaderCells : HeaderCells);
    Recordset rs;
    CurrencyNames currencies;
    // Decides when events are processed. The callback between rows asks it each time, so DoEvents
    // does not run for every row.
    ProgressPacer pacer;
    writeListRows(
        page, rs, voucherListQuery(filter), [&] { return rowLine(rs, filter.ConDetalle, currencies); },
        [&] {
            if (pacer.due()) workstation::DoEvents();
        });
    // The note and the closing tags are written after the rows and before the page is closed, also
    // when the list turns out empty.
    page.line(QStringLiteral("<BR>Se resaltan los comprobantes anulado<BR></body></html>"));
    page.close();
}
