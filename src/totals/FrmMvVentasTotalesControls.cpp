// The controls of the sales totals dialog and their design state.

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "FrmMvVentasTotales.h"
#include "TotalsDialogSupport.h"
#include "platform/Twips.h"
#include "pricing/EngineText.h"
#include "platform/VbColor.h"

namespace
{

using namespace totals;

constexpr int kFieldWidth = 84;   // pixels
constexpr int kPercentWidth = 52; // pixels
constexpr int kGridWidth = 9300;  // twips: wide enough for the wide column samples
constexpr int kGridHeight = 3000; // twips

// The design captions of lblTotales, by index.
const char* const kLabelCaptions[22] = {
    "Parcial",
    "Descuento %",
    "Alicuota IVA Adicional %",
    "Alicuota IVA %",
    "Alicuota IVA Recargo (R.No Insc.)  % ",
    "Percepción IVA ..........................",
    "Percepción Ingresos Brutos ..........",
    "Impuestos Internos ......................",
    "Total Neto Gravado",
    "Neto No Gravado",
    "TOTAL",
    "% Dto 1",
    "% Dto 2",
    "% Dto 3",
    "% Dto 4",
    "% Dto 5",
    "Subtotal",
    "Subtotal",
    "Subtotal",
    "Subtotal",
    "Subtotal",
    "Alicuota IVA Adicional %",
};

// TxtFields by index, with the widths they are shown at; the order of the list is the order the operator
// moves through them (the tab order).
struct FieldDesign {
    int index;
    const char* dataField;
    bool locked; // filled by the dialog: the operator may go through it but not type
};
const FieldDesign kFields[38] = {
    {14, "SubServicios", false},
    {29, "PorcentDescuento1", false},
    {32, "ImpDescuento1", false},
    {15, "SubArticulos", false},
    {30, "PorcentDescuento2", false},
    {33, "ImpDescuento2", false},
    {16, "SubOtrosConceptos", false},
    {31, "PorcentDescuento3", false},
    {34, "ImpDescuento3", false},
    {0, "Parcial", false},
    {1, "PorcentDescuento", false},
    {2, "ImpDescuento", false},
    {13, "SubTOTAL", true},
    {10, "NetoGravado", false},
    {11, "NetoNoGravado", false},
    {3, "AlicIva", false},
    {4, "ImporteIVA", false},
    {5, "AlicIVARec", false},
    {6, "ImpIVARec", false},
    {27, "AlicIVA2", false},
    {28, "ImpIVA2", false},
    {35, "AlicIVA3", false},
    {36, "ImpIVA3", false},
    {7, "PercepIVA", false},
    {8, "PercepIb", false},
    {9, "ImpuestoInt", false},
    {37, "ITC", true},
    {12, "TOTAL", true},
    {22, "PorcMDescuento1", false},
    {17, "ImpMDescuento1", true},
    {23, "PorcMDescuento2", false},
    {18, "ImpMDescuento2", true},
    {24, "PorcMDescuento3", false},
    {19, "ImpMDescuento3", true},
    {25, "PorcMDescuento4", false},
    {20, "ImpMDescuento4", true},
    {26, "PorcMDescuento5", false},
    {21, "ImpMDescuento5", true},
};

// The caption of a totals field: it lights up bold while its field has the focus (Resalta), so it always takes
// the room of its bold text, and lighting up moves nothing on the form.
class Caption : public QLabel
{
public:
    explicit Caption(QWidget* parent) : QLabel(parent) {}

    QSize sizeHint() const override { return withBoldRoom(QLabel::sizeHint()); }
    QSize minimumSizeHint() const override { return withBoldRoom(QLabel::minimumSizeHint()); }

private:
    QSize withBoldRoom(QSize hint) const
    {
        if (font().bold()) return hint;
        QFont bold = font();
        bold.setBold(true);
        const int extra = QFontMetrics(bold).horizontalAdvance(text()) - fontMetrics().horizontalAdvance(text());
        return QSize(hint.width() + qMax(extra, 0), hint.height());
    }
};

EntryField* totalBox(QWidget* parent)
{
    auto* box = new EntryField(parent);
    box->setLocked(true);
    box->setFocusPolicy(Qt::ClickFocus);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(kFieldWidth + 16);
    return box;
}

} // namespace

