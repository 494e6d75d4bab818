#pragma once

#include "CleanOptions.h"

#include <QByteArray>
#include <QSet>
#include <QString>

// The parts of an OpenDocument package that a clean copy writes anew. Each
// takes the part's bytes and gives them back clean; XML that cannot be read
// throws FormatError.

// meta.xml with nothing but the title and the language.
QByteArray cleanOdfMeta(const QByteArray& xml);

// settings.xml without the printer and its setup, data sources, paths and
// editing-session ids, and without the view of the sheets that went.
QByteArray cleanOdfSettings(const QByteArray& xml, const QSet<QString>& droppedSheets = {});

// META-INF/manifest.xml without the entries of the dropped parts (a folder
// entry ends with '/' and takes what lies below it).
QByteArray cleanOdfManifest(const QByteArray& xml, const QSet<QString>& dropped);

// content.xml or styles.xml: comments and their ends go, tracked changes are
// accepted, editing-session ids go; hidden content, notes, embedded objects,
// macros and links go as the options ask. hiddenTextStyles names the common
// styles (from styles.xml) that hide text.
QByteArray cleanOdfContent(const QByteArray& xml, const CleanOptions& options,
                           const QSet<QString>& hiddenTextStyles = {});

// The names of the hidden sheets that cleanOdfContent() drops with these options.
QSet<QString> odfDroppedSheets(const QByteArray& xml, const CleanOptions& options);

// The names of the styles in a styles.xml or content.xml that hide text.
QSet<QString> odfHiddenTextStyles(const QByteArray& xml);
