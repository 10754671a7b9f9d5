/*
 * Loads the Spanish translators into the application and keeps them in one shared record, which
 * removal walks and then resets so that a later install starts afresh; the locale that picks the
 * catalogues is also the one for dates.
 */
#include "platform/DesktopLanguage.h"

#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace workstation
{

namespace
{

// Qt's catalogues: the widgets' own texts, and the browser's (its context menu).
const char* const kCatalogues[] = {"qtbase", "qtwebengine"};

struct Catalogues {
    std::vector<std::unique_ptr<QTranslator>> translators;
    bool tried = false;
    bool complete = false;
};

Catalogues& installed()
{
    static Catalogues catalogues;
    return catalogues;
}

} // namespace

bool installSpanishTexts()
{
    Catalogues& catalogues = installed();
    if (catalogues.tried) return catalogues.complete;
    // Set before loading, so a failed attempt is remembered too: later calls return false without
    // loading again until removal resets the record.
    catalogues.tried = true;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale spanish = dateLocale();
    catalogues.complete = true;
    for (const char* catalogue : kCatalogues) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(spanish, QString::fromLatin1(catalogue), QStringLiteral("_"), folder) ||
            !QCoreApplication::installTranslator(translator.get())) {
            catalogues.complete = false;
            // The failed translator is destroyed here, and the loop still tries the next
            // catalogue.
            continue;
        }
        // The application holds only a pointer, so the record must keep the translator alive while
        // it is installed.
        catalogues.translators.push_back(std::move(translator));
    }
    return catalogues.complete;
}

void removeSpanishTexts()
{
    Catalogues& catalogues = installed();
    for (const std::unique_ptr<QTranslator>& translator : catalogues.translators)
        QCoreApplication::removeTranslator(translator.get());
    catalogues = Catalogues();
}

QLocale dateLocale()
{
    const QLocale workstation = QLocale::system();
    return workstation.language() == QLocale::Spanish ? workstation : QLocale(QLocale::Spanish);
}

} // namespace workstation
