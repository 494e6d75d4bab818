#pragma once

#include "CleanOptions.h"
#include "findings/OoxmlPackage.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

class ZipArchive;

// Which parts of a package stay in its clean copy and what each kept part's
// relationships lose. Part names are kept in lower case, as the archive finds
// them ignoring case.
struct OoxmlCleanPlan {
  QSet<QString> kept;                       // parts still reached from the package
  QHash<QString, QString> typeOf;           // kept part -> type of the first relationship to it
  QHash<QString, QByteArray> relationships; // kept part ("" the package) -> its new .rels
  QHash<QString, QSet<QString>> goneIds;    // kept part -> ids of relationships that went

  bool keeps(const QString& part) const { return kept.contains(part.toLower()); }
};

// Parts go by the type of the relationship that reaches them (properties,
// comments, people, printer settings ... and what the options name), by their
// content (hidden slides and sheets when asked, a drawing that holds only
// comments), and when nothing kept reaches them any more.
OoxmlCleanPlan planClean(const ZipArchive& zip, const OoxmlPackage& package,
                         const CleanOptions& options);

// The part a relationships part belongs to ("" for the package's own);
// nullopt for any other entry.
std::optional<QString> relationshipsSource(const QString& entry);
