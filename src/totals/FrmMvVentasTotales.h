#pragma once

#include <array>
#include <optional>

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include "TotalsCalculation.h"
#include "platform/Currency.h"
#include "platform/FlexGridWidget.h"
#include "platform/FormBase.h"
#include "platform/FormControls.h"
#include "pricing/TotalsDialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class Recordset;

// The sales totals and payment dialog ("Totales"): the pricing engine's totals dialog. The engine fills its
// public fields, runs its set-up (Load) and calculation, shows it modally and reads the figures back; the
// dialog hides itself when the operator accepts (F2) or cancels (Esc).
//
// Tab 0 shows the voucher's partial, discounts, nets, VAT amounts, perceptions, taxes and total in the 38
// members of TxtFields, each known by its DataField; every field is checked on Enter and when it is left
// (CampoValida), which stores the value and recalculates. Tab 1 holds the payment-means grid MSFlexGrid2
// (18 columns, see payments/ModMediosDePago.h), the totals it feeds and the floating cell editor txtEdit2.
//
// Loading. Constructing the dialog touches no database. The first touch of a control, or Load(), builds the
// controls and runs the set-up; every later Load() runs the set-up again for the voucher just handed in, on the
// controls already built: the design state of the controls, the rates, the base copies, the flags, the grid
// and the perceptions by province all start anew. Every public method works on a dialog that is never shown.
class FrmMvVentasTotales : public FormBase, public TotalsDialog, protected TotalsState
{
    Q_OBJECT
public:
    explicit FrmMvVentasTotales(QWidget* parent = nullptr);
    ~FrmMvVentasTotales() override;

    // Public fields of the dialog's own (the engine's are TotalsDialog's).
    QString pAlicIVA1;         // declared, not used
    QString pFechaCpte;        // voucher date; cheque due dates may not precede it
    Currency mTotalDescuentos; // 0 after an acceptance that stayed open or had no payment rows
    Currency mTotalDebitos;    // declared, not used
    Currency mTotalCobrado;
    Currency mTotalCreditos;
    Currency mTotalAnticipo;

    // --- Controls ------------------------------------------------------------------------------------------
    FormControl<QTabWidget> SSTab1{this}; // tab 0 "&Totales", tab 1 "Carga de &Medios de pago"
    // Tab 0.
    FormControl<QCheckBox> ChkNoPasarACosto{this};
    FormControl<QGroupBox> FrameTot{this};
    ControlArray<QLabel> lblTotales{this}; // 22 captions; members 2 and 21 carry DataFields AlicIva3, AlicIva2
    ControlArray<QLabel> lblPorcDto{this}; // "% Dto" beside the three group discounts
    FormControl<QLabel> lbldescServicios{this};
    FormControl<QLabel> lbldescArticulos{this};
    FormControl<QLabel> LblOtrosConceptos{this};
    FormControl<CommandButton> CmdCargaPercepciones{this};
    FormControl<QCheckBox> ChkDtoParcial{this};
    FormControl<QGroupBox> FrmDtoMultiple{this};
    FormControl<QLabel> Label3{this};
    FormControl<QLabel> lblTotalDescontado{this};
    FormControl<QLabel> lblLineaDtos{this};
    // Tab 1. TxtTot_Debitos, TxtTot_Cobrado, TxtTot_Creditos, TxtTot_Descuentos and TxtAnticipo are
    // TotalsDialog's.
    FormControl<QLabel> Label2{this};
    FormControl<FlexGridWidget> MSFlexGrid2{this};
    FormControl<EntryField> txtEdit2{this};
    FormControl<CommandButton> CmdConsulta{this};
    FormControl<QCheckBox> ChkImprimeCobranza{this};
    FormControl<QGroupBox> FrmTotales{this};
    FormControl<EntryField> TxtImporteRecargo{this};
    FormControl<QGroupBox> Frame2{this}; // "FRAME OCULTO": hidden, nothing fills its boxes
    FormControl<EntryField> TxtTot_RetGan2{this};
    FormControl<EntryField> TxtTot_RetIB2{this};
    FormControl<EntryField> TxtTot_RetIVA2{this};
    // Below the tabs.
    FormControl<QGroupBox> FrmBtn{this};
    FormControl<CommandButton> CmdAceptar{this};
    FormControl<CommandButton> CmdCancelar{this};

