#pragma once

#include "OfficeApp.h"
#include "OfficeProperties.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Opens a document of an application's group the way the application does:
// by what the file holds, an OOXML package or a legacy compound file,
// whatever its extension says. nullopt when it is neither, belongs to another
// group, or is damaged: the document was not opened. 8-bit text of a legacy
// document that declares no code page is read in ansiCodePage.
std::optional<OfficeProperties> readOfficeDocument(const QString& fileName, OfficeApp app,
                                                   int ansiCodePage);

// The same on a document held in memory; the fuzz target enters here.
std::optional<OfficeProperties> readOfficeDocument(const QByteArray& bytes, OfficeApp app,
                                                   int ansiCodePage);