void FrmMvVentasTotales::createControls(QWidget* body)
{
    auto* tabs = new QTabWidget(body);
    SSTab1 = tabs;
    auto* totales = new QWidget;
    auto* pagos = new QWidget;
    tabs->addTab(totales, QStringLiteral("&Totales"));
    tabs->addTab(pagos, QStringLiteral("Carga de &Medios de pago"));
    buildTotalsTab(totales);
    buildPaymentsTab(pagos);

    auto* botones = new QGroupBox(body);
    FrmBtn = botones;
    auto* aceptar = new CommandButton(QStringLiteral("[F2]  Aceptar"), botones);
    CmdAceptar = aceptar;
    // A click leaves the focus where it is, so that the acceptance commits the field being typed as F2 does.
    aceptar->setFocusPolicy(Qt::TabFocus);
    auto* cancelar = new CommandButton(QStringLiteral("[ESC] Cancelar"), botones);
    CmdCancelar = cancelar;
    auto* filaBotones = buttonRow({aceptar, cancelar});
    botones->setLayout(filaBotones);

    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(tabs);
    layout->addWidget(botones);

    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        const int previous = m_previousTab;
        m_previousTab = index;
        runEvent([this, previous] { SSTab1_Click(previous); });
    });
    connectEvent(this, aceptar, &QPushButton::clicked, &FrmMvVentasTotales::CmdAceptar_Click);
    connectEvent(this, cancelar, &QPushButton::clicked, &FrmMvVentasTotales::CmdCancelar_Click);
    // "[F5] Consultar" looks up as F5 does.
    connectEvent(this, CmdConsulta.get(), &QPushButton::clicked, &FrmMvVentasTotales::cmdConsultar);
    connectEvent(this, CmdCargaPercepciones.get(), &QPushButton::clicked,
                 &FrmMvVentasTotales::CmdCargaPercepciones_Click);
    // On the payment tab the grid comes first: Tab after the last button goes round to it, Shift+Tab on it back
    // to that button; the tab strip follows the tab's own controls.
    QWidget* orden[] = {cancelar, MSFlexGrid2, txtEdit2, CmdConsulta, ChkImprimeCobranza};
    for (int i = 0; i + 1 < 5; ++i)
        QWidget::setTabOrder(orden[i], orden[i + 1]);
    connectFields();
    connectPaymentGrid();
    restoreDesignState();
}