    // --- What the engine drives (TotalsDialog) --------------------------------------------------------------
    void Load() override;
    void CalcularTotales(bool CalcularIVA = false, bool ReCalcularNeto = false) override;
    void InicializaGrids() override;
    void MediosPagoDefault() override;
    void ObtieneTotales() override;
    void ShowModal() override;
    void Hide() override;

    // --- Totals tab --------------------------------------------------------------------------------------------
    static Currency ImportePorcentajeDto(Currency Importe, double PorcDto);
    static Currency ImporteMenosPorcDto(Currency Importe, double PorcDto);
    // Checks one field (a TxtFields member, or txtEdit2 for a payment cell), stores its value and recalculates;
    // a refusal shows one box and leaves mHayError set.
    void CampoValida(EntryField* Texto);
    // Every field, then every used payment row; false at the first refusal.
    bool DatosValidos();
    // Highlights (or restores) the caption of the field `lIndex`; purchases capture a net the operator typed,
    // and a manual total rebuilds the partial from the item groups.
    void Resalta(int lIndex, bool Resaltado);

    // --- Payment tab --------------------------------------------------------------------------------------------
    // Colours the amount of every payment row: red with white text when negative (an empty amount counts as
    // zero). The current cell walks the amounts and ends where it started.
    void PintarImportes();
    void Tot_Retenciones();
    // The cell editor's DataField, Tag and MaxLength for a grid column.
    void TextPropiedades(QLineEdit* Texto, int Columna);
    // Opens the cell editor over the grid's current cell: a character code above 32 starts it with that
    // character, a control key, Space or Enter with the cell's text. On the payment grid a cell that the row's
    // account kind closes does not open, and the amount of a foreign-currency row moves on to the next row.
    void MsflexGridEdt(FlexGridWidget* grid, EntryField* editor, int KeyAscii);
    // Moves the grid's cursor after a key in the editor (Enter, Esc, Up, Down), the editor's text committed.
    void EditKeyCode(FlexGridWidget* grid, EntryField* editor, int KeyCode, int Shift);
    // Delete empties or removes the current row, Insert adds an empty row below it.
    void MsflexKey(FlexGridWidget* grid, int KeyCode);
    // Empties the only payment row, or removes row `Enfila` of several; the totals follow.
    void PagoCpteMPVaciaLinea(int Enfila);
    // Empties row `Fila` from column `Desde` on.
    void BlanqueaFila(FlexGrid& grid, int Fila, int Desde);
    // Whether another row than the current one holds the cheque `Cheque` ("series-number", as the cheque views
    // key it) of bank `Banco`; `Enfila` then gets that row. Bank, series and number are compared one by one; two
    // rows that both hold a cheque loaded from the portfolio hold the same cheque only when the amounts, due dates
    // and accounts the portfolio's list shows are the same too. The account code is not read.
    bool PagoCpteMPDuplicado(const QString& Cuenta, const QString& Banco, const QString& Cheque, int& Enfila);
    // The card account's instalment plans: when one carries a surcharge, the instalments dialog is shown for the
    // amount the current row pays (the voucher total when it pays none), and an acceptance hands back the instalments,
    // the card amount and the surcharge (rounded to the configured decimals). Otherwise these three keep what they came
    // with. `Acepto`, when given, tells whether the dialog was shown and accepted.
    void VerCuotas(const QString& pCuenta, int& Cuotas, Currency& ImporteTJT, Currency& ImporteRecargoTJT,
                   bool& HayRecargos, bool* Acepto = nullptr);
    // F5: the lookup of the field being edited in the grid (mCampoActual), by its Tag; then as Enter. Nothing
    // before the grid was used.
    void cmdConsultar();
    // A cheque of the portfolio as its list shows it: bank, number ("series-number"), amount, due date, and the
    // account it came from (or else its own). Several cheques may share a bank and a number; these tell them apart.
    // Two are the same cheque when their values are: the codes blanks and letter case aside, the amounts and the due
    // dates as numbers and days, however each text writes them.
    struct ChequeCartera {
        QString banco, numero, importe, vencimiento, cuenta;
        bool operator==(const ChequeCartera& otro) const;
    };
    // Fills the grid's current row from the portfolio cheque `NroCheque` ("series-number") of bank `CodBanco` (the
    // one `Cheque` shows, when given; else the first), remembers which cheque the row holds (its RowData), appends
    // a row unless an acceptance is checking the rows, and removes an earlier row that held the same cheque. A cheque
    // chosen (`Cheque`) that the portfolio no longer holds is reported. False when nothing was loaded.
    bool AgregaCheque(const QString& CodBanco, const QString& NroCheque, const ChequeCartera* Cheque = nullptr);

