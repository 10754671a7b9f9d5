#pragma once

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>

#include "ViewerTestSupport.h"
#include "common/BrowserTestSupport.h"
#include "common/PinnedClock.h"
#include "common/ScopedEnv.h"
#include "platform/Dialogs.h"
#include "viewers/LinkedViewer.h"

// The demo database, a report folder of the test's own (its name may hold a link marker), the clock pinned,
// scripted boxes.
struct ViewerWindowFixture {
    explicit ViewerWindowFixture(const QString& folderName = QStringLiteral("informes"))
        : reportDir(root.filePath(folderName)), tmp("TMPDIR", QFile::encodeName(reportDir))
    {
        QDir().mkpath(reportDir);
    }
    // No viewer outlives its test.
    ~ViewerWindowFixture()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<LinkedViewer*>(window)) delete window;
    }

    int accessRows() const { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Control_Acceso")).toInt(); }

    // Whether the window's browser comes to show `text` on a page it has loaded whole (it loads on its own).
    static bool shows(LinkedViewer& window, const QString& text)
    {
        return browsertest::waitUntil([&] {
            return browsertest::runScript(*window.wbExplorer,
                                          QStringLiteral("document.readyState == 'complete' && document.body ? "
                                                         "document.body.innerText : ''"))
                .toString()
                .contains(text);
        });
    }

    TestDatabase db;
    PinnedClock clock{PinnedViewerDay};
    ScriptedDialogs dialogs;
    QTemporaryDir root;
    QString reportDir;
    ScopedEnv tmp;
};