void FrmMvVentasTotales::buildTotalsTab(QWidget* tab)
{
    auto* noPasar = new QCheckBox(QStringLiteral("No trasladar el Dto Total a Costos"), tab);
    ChkNoPasarACosto = noPasar;
    auto* frame = new QGroupBox(tab);
    FrameTot = frame;
    auto* multiple = new QGroupBox(tab);
    FrmDtoMultiple = multiple;

    // Every field, in the order the operator moves through them; its place on the form comes below.
    for (const FieldDesign& design : kFields) {
        const bool cascada = QByteArray(design.dataField).contains("MDescuento");
        auto* field = new EntryField(cascada ? static_cast<QWidget*>(multiple) : frame);
        field->setDataField(QString::fromLatin1(design.dataField));
        field->setNumerico(true);
        field->setAlignment(Qt::AlignRight);
        // A discount percentage may carry the decimals of an amount typed for it: it is as wide as an amount.
        const bool porcentaje =
            QByteArray(design.dataField).startsWith("PorcM") || QByteArray(design.dataField).startsWith("Alic");
        field->setFixedWidth(porcentaje ? kPercentWidth : kFieldWidth);
        field->setProperty("designLocked", design.locked);
        TxtFields.Load(design.index, field);
        if (design.index == 2) {
            // Beside the overall discount, in the order of the form: the check box of the discount base.
            auto* dtoParcial = new QCheckBox(
                QStringLiteral("Descuento sobre el Neto (Tilde aqui para aplicar el importe de descuento sobre el "
                               "neto, caso contrario el importe se calculara sobre el total) "),
                frame);
            ChkDtoParcial = dtoParcial;
        }
        if (design.index == 8) {
            auto* percepciones = new CommandButton(QStringLiteral("<<< Detalle por  provincias"), frame);
            CmdCargaPercepciones = percepciones;
        }
    }
    // Their texts and fonts are the design state's (restoreDesignState).
    for (int i = 0; i < 22; ++i)
        lblTotales.Load(i, new Caption(i >= 11 && i <= 20 ? static_cast<QWidget*>(multiple) : frame));
    lblTotales[2]->setProperty("DataField", QStringLiteral("AlicIva3"));
    lblTotales[21]->setProperty("DataField", QStringLiteral("AlicIva2"));
    for (int i = 0; i < 3; ++i)
        lblPorcDto.Load(i, new QLabel(QStringLiteral("% Dto"), frame));
    lbldescServicios = new Caption(frame);
    lbldescArticulos = new Caption(frame);
    LblOtrosConceptos = new Caption(frame);

    // The totals frame: captions on the left, percentages and rates, then the amounts in one column; the
    // item groups on top, the subtotal right of the discount line.
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(0, 1);
    auto place = [&](int row, int col, QWidget* w, Qt::Alignment a = {}) { grid->addWidget(w, row, col, a); };
    enum { Caption = 0, Group = 1, Small = 2, Rate = 3, Amount = 4, Right = 5 };
    const std::pair<QLabel*, int> grupos[3] = {{lbldescServicios, 14}, {lbldescArticulos, 15}, {LblOtrosConceptos, 16}};
    for (int g = 0; g < 3; ++g) {
        place(g, Caption, grupos[g].first);
        place(g, Group, TxtFields[grupos[g].second]);
        place(g, Small, lblPorcDto[g], Qt::AlignRight);
        place(g, Rate, TxtFields[29 + g]);
        place(g, Amount, TxtFields[32 + g]);
    }
    const struct Line {
        int label, rate, amount;
    } lineas[] = {{0, -1, 0},   {1, 1, 2},   {8, -1, 10}, {9, -1, 11}, {3, 3, 4},  {4, 5, 6},
                  {21, 27, 28}, {2, 35, 36}, {5, -1, 7},  {6, -1, 8},  {7, -1, 9}, {10, -1, 12}};
    int row = 3;
    for (const Line& linea : lineas) {
        place(row, Caption, lblTotales[linea.label]);
        if (linea.rate >= 0) place(row, Rate, TxtFields[linea.rate]);
        place(row, Amount, TxtFields[linea.amount]);
        if (linea.label == 1) {
            place(row, Right, TxtFields[13]);
            grid->addWidget(ChkDtoParcial, ++row, Caption, 1, 6);
        }
        if (linea.label == 6) place(row, Right, CmdCargaPercepciones);
        if (linea.label == 7) place(row, Right, TxtFields[37]);
        ++row;
    }
    static_cast<QCheckBox*>(ChkDtoParcial)->setStyleSheet(QStringLiteral("font-size: 7pt"));

    // The cascaded purchase discounts.
    auto* cascada = new QGridLayout(multiple);
    cascada->setVerticalSpacing(2);
    for (int k = 0; k < 5; ++k) {
        cascada->addWidget(lblTotales[11 + k], k, 0);
        cascada->addWidget(TxtFields[22 + k], k, 1);
        cascada->addWidget(lblTotales[16 + k], k, 2);
        cascada->addWidget(TxtFields[17 + k], k, 3);
    }
    auto* obtenido = new QLabel(QStringLiteral("DESCUENTO OBTENIDO"), multiple);
    Label3 = obtenido;
    auto* descontado = new QLabel(multiple);
    lblTotalDescontado = descontado;
    auto* linea = new QLabel(multiple);
    lblLineaDtos = linea;
    linea->setFrameShape(QFrame::HLine);
    cascada->addWidget(linea, 5, 0, 1, 4);
    cascada->addWidget(obtenido, 6, 0, 1, 2);
    cascada->addWidget(descontado, 6, 2, 1, 2, Qt::AlignRight);

    auto* layout = new QGridLayout(tab);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(noPasar, 0, 0);
    layout->addWidget(frame, 1, 0);
    layout->addWidget(multiple, 1, 1, Qt::AlignTop);
    layout->setColumnStretch(0, 1);
}