    // --- Acceptance and cancel ----------------------------------------------------------------------------------
    void Aceptar();
    void CargarValores();
    // Whether a payment row was entered: an account, and an amount that is not zero.
    bool CargoMediosDePago();

    // --- Voucher numbering and account helpers ------------------------------------------------------------------
    QString FNTC() const;
    // Writes branch, next number and letter into the TxtFields members CABCUENTA (read), SUCURSAL, NUMERO
    // and LETRA that a caller added; without them it raises 340.
    void AsignarNumeroComprobante();
    QString ObtieneEQCpteCont(const QString& TC) const;
    QString ObtieneTipoRegCont() const;
    QString NumerarEnBaseA(const QString& TC) const;
    bool EsBiendeUso(const QString& QueCuenta, QString& CDAcum, QString& CdEjer);

    // --- Event handlers -----------------------------------------------------------------------------------------
    void Form_Activate() override;
    void SSTab1_Click(int PreviousTab);
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void CmdCargaPercepciones_Click();
    void TxtFields_GotFocus(int Index);
    void TxtFields_LostFocus(int Index);
    void TxtFields_Validate(int Index, bool& Cancel);
    void TxtFields_KeyDown(int Index, int& KeyCode, int& Shift);
    void TxtFields_KeyPress(int Index, int& KeyAscii);
    void Form_KeyDown(int& KeyCode, int& Shift) override;
    // The payment grid and its cell editor.
    void MSFlexGrid2_EnterCell();
    void MSFlexGrid2_LeaveCell();
    void MSFlexGrid2_GotFocus();
    void MSFlexGrid2_DblClick();
    void MSFlexGrid2_KeyDown(int& KeyCode, int& Shift);
    void MSFlexGrid2_KeyPress(int& KeyAscii);
    void txtEdit2_GotFocus();
    void txtEdit2_LostFocus();
    void txtEdit2_KeyPress(int& KeyAscii);
    void txtEdit2_KeyDown(int& KeyCode, int& Shift);

    // The TxtFields member with that DataField (letter case ignored); error 340 when there is none.
    EntryField* campo(const QString& dataField) const;

protected:
    void createControls(QWidget* body) override;
    void Form_Load() override;
    void Form_Unload() override;
    void TitleBarClose() override { CmdCancelar_Click(); }

