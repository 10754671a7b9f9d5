/*
 * Takes the place of the installed ViewerOpener and appends each request to a list instead of
 * opening a viewer, then puts the earlier opener back on destruction. PrintTo gives GoogleTest a
 * readable form of those requests.
 */
#pragma once

#include <QList>

#include <ostream>

#include "report/ViewerRequest.h"

// An opener that records what the link handlers ask for, installed while it lives.
class RecordingViewerOpener : public ViewerOpener
{
public:
    // The earlier opener is read before this one goes in; otherwise the destructor would reinstall
    // this object.
    RecordingViewerOpener() : m_previous(installedViewerOpener()) { installViewerOpener(this); }
    ~RecordingViewerOpener() override { installViewerOpener(m_previous); }
    RecordingViewerOpener(const RecordingViewerOpener&) = delete;
    RecordingViewerOpener& operator=(const RecordingViewerOpener&) = delete;

    void open(const ViewerRequest& request) override { requests.append(request); }

    QList<ViewerRequest> requests;

private:
    ViewerOpener* m_previous;
};

// Requests as test failures print them.
inline void PrintTo(const ViewerRequest& r, std::ostream* os)
{
    // Indexed by the numeric value of r.kind, so the names must follow the enum's order.
    static const char* kinds[] = {"Stock", "SalesVoucher", "PurchaseVoucher", "Receipt", "Entry"};
    *os << kinds[int(r.kind)] << " [" << r.key.type.toStdString() << "|" << r.key.branch.toStdString() << "|"
        << r.key.number.toStdString() << "|" << r.key.letter.toStdString() << "] account [" << r.account.toStdString()
        << "] " << (r.window == ViewerWindow::Shared ? "shared" : "new");
}
