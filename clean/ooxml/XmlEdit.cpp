#include "XmlEdit.h"

namespace {

int editChildren(XmlNode& parent,
                 const std::function<Fate(const XmlNode& parent, XmlNode&)>& decide) {
  int edits = 0;
  std::vector<XmlNode> kept;
  kept.reserve(parent.children.size());
  std::vector<XmlNode> pending = std::move(parent.children);
  // An unwrapped element's children are decided as children of this parent.
  for (std::size_t i = 0; i < pending.size(); ++i) {
    XmlNode& child = pending[i];
    if (child.isText) {
      kept.push_back(std::move(child));
      continue;
    }
    const Fate fate = decide(parent, child);
    if (fate == Fate::Remove) {
      ++edits;
    } else if (fate == Fate::Unwrap) {
      ++edits;
      std::vector<XmlNode> grandchildren = std::move(child.children);
      pending.insert(pending.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                     std::make_move_iterator(grandchildren.begin()),
                     std::make_move_iterator(grandchildren.end()));
    } else {
      edits += editChildren(child, decide);
      kept.push_back(std::move(child));
    }
  }
  parent.children = std::move(kept);
  return edits;
}

} // namespace

int editElements(XmlNode& root,
                 const std::function<Fate(const XmlNode& parent, XmlNode&)>& decide) {
  return editChildren(root, decide);
}

bool isRelationshipNamespace(QStringView uri) {
  return uri == u"http://schemas.openxmlformats.org/officeDocument/2006/relationships" ||
         uri == u"http://purl.oclc.org/ooxml/officeDocument/relationships";
}