    // --- Private state shared by the dialog's parts (TotalsState holds the calculation's) -----------------
    int mIndiceActual = -1;  // the TxtFields member that last got the focus
    bool mHayError = false;  // the last field check refused its value
    bool mAceptando = false; // an acceptance is under way: no recalculation, no default payment row
    int mCambiosSolapaPagos = 0;
    QString mCuentaContado; // short code of the default cash account ("MedioDePagoContado")
    QPointer<EntryField> mCampoActual;
    int mCuotas = 0;
    Currency mImporteTJT;
    Currency mImporteRecargoTJT;
    QString mUltimoPorcentDescuento;
    QString mUltimoPorcentDescuento1;
    QString mUltimoPorcentDescuento2;
    QString mUltimoPorcentDescuento3;
    QString mUltimoAlicIva;
    QString mUltimoAlicIvaRec;
    QString mUltimoAlicIva2;
    QString mUltimoAlicIva3;
    QString mUltimoImpuestoInt;
    QString mUltimoPercepIVA;
    QString mUltimoPercepIB;
    QList<ChequeCartera> m_chequesCargados; // this voucher's cheques loaded into rows; a row's RowData is its place + 1

private:
    class FieldCheck;

    void buildTotalsTab(QWidget* tab);
    void buildPaymentsTab(QWidget* tab);
    void connectFields();
    // Puts the controls back as designed, for the next voucher.
    void restoreDesignState();
    void writeDisplay(const TotalsDisplay& display);
    // What the last calculation showed in a field: the value the totals count.
    QString shownText(const EntryField* field) const;
    Currency shownAmount(const EntryField* field) const;
    // A taxed net the clerk typed (or that a typed total left): counted as typed from then on; the first rate's net
    // takes what the other rates' nets leave of it, so that its VAT follows.
    void takeTypedNet(Currency net);
    // A discount changed after a taxed net was typed: the typed net gives way to the voucher's own nets, which the
    // discounts are taken on again.
    void netsGiveWay();
    // The totals field that has the focus with a text typed over what the calculation showed, or none.
    EntryField* fieldBeingTyped() const;
    // F2's commit: the cell left open and the field being typed checked as Enter checks them, with the dialogs
    // Enter brings. False when a check refused its value.
    bool commitOpenEntry();
    // The figures and rows as the screen shows them, an entry open in a field or cell included.
    QStringList screenFigures() const;
    TotalsFigures figures() const;
    void storeFigures(const TotalsFigures& f);
    void restoreFigures(const TotalsFigures& f);
    // What a totals field's check may change, to be put back when the totals cannot hold the value it stored.
    struct CheckUndo {
        TotalsFigures figures;
        TotalsState state;
        Currency retencionIVA;
        Currency retencionIB;
        QList<QString> ultimos;
    };
    CheckUndo checkUndo() const;
    void undoCheck(const CheckUndo& undo);
    // An amount of the voucher in the currency it is paid in: at the voucher's rate, at the configured decimals,
    // when the voucher is in a foreign currency.
    Currency enMonedaDePago(Currency importe) const;
    // The voucher total of the payment tab without the surcharge an acceptance added to it.
    Currency debitosSinRecargo() const;
    // Whether the amount to collect is the caller's own, proposed as it is.
    bool cobrarDelLlamador() const;
    // What the voucher total and the surcharges leave to collect after the payments of the grid, the proposed cash
    // row left out (it takes what the others leave); `importe`, when given, in place of the current row's amount.
    // A sum the amount type cannot hold raises the overflow.
    Currency porCobrar(const Currency* importe = nullptr) const;
    // The payment grid summed, once for the proposal and the boxes alike: the rows' amounts and the discounts box
    // (collected), and the card rows' surcharges. A cell without an amount the type can hold counts as nothing; row
    // `sinFila` is left out, and `importe`, when given, counts in place of the current row's amount. A sum the amount
    // type cannot hold raises the overflow.
    struct PaymentSums {
        Currency cobrado;
        Currency recargo;
    };
    PaymentSums sumGrid(int sinFila = -1, const Currency* importe = nullptr) const;
    // What is still to collect (porCobrar), nothing when the amount type cannot hold it; while the caller sets the
    // dialog up, its own amount to collect, which the voucher total box then shows.
    std::optional<Currency> stillToCollect();
    // The row that still holds the default cash row as proposed (its account and amount untouched), or -1.
    int proposalRow() const;
    // The proposal takes what the other rows leave to collect, or goes when nothing is; false when there is none.
    // The cursor stays where it is.
    bool followProposal();
    // Writes the default cash row into row `fila` for `pendiente` (its account, description, bank and amount), and
    // with `follow` makes it the proposal that follows what is left to collect; false when the cash account is not
    // found. The cursor stays where it is.
    bool proposeCash(int fila, Currency pendiente, bool follow);
    // Whether some payment row holds an amount other than zero.
    bool amountTyped() const;
    // While no amount is typed in the grid and something is left to collect, the default cash row comes back.
    void proposeAgain();
    // After a row was committed, inserted or removed: the payment totals and the proposal follow at once.
    void paymentsChanged();
    // After a new voucher total: the proposal follows it, and the advance.
    void totalChanged();
    // The payment totals and the advance from the grid; the retention totals too, when asked.
    void sumarPagos(bool retenciones);
    // Whether payment row `fila` holds no payment: no account, and no amount but zero (a text that is no number is
    // none). Such a row is not checked by the acceptance, and the proposed cash row may take it.
    bool filaLibre(int fila) const;
    // Whether the payment totals can hold `importe` in the grid's current row.
    bool importeCabe(Currency importe) const;
    void setDebitos(const QString& text);
    // A total typed by hand: the taxed net becomes what it leaves after every other amount shown, those amounts are
    // kept, and the totals are recalculated on them.
    void keepTypedTotal();
    // What the total holds beside the taxed net, as shown: the perceptions, the internal taxes, the four VAT amounts
    // and the untaxed net.
    Currency amountsBesideTaxedNet() const;
    // The check of a totals field: the rule of its family of fields.
    void runRule(FieldCheck& check);
    void checkRate(FieldCheck& check);
    void checkTaxAmount(FieldCheck& check);
    void checkTotal(FieldCheck& check);
    void checkDiscountAmount(FieldCheck& check);
    void checkDiscountPercentage(FieldCheck& check);
    void checkNetOrPartial(FieldCheck& check);
    void checkPerception(FieldCheck& check);
    void checkCascadedDiscount(FieldCheck& check);
    void checkGroupSubtotal(FieldCheck& check);
    bool storePercentage(FieldCheck& check, DialogField<double>& figure, QString& lastText);
    void recalcChangedPurchase(FieldCheck& check, const QString& reference);
    void storeWithBase(FieldCheck& check, DialogField<Currency>& figure, Currency& base);
    // The payment grid: the checks of its cells ("MP_" names), row filling and the cell editor.
    void connectPaymentGrid();
    void runPaymentRule(FieldCheck& check);
    void checkAccount(FieldCheck& check);
    void checkAmount(FieldCheck& check);
    void checkNumber(FieldCheck& check);
    void checkBank(FieldCheck& check);
    // The portfolio's list of cheques (narrowed by `condicion`, a WHERE clause, when given); the bank and number of
    // the one chosen, and the cheque as the list shows it. False when the list is closed without a choice.
    bool elegirCheque(const QString& condicion, QString& banco, QString& numero, ChequeCartera& cheque);
    // Which portfolio cheque `NroCheque` of bank `CodBanco`, whose rows `cartera` holds from its first, is meant:
    // the one the current row holds already, or the only one, or else the one the operator chooses among them;
    // false when none is chosen.
    bool chequeDeCartera(const QString& CodBanco, const QString& NroCheque, Recordset& cartera, ChequeCartera& cheque);
    // The portfolio cheque a grid row was loaded with, if any.
    std::optional<ChequeCartera> chequeDeLaFila(int fila) const;
    void askCardData(FieldCheck& check);
    // A card row's surcharge follows the amount the row charges, which holds it: a new amount (other than
    // `importeAnterior`) carries as surcharge its part at the rate of the row's plan.
    void repriceCardSurcharge(FieldCheck& check, const QString& importeAnterior);
    // The surcharge the plan of the current row's card for `cuotas` instalments charges within the row's amount, at
    // the configured decimals; none when no plan covers them.
    std::optional<Currency> planSurcharge(int cuotas) const;
    // The voucher total, at the configured decimals, in the currency it is paid in.
    Currency cardTotal() const;
    // What a card's instalments are offered: the amount the current row pays when it has one, else the voucher total.
    Currency cardOffer() const;
    QString celda(int col) const; // the current row's cell
    void setCelda(int col, const QString& text);
    bool editorOpen() const;
    // Hides the cell editor; when it has the focus, the grid takes it (without a GotFocus of its own).
    void hideEditor();
    // The editor's text checked (as Enter checks it) and put into the grid's current cell, as the grid does when it
    // gets the focus back; the payment totals and the proposal follow. False, the editor left open, when the check
    // refused it.
    bool takeEditor();
    void nextRow(FlexGridWidget* grid);
    bool ValidaAlicuotasIVA();
    // The payment rows whose amount is zero leave the grid (the only row is emptied): they pay nothing.
    void dropZeroPayments();
    // Whether payment row `fila` holds an amount of zero (an empty amount is none).
    bool zeroAmount(int fila) const;
    // A discount amount typed in the field being checked becomes its percentage of `base`, with the decimals that take
    // the same discount off `descontable` (what the discount is taken on), checked in the field `porcentaje`;
    // `importe` is the amount the totals count now. A base of 0 refuses the amount with `sinBase`, or without it fails
    // as a division by zero.
    void discountAmountToPercentage(FieldCheck& check, Currency importe, Currency base, Currency descontable,
                                    const QString& porcentaje, const char* sinBase);
    // What the supplier's cascade took off the partial, when it runs.
    Currency cascadeTaken() const;
    // The voucher total the figures make without the overall discount.
    Currency totalWithoutDiscount() const;

