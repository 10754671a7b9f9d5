#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QTextEdit>

// What of a message box shown on the screen the operator could not see: the parts that lie outside the screen's
// available area or outside the box, or are hidden. "" when the box, the widget that shows `question` and every
// button are on the screen.
inline QString offScreenParts(const QDialog& box, const QString& question)
{
    const QRect area = (box.screen() ? box.screen() : QGuiApplication::primaryScreen())->availableGeometry();
    QStringList off;
    const auto check = [&](const QWidget& widget, const QString& name) {
        const QRect global(widget.mapToGlobal(QPoint(0, 0)), widget.size());
        const QRect inBox(widget.mapTo(&box, QPoint(0, 0)), widget.size());
        if (!widget.isVisible() || !area.contains(global) || !box.rect().contains(inBox))
            off << QStringLiteral("%1 at %2,%3 %4x%5 (screen %6x%7)")
                       .arg(name)
                       .arg(global.x())
                       .arg(global.y())
                       .arg(global.width())
                       .arg(global.height())
                       .arg(area.width())
                       .arg(area.height());
    };
    if (box.frameGeometry().height() > area.height() || !area.contains(box.frameGeometry()))
        off << QStringLiteral("the box, %1 px tall").arg(box.frameGeometry().height());
    const QLabel* questionLabel = nullptr;
    for (const QLabel* label : box.findChildren<QLabel*>())
        if (label->isVisible() && label->text().contains(question)) questionLabel = label;
    if (questionLabel)
        check(*questionLabel, QStringLiteral("the question"));
    else
        off << QStringLiteral("no label shows the question");
    for (const QAbstractButton* button : box.findChildren<QAbstractButton*>())
        check(*button, button->text());
    return off.join(QStringLiteral("; "));
}

// The lines a message box shows, in its labels and lists, without the blank ones.
inline QStringList shownLines(const QDialog& box)
{
    QStringList lines;
    for (const QWidget* widget : box.findChildren<QWidget*>()) {
        if (!widget->isVisible()) continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            lines << label->text().split(u'\n');
        else if (const auto* list = qobject_cast<const QTextEdit*>(widget))
            lines << list->toPlainText().split(u'\n');
    }
    lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    return lines;
}
