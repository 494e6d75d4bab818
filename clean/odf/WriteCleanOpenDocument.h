#pragma once

#include "CleanWriter.h"

// The clean copy of an OpenDocument package (.odt .ods .odp .odg and their
// templates), rewritten entry by entry: meta data, printer settings,
// editing-session ids, thumbnail, comments, signatures and entries the
// manifest does not list go, tracked changes are accepted, pictures lose
// their metadata; hidden content, notes, embedded objects, macros and links
// go as the options ask. The manifest keeps no entry of a dropped part.
WriterOutcome writeCleanOpenDocument(const QString& source, const QString& target,
                                     const CleanOptions& options);
