#pragma once

#include <QList>
#include <QString>

// What kind of thing travels unseen with a file. The property window names
// each kind in the interface language; the command line's JSON uses the fixed
// English words of categoryName(), which scripts rely on.
enum class FindingCategory {
  Property,        // document properties naming people, organisations, paths, programs
  Comment,         // comments and annotations, with their authors
  Person,          // people and author parts, directory and mail ids
  Revision,        // tracked changes, revision logs, older revisions still in the file
  Hidden,          // hidden text, rows, columns, sheets, names, slides, shapes, off-page content
  Notes,           // speaker notes and notes pages
  ExternalLink,    // links to other files, shares, servers and data connections
  Path,            // local save paths, template paths, base paths
  Printer,         // printer names and settings
  Thumbnail,       // preview pictures
  Embedded,        // embedded objects, packages and attachments
  Macro,           // macros, ActiveX, add-ins, scripts and open actions
  Location,        // GPS positions
  Device,          // cameras, machines, network cards, volumes
  Identifier,      // editing-session ids, document and instance ids
  CustomData,      // custom properties, custom XML parts, cached source data
  Form,            // form fields and their values
  Signature,       // digital signatures
  PictureMetadata, // metadata of pictures other than the above
  Unreferenced,    // parts that nothing in the file refers to
  Unreadable,      // a file or part that could not be read, with the reason
};

// A text in both interface languages (0 Japanese, any other LangNum English).
struct FindingText {
  QString ja;
  QString en;

  QString in(int langNum) const { return langNum == 0 ? ja : en; }
};

// One thing found. value is text from the file: never trusted, escaped
// wherever it is shown. where names its place in the file (a package part, a
// PDF object, a segment) so that a cleaner can find it again.
struct Finding {
  FindingCategory category = FindingCategory::Property;
  FindingText what;
  QString value;
  QString where;
  FindingText risk;
  int count = 1;
};

// Everything found in one file.
struct Inspection {
  QString path;
  QList<Finding> findings;
};

QString categoryName(FindingCategory category);
