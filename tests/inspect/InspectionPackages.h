#pragma once

#include <QByteArray>

// Small OOXML packages, written part by part, that carry what an office
// suite on this system cannot write: people parts with account ids, threaded
// and modern comments, save paths, printer settings, macros, connections,
// pivot caches, links to shares, parts nothing refers to.
namespace InspectionPackages {

// A text document; embedded goes in as word/embeddings/Book.xlsx. With
// damagedComments its comments part declares a document type.
QByteArray document(const QByteArray& embedded, bool damagedComments = false);
QByteArray workbook();
QByteArray presentation();
// A text document with nothing but its body: nothing travels with it.
QByteArray bare();

} // namespace InspectionPackages
