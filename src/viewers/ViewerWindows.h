#pragma once

#include <QPointer>

#include "report/ViewerRequest.h"
#include "viewers/LinkedViewer.h"

// The opener of the viewer windows, which the program installs at start-up: a new window per request, or the
// shared entry viewer (created when there is none). The window's Mostrar runs first, then Show. A Mostrar that
// fails (the report folder, the caption, the style sheet) is reported through ManejaError, which may run it
// again; otherwise the half-built window closes and nothing is shown.
class ViewerWindows : public ViewerOpener
{
public:
    void open(const ViewerRequest& request) override;

    // The window the last request opened or refreshed; null when it failed or the window has gone since.
    LinkedViewer* lastOpened() const { return m_last.data(); }

private:
    QPointer<LinkedViewer> m_last;
};
