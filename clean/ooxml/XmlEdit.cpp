/*
 * Walks an element tree and rebuilds each element's child list from the fate decide gives every
 * child element, recursing into a kept child only after its own decision.
 */
#include "XmlEdit.h"

namespace {

using Decide = std::function<Fate(const XmlNode& parent, XmlNode&)>;

int editChildren(XmlNode& parent, const Decide& decide);

// Places one child of parent into kept; an unwrapped element's children are
// placed in its stead, each decided in turn.
void place(XmlNode&& child, const XmlNode& parent, std::vector<XmlNode>& kept, const Decide& decide,
           int& edits) {
  // Text nodes are never decided and always stay.
  if (child.isText) {
    kept.push_back(std::move(child));
    return;
  }
  // A removal counts as one edit however many elements lie below it; with <a><b><c/></b></a> and b
  // unwrapped, c is decided with a as parent, and a ends holding c.
  switch (decide(parent, child)) {
  case Fate::Remove:
    ++edits;
    return;
  case Fate::Unwrap:
    ++edits;
    for (XmlNode& grandchild : child.children)
      place(std::move(grandchild), parent, kept, decide, edits);
    return;
  case Fate::Keep:
    edits += editChildren(child, decide);
    kept.push_back(std::move(child));
    return;
  }
}

int editChildren(XmlNode& parent, const Decide& decide) {
  int edits = 0;
  std::vector<XmlNode> kept;
  kept.reserve(parent.children.size());
  // The children are moved out first, so while decide runs the parent's child list is empty; kept
  // replaces it only at the end.
  std::vector<XmlNode> children = std::move(parent.children);
  for (XmlNode& child : children)
    place(std::move(child), parent, kept, decide, edits);
  parent.children = std::move(kept);
  return edits;
}

} // namespace

int editElements(XmlNode& root, const Decide& decide) {
  return editChildren(root, decide);
}

bool isRelationshipNamespace(QStringView uri) {
  return uri == u"http://schemas.openxmlformats.org/officeDocument/2006/relationships" ||
         uri == u"http://purl.oclc.org/ooxml/officeDocument/relationships";
}
