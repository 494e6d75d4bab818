#include "OdfNames.h"
#include "OdfPartCleaners.h"
#include "OdfXmlRewriter.h"

namespace {

// The title is what the reader sees in the window; nothing else of the meta
// data is shown, and all of it may name people, places or history.
class MetaRules : public XmlRules {
public:
  XmlEdit start(XmlElement& element) override {
    ++depth_;
    if (depth_ == 2 && element.name == u"meta")
      inMeta_ = true;
    if (depth_ != 3 || !inMeta_)
      return XmlEdit::Keep;
    const bool kept = element.namespaceUri == OdfNames::dc &&
                      (element.name == u"title" || element.name == u"language");
    if (kept)
      return XmlEdit::Keep;
    --depth_;
    return XmlEdit::Drop;
  }
  void end(QStringView name) override {
    if (depth_-- == 2 && name == u"meta")
      inMeta_ = false;
  }

private:
  int depth_ = 0;
  bool inMeta_ = false;
};

} // namespace

QByteArray cleanOdfMeta(const QByteArray& xml) {
  MetaRules rules;
  return rewriteXml(xml, rules);
}
