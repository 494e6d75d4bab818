#include "SlideCleaner.h"

#include "XmlEdit.h"

namespace {

// A shape, picture, group or frame carries its visibility in the common
// properties of its first child (p:nvSpPr/p:cNvPr ...).
bool shapeHidden(const XmlNode& element) {
  for (const XmlNode& child : element.children) {
    if (child.isText)
      continue;
    if (!child.name.startsWith(u"nv"))
      return false;
    const XmlNode* common = child.child(u"cNvPr");
    const QString hidden = common ? common->attribute(u"hidden") : QString();
    return hidden == u"1" || hidden == u"true";
  }
  return false;
}

} // namespace

void cleanSlide(XmlNode& root) {
  editElements(root, [](const XmlNode&, XmlNode& element) {
    return shapeHidden(element) ? Fate::Remove : Fate::Keep;
  });
}