void FrmMvVentasTotales::buildPaymentsTab(QWidget* tab)
{
    auto* titulo = newHeading(tab);
    Label2 = titulo;
    titulo->setAutoFillBackground(true);
    titulo->setAlignment(Qt::AlignCenter);
    auto* grid = new FlexGridWidget(tab);
    grid->setObjectName(QStringLiteral("MSFlexGrid2"));
    grid->setWidth(kGridWidth);
    grid->setHeight(kGridHeight);
    grid->setMinimumSize(workstation::twipsToPixelsX(kGridWidth), workstation::twipsToPixelsY(kGridHeight));
    // The cashier always sees the cell the cursor is on, wherever the dialog's code moved it.
    grid->setFollowCurrent(true);
    MSFlexGrid2 = grid;
    // The floating cell editor: a child of the tab beside the grid, laid over a cell where
    // MSFlexGrid2->cellGeometry() says, outside the tab's layout.
    auto* editor = new EntryField(tab);
    editor->setObjectName(QStringLiteral("txtEdit2"));
    editor->hide();
    txtEdit2 = editor;
    auto* consulta = new CommandButton(QStringLiteral("[F5] Consultar"), tab);
    CmdConsulta = consulta;
    auto* recibo = new QCheckBox(QStringLiteral("&Imprimir Recibo"), tab);
    ChkImprimeCobranza = recibo;

    auto* totales = new QGroupBox(QStringLiteral("TOTALES"), tab);
    FrmTotales = totales;
    auto* cajas = new QGridLayout(totales);
    cajas->setVerticalSpacing(2);
    struct Box {
        FormControl<QLineEdit>* shared;
        FormControl<EntryField>* own;
        const char* caption;
    };
    const Box boxes[6] = {
        {&TxtTot_Debitos, nullptr, "Comprobantes"},
        {&TxtTot_Cobrado, nullptr, "Total Medios de Pago"},
        {&TxtTot_Creditos, nullptr, "Anticipos/N.Creditos Aplicados "},
        {&TxtTot_Descuentos, nullptr, "Importe Descuentos Otorgados "},
        {&TxtAnticipo, nullptr, "Anticipo a Generar"},
        {nullptr, &TxtImporteRecargo, "Importe Recargo"},
    };
    for (int i = 0; i < 6; ++i) {
        EntryField* box = totalBox(totales);
        if (boxes[i].shared)
            *boxes[i].shared = box;
        else
            *boxes[i].own = box;
        cajas->addWidget(new QLabel(QString::fromLatin1(boxes[i].caption), totales), i % 3, (i / 3) * 2);
        cajas->addWidget(box, i % 3, (i / 3) * 2 + 1);
    }

    auto* oculto = new QGroupBox(QStringLiteral("FRAME OCULTO"), tab);
    Frame2 = oculto;
    auto* retenciones = new QGridLayout(oculto);
    const std::pair<FormControl<EntryField>*, const char*> ret[3] = {{&TxtTot_RetGan2, "Retención de Ganancias"},
                                                                     {&TxtTot_RetIB2, "Retención de Ing.Brutos"},
                                                                     {&TxtTot_RetIVA2, "Retencion de IVA"}};
    for (int i = 0; i < 3; ++i) {
        EntryField* box = totalBox(oculto);
        *ret[i].first = box;
        retenciones->addWidget(new QLabel(QString::fromUtf8(ret[i].second), oculto), i, 0);
        retenciones->addWidget(box, i, 1);
    }

    auto* acciones = new QHBoxLayout;
    acciones->addWidget(consulta);
    acciones->addWidget(recibo);
    acciones->addStretch(1);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(titulo);
    layout->addWidget(grid, 1);
    layout->addLayout(acciones);
    layout->addWidget(totales);
    layout->addWidget(oculto);
}

void FrmMvVentasTotales::restoreDesignState()
{
    setWindowTitle(QStringLiteral("Totales"));
    {
        const QSignalBlocker quiet(static_cast<QTabWidget*>(SSTab1));
        SSTab1->setTabEnabled(1, true);
        SSTab1->setCurrentIndex(0);
        m_previousTab = 0;
    }
    // The totals tab's field that the focus goes to when the tab comes forward (the tab switch puts it there).
    TxtFields[1]->setFocus();
    ChkNoPasarACosto->setVisible(false);
    ChkNoPasarACosto->setChecked(false);
    ChkDtoParcial->setChecked(false);
    ChkImprimeCobranza->setChecked(false);
    CmdCargaPercepciones->setVisible(true);
    FrmDtoMultiple->setVisible(false);
    Frame2->setVisible(false);
    lblTotalDescontado->clear();
    for (QLabel* label : lblTotales.members())
        label->setVisible(true);
    for (QLabel* label : lblPorcDto.members())
        label->setVisible(true);
    for (int i = 0; i < 22; ++i) {
        QLabel* label = lblTotales[i];
        label->setText(QString::fromUtf8(kLabelCaptions[i]));
        QFont font = label->font();
        font.setPointSizeF(QWidget::font().pointSizeF());
        font.setItalic(false);
        font.setBold(i == 10);
        label->setFont(font);
        workstation::setForeColor(*label, kBlack);
    }
    const std::pair<FormControl<QLabel>*, const char*> grupos[3] = {
        {&lbldescServicios, "Servicios"}, {&lbldescArticulos, "Artículos"}, {&LblOtrosConceptos, "Otros Conceptos"}};
    for (const auto& [label, text] : grupos) {
        (*label)->setText(QString::fromUtf8(text));
        QFont font = (*label)->font();
        font.setBold(false);
        (*label)->setFont(font);
        workstation::setForeColor(**label, kBlack);
    }
    for (EntryField* field : TxtFields) {
        if (!field->property("designLocked").isValid()) continue; // a member a caller added
        field->setVisible(true);
        field->setEnabled(true);
        field->setLocked(field->property("designLocked").toBool());
        field->setText(pricing::money(Currency()));
        field->setBackColor(fieldBackColor(field->DataField()));
        field->setForeColor(kBlack);
    }
    for (QLineEdit* box : {TxtTot_Debitos.get(), TxtTot_Cobrado.get(), TxtTot_Creditos.get(), TxtTot_Descuentos.get(),
                           TxtAnticipo.get(), static_cast<QLineEdit*>(TxtImporteRecargo.get())})
        box->setText(pricing::money(Currency())); // a zero amount, written as the workstation writes amounts
    txtEdit2->hide();
    txtEdit2->clear();
}
