#include "SlideCleaner.h"

#include "XmlEdit.h"

namespace {

// A shape, picture, group or frame carries its visibility in the common
// properties of its first child (p:nvSpPr/p:cNvPr ...).
const XmlNode* commonProperties(const XmlNode& element) {
  if (element.is(u"spTree"))
    return nullptr;
  for (const XmlNode& child : element.children) {
    if (child.isText)
      continue;
    return child.name.startsWith(u"nv") ? child.child(u"cNvPr") : nullptr;
  }
  return nullptr;
}

// Coordinates far beyond any slide, so that sums of hostile values cannot overflow.
qint64 coordinate(const XmlNode& element, QStringView name) {
  constexpr qint64 limit = qint64(1) << 40;
  return std::clamp(element.attribute(name).toLongLong(), -limit, limit);
}

bool isOn(const QString& value) {
  return value == u"1" || value == u"true";
}

// The placement of a shape: the offset and extent of its own transform.
const XmlNode* transformOf(const XmlNode& shape) {
  for (const XmlNode& child : shape.children) {
    if (child.is(u"xfrm"))
      return &child;
    if (child.name.endsWith(u"SpPr"))
      return child.child(u"xfrm");
  }
  return nullptr;
}

bool offSlide(const XmlNode& shape, SlideSize size) {
  const XmlNode* transform = transformOf(shape);
  const XmlNode* at = transform ? transform->child(u"off") : nullptr;
  const XmlNode* extent = transform ? transform->child(u"ext") : nullptr;
  if (!at || !extent || size.width <= 0 || size.height <= 0)
    return false;
  const qint64 x = coordinate(*at, u"x");
  const qint64 y = coordinate(*at, u"y");
  const qint64 cx = coordinate(*extent, u"cx");
  const qint64 cy = coordinate(*extent, u"cy");
  return (cx > 0 || cy > 0) && (x >= size.width || y >= size.height || x + cx <= 0 || y + cy <= 0);
}

} // namespace

void cleanSlide(XmlNode& root, SlideSize size) {
  editElements(root, [&](const XmlNode&, XmlNode& element) {
    const XmlNode* common = commonProperties(element);
    if (!common)
      return Fate::Keep;
    return isOn(common->attribute(u"hidden")) || offSlide(element, size) ? Fate::Remove
                                                                         : Fate::Keep;
  });
}

SlideSize slideSizeOf(const XmlNode& presentation) {
  const XmlNode* size = presentation.child(u"sldSz");
  if (!size)
    return {};
  return {size->attribute(u"cx").toLongLong(), size->attribute(u"cy").toLongLong()};
}