    // The default cash row as MediosPagoDefault proposed it: while the operator types neither over its account nor
    // over its amount, it follows what is still to collect. Its row moves with the rows inserted or deleted above it.
    struct Proposal {
        int row = -1;
        Currency amount;
    };
    Proposal m_proposal;
    // The card rows whose amount the instalments dialog worked out (what it was offered and the surcharge), with that
    // amount: an amount the cashier typed is none of them. A row's entry moves with the rows inserted or deleted
    // above it.
    struct CardCharges {
        QHash<int, Currency> rows;
        void set(int row, Currency amount) { rows.insert(row, amount); }
        std::optional<Currency> take(int row)
        {
            const auto it = rows.constFind(row);
            if (it == rows.cend()) return std::nullopt;
            const Currency amount = *it;
            rows.erase(it);
            return amount;
        }
        // Row `row` was inserted (`step` 1) or removed (-1).
        void moved(int row, int step)
        {
            QHash<int, Currency> moved;
            for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
                if (step < 0 && it.key() == row) continue;
                moved.insert(it.key() >= row ? it.key() + step : it.key(), it.value());
            }
            rows = moved;
        }
    };
    CardCharges m_cargosTarjeta;
    TotalsDisplay m_shown; // what the last calculation showed
    // The voucher's own taxed nets as the caller handed them in: in all, and at each of the three rates.
    std::array<Currency, 4> m_netosPropios;

    int m_previousTab = 0;
    mutable QHash<QString, QPointer<EntryField>> m_camposPorNombre; // DataField in lower case -> member
    Currency m_recargoEnDebitos;   // the card surcharge an acceptance added to TxtTot_Debitos
    bool m_cobrarDelTotal = false; // the amount to collect is the foreign-currency total at its rate
    bool m_quietGridFocus = false; // the grid takes the focus from a closing editor: no GotFocus
    bool m_takingEditor = false;   // the text left open in a cell is being checked
    // The field (or the cell editor) whose Enter is moving the focus on, with the text it checked.
    QPointer<EntryField> m_checkedByEnter;
    QString m_checkedText;
};

// Makes the engine create this dialog (TotalsDialog::setFactory).
void installSalesTotalsDialog();
