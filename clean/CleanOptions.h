#pragma once

// What a clean copy removes beyond the defaults. The defaults (properties
// naming people and places, comments, tracked changes, ids, thumbnails, paths,
// printers, picture metadata, PDF scripts and older revisions) always go; the
// rest changes what the document says, so it goes only when asked.
struct CleanOptions {
  bool removeHidden = false;      // hidden text, rows, columns, sheets, slides, shapes
  bool removeNotes = false;       // speaker notes and notes pages
  bool removeAttachments = false; // attachments, embedded objects and packages
  bool removeMacros = false;      // macros, ActiveX, add-ins (a PDF's scripts always go)
  bool removeLinks = false;       // links to other files, shares and data connections
  bool force = false;             // rewrite a signed PDF, breaking its signature
};
