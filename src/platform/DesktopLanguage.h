#pragma once

#include <QLocale>
#include <QString>

// The language of Qt's own texts around ours: the standard buttons of message boxes, the date picker's
// navigation, the editing menus of text boxes. Every program of the ERP that shows windows installs it at start.
namespace workstation
{

// Loads Qt's Spanish catalogues into the application (once; a second call changes nothing). False when a
// catalogue cannot be loaded: those texts stay in English, and the program goes on.
bool installSpanishTexts();
// Takes the catalogues out again, as a program that never installed them (tests).
void removeSpanishTexts();

// The locale of the dates that widgets show (month and day names, the first day of the week): the workstation's
// when it is Spanish, else Spanish. Numbers keep the workstation's regional settings.
QLocale dateLocale();

} // namespace workstation
