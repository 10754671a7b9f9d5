/*
 * Builds a keypad of buttons around a text box and turns presses into edits of that box's text. A
 * digit or point press works in two halves: mouse down empties the box when a new number starts,
 * mouse up appends the character. The click handlers leave it to the box's Change event to tell
 * the host about the text, through TxtImporte_Change and TeclaPulsada, so physical keys, on-screen
 * keys and setImporte share one path. ImporteIniciado links the presses: CmbBoton_MouseDown sets
 * it and an accepted OK clears it.
 */
#include "UCTecladoNum.h"

#include "erplib/UtilCadenas.h"
#include "platform/FormBase.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"
#include "platform/Vb.h"

namespace
{

// Keys of 855 x 735 twips, rows 840 apart; the columns keep the same gap.
constexpr int kKeyWidth = 855;
constexpr int kKeyHeight = 735;
// 840 - 735 leaves 105 twips between rows, and 960 - 855 leaves the same between columns; a change
// of key size needs the matching pitch changed with it.
constexpr int kRowPitch = 840;
constexpr int kColumnPitch = 960;

// A key over several rows also covers the gaps between them: rows = 3 gives 735 + 2 * 840 = 2,415
// twips, which ends level with a single key two rows further down.
QRect keyRect(int row, int column, int rows = 1)
{
    using namespace workstation;
    const int left = twipsToPixelsX(column * kColumnPitch);
    const int top = twipsToPixelsY(row * kRowPitch);
    return QRect(left, top, twipsToPixelsX(kKeyWidth), twipsToPixelsY(kKeyHeight + (rows - 1) * kRowPitch));
}

} // namespace

UCTecladoNum::UCTecladoNum(QWidget* parent) : QWidget(parent)
{
    // Row by row: 7 8 9 Supr / 4 5 6 OK / 1 2 3 / . 0 and the value box.
    const int digits[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int digit = digits[row][column];
            auto* key = new CommandButton(QString::number(digit), this);
            key->setGeometry(keyRect(row, column));
            // With the digit as index, the mouse handlers can append Index itself and
            // ColorTeclaPresionada can find a key by subtraction.
            CmbBoton.Load(digit, key);
        }
    }
    auto* point = new CommandButton(QStringLiteral("."), this);
    point->setGeometry(keyRect(3, 0));
    CmbBoton.Load(10, point);
    auto* zero = new CommandButton(QStringLiteral("0"), this);
    zero->setGeometry(keyRect(3, 1));
    CmbBoton.Load(0, zero);

    CmdBorrar = new CommandButton(QStringLiteral("Supr"), this);
    CmdBorrar->setGeometry(keyRect(0, 3));
    CmdAceptar = new CommandButton(QStringLiteral("OK"), this);
    CmdAceptar->setGeometry(keyRect(1, 3, 3));

    TxtImporte = new EntryField(this);
    const QRect cell = keyRect(3, 2);
    TxtImporte->setGeometry(cell.left(), cell.top(), workstation::twipsToPixelsX(255),
                            workstation::twipsToPixelsY(285));
    TxtImporte->setBackColor(workstation::kVbButtonFace);
    TxtImporte->setForeColor(workstation::kVbButtonFace);
    TxtImporte->setFrame(false);
    // The key at row 3, column 3 is the bottom right corner of the pad. QRect::right() and
    // bottom() name the last pixel inside, so 1 is added to get the full size.
    setFixedSize(keyRect(3, 3).right() + 1, keyRect(3, 3).bottom() + 1);

    // Has to follow the loads above, since it colours the keys the array holds at this point.
    for (CommandButton* key : CmbBoton)
        key->setBackColor(ColorNormal);
    connectEvents(this, CmbBoton, &CommandButton::MouseDown, &UCTecladoNum::CmbBoton_MouseDown);
    connectEvents(this, CmbBoton, &CommandButton::MouseUp, &UCTecladoNum::CmbBoton_MouseUp);
    for (CommandButton* key : {CmdBorrar, CmdAceptar}) {
        key->setBackColor(ColorNormal);
        // Pressed by key or by mouse, the key shows it.
        connect(key, &CommandButton::KeyDown, this, [this, key] { key->setBackColor(ColorPresionada); });
        connect(key, &CommandButton::KeyUp, this, [this, key] { key->setBackColor(ColorNormal); });
    }
    connect(CmdBorrar, &CommandButton::MouseDown, this, [this] { CmdBorrar->setBackColor(ColorPresionada); });
    connect(CmdBorrar, &CommandButton::MouseUp, this, [this] { CmdBorrar->setBackColor(ColorNormal); });
    connectEvent(this, CmdBorrar, &QPushButton::clicked, &UCTecladoNum::CmdBorrar_Click);
    connectEvent(this, CmdAceptar, &QPushButton::clicked, &UCTecladoNum::CmdAceptar_Click);
    connectEvent(this, TxtImporte, &EntryField::Change, &UCTecladoNum::TxtImporte_Change);
    connect(TxtImporte, &EntryField::KeyDown, this,
            [this](int& KeyCode, int&) { ColorTeclaPresionada(KeyCode, true); });
    connect(TxtImporte, &EntryField::KeyUp, this, [this](int& KeyCode, int&) { ColorTeclaPresionada(KeyCode, false); });
}

