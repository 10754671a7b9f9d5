#pragma once

#include <QLocale>

// Sets the default locale for one test and puts the previous one back afterwards.
class LocaleGuard
{
public:
    explicit LocaleGuard(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleGuard() { QLocale::setDefault(m_saved); }
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

    static QLocale spanishArgentina() { return QLocale(QLocale::Spanish, QLocale::Argentina); }

private:
    QLocale m_saved;
};
