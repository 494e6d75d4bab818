/*
 * Removes manifest file entries for the parts dropped from the package, leaving the rest of the
 * manifest as it was.
 */
#include "OdfNames.h"
#include "OdfPartCleaners.h"
#include "OdfXmlRewriter.h"

namespace {

bool droppedPath(const QString& path, const QSet<QString>& dropped) {
  if (dropped.contains(path))
    return true;
  // Each prefix that ends in a slash is checked, so a dropped folder a/ also drops the entry
  // a/b/c.
  for (qsizetype slash = path.indexOf(u'/'); slash >= 0; slash = path.indexOf(u'/', slash + 1))
    if (dropped.contains(path.left(slash + 1)))
      return true;
  return false;
}

class ManifestRules : public XmlRules {
public:
  explicit ManifestRules(const QSet<QString>& dropped)
      : dropped_(dropped) {}

  XmlEdit start(XmlElement& element) override {
    if (element.namespaceUri != OdfNames::manifest || element.name != u"file-entry")
      return XmlEdit::Keep;
    const QString path =
        attributeValue(element.attributes, OdfNames::manifest, u"full-path").toString();
    return droppedPath(path, dropped_) ? XmlEdit::Drop : XmlEdit::Keep;
  }

private:
  const QSet<QString>& dropped_;
};

} // namespace

QByteArray cleanOdfManifest(const QByteArray& xml, const QSet<QString>& dropped) {
  ManifestRules rules(dropped);
  return rewriteXml(xml, rules);
}
