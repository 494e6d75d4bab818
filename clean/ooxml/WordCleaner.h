#pragma once

#include "CleanOptions.h"
#include "XmlTree.h"

// Whether a part's root is in a word-processing namespace.
bool isWordPart(const XmlNode& root);

// Cleans one word-processing part (body, header, footnotes, styles,
// settings ...): tracked changes accepted, comment marks, editing-session
// ids, document ids, the attached template and data bindings gone; hidden
// text too when asked.
void cleanWordPart(XmlNode& root, const CleanOptions& options);
