#pragma once

#include <QPointer>
#include <QString>

class QLabel;
class QWidget;

// The wait window: a small window without modality that stays in front while the caller works. Every
// change is painted at once, without waiting for the message loop.
class clsVentanaEspera
{
public:
    clsVentanaEspera() = default;
    ~clsVentanaEspera();
    clsVentanaEspera(const clsVentanaEspera&) = delete;
    clsVentanaEspera& operator=(const clsVentanaEspera&) = delete;

    // Shows the window with the caption (the style number is not used).
    void Abrir(const QString& Titulo, int Estilo = 0);
    // Shows three lines of text in it; opens the window first when it is not open.
    void MostrarMensaje(int Estilo, const QString& Linea1, const QString& Linea2 = QString(),
                        const QString& Linea3 = QString());
    // Closes the window; harmless when none is shown.
    void Cerrar();

    // Ours: the open window (its labels are "Linea1" to "Linea3"), nullptr when closed.
    QWidget* window() const { return m_window; }

private:
    void ensureWindow();
    void paintNow();

    QPointer<QWidget> m_window;
    QLabel* m_lines[3] = {nullptr, nullptr, nullptr};
};

clsVentanaEspera& VentanaEspera();
