#include "PdfScrub.h"

#include <qpdf/QPDF.hh>

#include <set>
#include <string>
#include <vector>

namespace {

// Keys that only carry what travels unseen, wherever they sit: XMP, the
// private data of the programs that edited a page and its date, thumbnails,
// automatic actions, the document's scripts and its open action.
const char* const UnseenKeys[] = {"/Metadata", "/PieceInfo",  "/LastModified", "/Thumb",
                                  "/AA",       "/JavaScript", "/OpenAction"};
const char* const AnnotationPeople[] = {"/T", "/M", "/CreationDate"};
const char* const AttachmentKeys[] = {"/EmbeddedFiles", "/AF", "/EF", "/Collection"};

// Actions that run a script or a program or send data: a click on them does
// more than the reader can see.
bool runsUnseen(const std::string& type) {
  return type == "/JavaScript" || type == "/Launch" || type == "/SubmitForm" ||
         type == "/ImportData" || type == "/Rendition";
}

bool opensOtherFile(const std::string& type) {
  return type == "/GoToR" || type == "/GoToE";
}

std::string nameOf(QPDFObjectHandle object) {
  return object.isName() ? object.getName() : std::string();
}

class Scrubber {
public:
  Scrubber(const CleanOptions& options)
      : options_(options) {}

  void run(QPDFObjectHandle trailer) {
    push(trailer);
    while (!todo_.empty()) {
      QPDFObjectHandle next = todo_.back();
      todo_.pop_back();
      visit(next);
    }
  }

private:
  void push(QPDFObjectHandle object) {
    if (object.isIndirect() && !seen_.insert(object.getObjGen()).second)
      return;
    if (object.isDictionary() || object.isArray() || object.isStream())
      todo_.push_back(object);
  }

  void visit(QPDFObjectHandle object) {
    if (object.isArray()) {
      for (int i = 0; i < object.getArrayNItems(); ++i)
        push(object.getArrayItem(i));
      return;
    }
    QPDFObjectHandle dictionary = object.isStream() ? object.getDict() : object;
    scrub(dictionary);
    for (const std::string& key : dictionary.getKeys())
      push(dictionary.getKey(key));
  }

  void scrub(QPDFObjectHandle dictionary) {
    for (const char* key : UnseenKeys)
      dictionary.removeKey(key);
    if (options_.removeAttachments)
      for (const char* key : AttachmentKeys)
        dictionary.removeKey(key);
    for (const char* key : {"/A", "/Next"})
      dropActions(dictionary, key);
    if (isAnnotation(dictionary))
      scrubAnnotation(dictionary);
    if (options_.removeAttachments && dictionary.getKey("/Annots").isArray())
      dropAttachmentAnnotations(dictionary.getKey("/Annots"));
    dropUsageRights(dictionary);
  }

  // Usage rights are signed over the original bytes: a reader would report
  // them broken in the copy. A certification stays with its signature field.
  static void dropUsageRights(QPDFObjectHandle dictionary) {
    QPDFObjectHandle permissions = dictionary.getKey("/Perms");
    if (!permissions.isDictionary())
      return;
    permissions.removeKey("/UR");
    permissions.removeKey("/UR3");
    if (permissions.getKeys().empty())
      dictionary.removeKey("/Perms");
  }

  bool drops(QPDFObjectHandle action) const {
    if (!action.isDictionary())
      return false;
    const std::string type = nameOf(action.getKey("/S"));
    return runsUnseen(type) || (options_.removeLinks && opensOtherFile(type));
  }

  // An action that goes is taken out of its place; an annotation that
  // carried it stays, with its rectangle, as a link that does nothing.
  void dropActions(QPDFObjectHandle dictionary, const char* key) {
    QPDFObjectHandle actions = dictionary.getKey(key);
    if (drops(actions)) {
      dictionary.removeKey(key);
    } else if (actions.isArray()) {
      for (int i = actions.getArrayNItems() - 1; i >= 0; --i)
        if (drops(actions.getArrayItem(i)))
          actions.eraseItem(i);
    }
  }

  static bool isAnnotation(QPDFObjectHandle dictionary) {
    return dictionary.getKey("/Subtype").isName() && dictionary.getKey("/Rect").isArray();
  }

  // A widget's /T is its form field's name, not an author.
  void scrubAnnotation(QPDFObjectHandle annotation) const {
    if (nameOf(annotation.getKey("/Subtype")) == "/Widget")
      return;
    for (const char* key : AnnotationPeople)
      annotation.removeKey(key);
    if (options_.removeAttachments && isAttachment(annotation))
      annotation.removeKey("/FS");
  }

  static bool isAttachment(QPDFObjectHandle annotation) {
    return annotation.isDictionary() && nameOf(annotation.getKey("/Subtype")) == "/FileAttachment";
  }

  // The attachment's icon and its pop-up go with the attached file.
  static void dropAttachmentAnnotations(QPDFObjectHandle annotations) {
    for (int i = annotations.getArrayNItems() - 1; i >= 0; --i) {
      QPDFObjectHandle annotation = annotations.getArrayItem(i);
      if (isAttachment(annotation) ||
          (annotation.isDictionary() && isAttachment(annotation.getKey("/Parent"))))
        annotations.eraseItem(i);
    }
  }

  const CleanOptions& options_;
  std::set<QPDFObjGen> seen_;
  std::vector<QPDFObjectHandle> todo_;
};

} // namespace

void scrubPdf(QPDF& pdf, const CleanOptions& options) {
  QPDFObjectHandle trailer = pdf.getTrailer();
  trailer.removeKey("/Info");
  // The writer keeps the first half of an /ID it finds; without one both
  // halves are new and nothing ties the copy to the original.
  trailer.removeKey("/ID");
  Scrubber(options).run(trailer);
}