void UCTecladoNum::setImporte(const QString& Valor)
{
    TxtImporte->setText(Valor);
}

void UCTecladoNum::TeclaPulsada()
{
    // The signal passes a reference, so it gets a local copy: a slot that changes the text leaves
    // the box as it is.
    QString texto = TxtImporte->text();
    Q_EMIT ImporteModificado(texto);
}

void UCTecladoNum::TeclaOK()
{
    Q_EMIT ConfirmaImporte();
}

// Key code 55 gives 55 - 48 = 7 and 103 gives 103 - 96 = 7, so both sevens paint the same
// on-screen key. Codes outside the tested ranges paint nothing, which also keeps the index within
// 0 to 9.
void UCTecladoNum::ColorTeclaPresionada(int KeyCode, bool presionada)
{
    const quint32 color = presionada ? ColorPresionada : ColorNormal;
    if (KeyCode == 8)
        CmdBorrar->setBackColor(color);
    else if (KeyCode >= 48 && KeyCode <= 57)
        CmbBoton[KeyCode - 48]->setBackColor(color);
    else if (KeyCode >= 96 && KeyCode <= 105)
        CmbBoton[KeyCode - 96]->setBackColor(color);
}

void UCTecladoNum::TxtImporte_Change()
{
    TeclaPulsada();
}

void UCTecladoNum::CmbBoton_MouseDown(int Index)
{
    // The first key after OK starts a new number.
    if (!ImporteIniciado) {
        ImporteIniciado = true;
        // If the box held text, emptying it is a change in its own right: the host hears of an
        // empty amount before the digit arrives on release.
        TxtImporte->setText(QString());
    }
    CmbBoton[Index]->setBackColor(ColorPresionada);
}

void UCTecladoNum::CmbBoton_MouseUp(int Index)
{
    // The character goes in on release; a failing step does not stop the next one.
    const OnError resumeNext = OnError::resumeNext();
    resumeNext([&] { CmbBoton[Index]->setBackColor(ColorNormal); });
    resumeNext([&] {
        // The new character goes after the current text: "12" and key 5 give "125", while the
        // point key leaves "12.5" unchanged.
        const QString texto = TxtImporte->text();
        if (Index == 10) {
            // One separator at most; a "," pushed in by the host counts as one.
            if (!texto.contains(QLatin1Char('.')) && !texto.contains(QLatin1Char(',')))
                TxtImporte->setText(texto + QLatin1Char('.'));
        } else if (Index >= 0 && Index <= 9) {
            TxtImporte->setText(texto + QString::number(Index));
        }
    });
    // The focus goes back to the box with the cursor at the end, so that typing on the physical
    // keyboard carries on after the last character.
    resumeNext([&] {
        TxtImporte->setFocus(Qt::OtherFocusReason);
        TxtImporte->setCursorPosition(int(TxtImporte->text().size()));
    });
}

void UCTecladoNum::CmdBorrar_Click()
{
    const OnError resumeNext = OnError::resumeNext();
    resumeNext([&] { TxtImporte->setFocus(Qt::OtherFocusReason); });
    // Measured once, before the text changes: "125" gives 3 and Left keeps "12". An empty box
    // gives 0 and stays untouched.
    const int n = vb::Len(vb::Trim(TxtImporte->text()));
    resumeNext([&] { TxtImporte->setCursorPosition(n); });
    resumeNext([&] {
        if (n > 0) TxtImporte->setText(vb::Left(TxtImporte->text(), n - 1));
    });
}

void UCTecladoNum::CmdAceptar_Click()
{
    // A number the amount type cannot hold stays as typed, and the next key still adds to it: the host, told of
    // the OK, finds it in its field and says why it cannot take it.
    if (!amountFits(TxtImporte->text())) {
        TeclaOK();
        return;
    }
    // The text goes through the amount type and back, so the box ends up with that type's own form
    // of the number. This comes before TeclaOK, so that a change it causes reaches the host ahead
    // of ConfirmaImporte.
    setImporte(vb::CStr(QVariant::fromValue(UtilCadenas().TextoACurrency(TxtImporte->text()))));
    ImporteIniciado = false;
    TeclaOK();
}
