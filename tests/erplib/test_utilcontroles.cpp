/*
 * Checks the helpers that forms use on their input controls: finding a field by its DataField
 * property, moving the focus on Enter, filtering typed keys and selecting text. The tests work on
 * real Qt widgets. Form supplies a window with edits, a label and a button created in a fixed
 * order, on which the expected indexes and the focus order depend.
 */
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "erplib/UtilControles.h"

namespace
{

// A form with a TxtFields control array, as the dialogs build it.
struct Form {
    QWidget window;
    ControlArray<QLineEdit> TxtFields;
    QLabel* label = nullptr;
    QPushButton* aceptar = nullptr;

    explicit Form(const QStringList& dataFields)
    {
        auto* layout = new QVBoxLayout(&window);
        for (const QString& name : dataFields) {
            auto* field = new QLineEdit(&window);
            // IndiceControl finds a control through this property, not through the text it shows.
            field->setProperty("DataField", name);
            layout->addWidget(field);
            TxtFields << field;
        }
        label = new QLabel(QStringLiteral("Total"), &window);
        layout->addWidget(label);
        aceptar = new QPushButton(QStringLiteral("Aceptar"), &window);
        layout->addWidget(aceptar);
    }
};

TEST(UtilControles, IndiceControlFindsTheDataFieldWithoutRegardToCase)
{
    Form form({"CUOTAS", "TOTAL", "AlicIva", "PercepIb", "RECARGO"});
    // The whole name must match: "TOTAL " with its trailing blank gives -1, as does an empty name.
    const struct {
        const char* name;
        int index;
    } cases[] = {{"Total", 1},  {"AlicIVA", 2},  {"PercepIB", 3}, {"recargo", 4},
                 {"CUOTAS", 0}, {"importe", -1}, {"", -1},        {"TOTAL ", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(UtilControles().IndiceControl(QString::fromLatin1(c.name), form.TxtFields), c.index) << c.name;

    // The label shows "Total" but has no DataField, so it is passed over and the edit at index 1
    // is the match.
    QList<QWidget*> widgets{form.label, form.TxtFields[1]};
    EXPECT_EQ(UtilControles().IndiceControl(QStringLiteral("total"), widgets), 1);
}

TEST(UtilControles, EsTeclaEnterOnlyForEnter)
{
    EXPECT_TRUE(UtilControles().EsTeclaEnter(Qt::Key_Return));
    EXPECT_TRUE(UtilControles().EsTeclaEnter(Qt::Key_Enter));
    EXPECT_TRUE(UtilControles().EsTeclaEnter(13));
    for (int key : {int(Qt::Key_Escape), int(Qt::Key_Tab), int(Qt::Key_Down), int(Qt::Key_F2), 0, 27, 40})
        EXPECT_FALSE(UtilControles().EsTeclaEnter(key)) << key;
}

TEST(UtilControles, AvanzarControlMovesToTheNextControlThatTakesFocus)
{
    Form form({"A", "B", "C", "D"});
    form.TxtFields[1]->setEnabled(false);
    form.TxtFields[2]->hide();
    // Child controls count as visible only once their window is shown, which is what sets the
    // hidden third field apart from the rest.
    form.window.show();

    UtilControles().AvanzarControl(13, form.TxtFields[0]);
    // Asked of the window, which remembers the child given focus even when the desktop has not
    // made the window active.
    EXPECT_EQ(form.window.focusWidget(), form.TxtFields[3]); // disabled, hidden and labels skipped
    UtilControles().AvanzarControl(13, form.TxtFields[3]);
    EXPECT_EQ(form.window.focusWidget(), form.aceptar);
    UtilControles().AvanzarControl(13, form.aceptar);
    EXPECT_EQ(form.window.focusWidget(), form.TxtFields[0]); // round to the first again
}

TEST(UtilControles, FiltrarTeclaKeepsNumericFieldsNumeric)
{
    QLineEdit numeric;
    numeric.setProperty("Numerico", true);
    QLineEdit text;
    // FiltrarTecla rewrites the key in place, and 0 swallows it. In a field marked Numerico both
    // "." and "," become the decimal symbol of the locale: a comma typed under US English gives a
    // point, a point under the Argentine locale gives a comma. Backspace and Enter pass. The
    // letter passes when the field is not marked or there is no control.
    const struct {
        QLocale locale;
        QWidget* control;
        int key;
        int expected;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), &numeric, '7', '7'},
        {QLocale(QLocale::English, QLocale::UnitedStates), &numeric, '-', '-'},
        {QLocale(QLocale::English, QLocale::UnitedStates), &numeric, '.', '.'},
        {QLocale(QLocale::English, QLocale::UnitedStates), &numeric, ',', '.'},
        {QLocale(QLocale::English, QLocale::UnitedStates), &numeric, 'a', 0},
        {QLocale(QLocale::English, QLocale::UnitedStates), &numeric, ' ', 0},
        {QLocale(QLocale::English, QLocale::UnitedStates), &numeric, 8, 8},   // backspace
        {QLocale(QLocale::English, QLocale::UnitedStates), &numeric, 13, 13}, // Enter
        {QLocale(QLocale::Spanish, QLocale::Argentina), &numeric, '.', ','},
        {QLocale(QLocale::Spanish, QLocale::Argentina), &numeric, ',', ','},
        {QLocale(QLocale::English, QLocale::UnitedStates), &text, 'a', 'a'},
        {QLocale(QLocale::English, QLocale::UnitedStates), nullptr, 'a', 'a'},
    };
    for (const auto& c : cases) {
        QLocale::setDefault(c.locale);
        int key = c.key;
        UtilControles().FiltrarTecla(c.control, key);
        EXPECT_EQ(key, c.expected) << char(c.key) << " in " << c.locale.name().toStdString();
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

TEST(UtilControles, SeleccionarTextoSelectsTheWholeText)
{
    QLineEdit edit(QStringLiteral("  123,45 "));
    UtilControles().SeleccionarTexto(&edit, true);
    EXPECT_EQ(edit.selectedText(), QStringLiteral("  123,45 "));
    UtilControles().SeleccionarTexto(&edit, false);
    EXPECT_FALSE(edit.hasSelectedText());

    QTextEdit memo;
    memo.setPlainText(QStringLiteral("uno\ndos"));
    UtilControles().SeleccionarTexto(&memo);
    // Seven counts the line break too, which the cursor returns as one separator character: 3 + 1
    // + 3.
    EXPECT_EQ(memo.textCursor().selectedText().size(), 7);
    // A null control must be accepted without a crash; there is no result to compare.
    UtilControles().SeleccionarTexto(nullptr);
}

} // namespace
