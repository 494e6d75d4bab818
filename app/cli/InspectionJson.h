#pragma once

#include "findings/Finding.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>

// One finding: category (a fixed English word), what, value, where, risk
// (English) and count.
QJsonObject findingJson(const Finding& finding);

// The inspections as a JSON array, one object per file: path and findings,
// each with category (a fixed English word), what, value, where, risk
// (English) and count.
QByteArray inspectionsJson(const QList<Inspection>& inspections);
