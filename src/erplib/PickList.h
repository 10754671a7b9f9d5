#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

// The data-access object's own pick list (clsConexionDatos::MostrarConsulta): the rows under their column
// captions in the lookup window (LookupDialog), worked from its search box like every lookup list.
// Nobody can answer a modal list on the offscreen platform, so there it shows nothing and picks nothing.

// The modal step as tests replace it: the captions and rows in, the chosen row's index out (-1: none).
using PickListHook = std::function<int(const QStringList& captions, const QList<QStringList>& rows)>;
void setPickListHook(PickListHook hook); // empty: the dialog

// The index of the row the operator chose, -1 when the list was closed.
int pickFromList(const QStringList& captions, const QList<QStringList>& rows);
