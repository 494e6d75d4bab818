// Presentations: hidden slides and shapes, content placed off the slide,
// speaker notes.
#include "OoxmlScan.h"
#include "XmlScanner.h"

namespace {

// Takes the last path segment and drops the ".xml" ending, so "ppt/slides/slide3.xml" gives
// "slide3".
QString slideName(const QString& part) {
  QString name = part.mid(part.lastIndexOf(u'/') + 1);
  name.chop(4); // ".xml"
  return name;
}

// The top-left corner from the last off element, waiting for the ext element that gives its size.
// placed says whether that corner has not yet been used.
struct Placement {
  qint64 x = 0;
  qint64 y = 0;
  bool placed = false;
};

// A shape counts as off the slide when it lies wholly past the right or bottom edge, or wholly
// left of or above the origin. For example, with a slide 9144000 wide, x = 9200000 is off, and so
// is x = -500 with cx = 400, since -500 + 400 ≤ 0. An unknown slide size or a zero-sized frame
// never counts.
bool isOffSlide(const OoxmlScan& scan, const Placement& at, qint64 cx, qint64 cy) {
  // The shape tree's own frame is often empty at the origin.
  return scan.slideWidth > 0 && scan.slideHeight > 0 && (cx > 0 || cy > 0) &&
         (at.x >= scan.slideWidth || at.y >= scan.slideHeight || at.x + cx <= 0 || at.y + cy <= 0);
}

} // namespace

void findInPresentation(OoxmlScan& scan, const QString& part) {
  XmlScanner xml(scan.read(part));
  while (xml.next()) {
    if (xml.is(u"sldSz")) {
      // A missing attribute converts to 0. That leaves the size unknown, so isOffSlide reports
      // nothing.
      scan.slideWidth = xml.attribute(u"cx").toLongLong();
      scan.slideHeight = xml.attribute(u"cy").toLongLong();
    }
  }
}

void findInSlide(OoxmlScan& scan, const QString& part) {
  QString shape;
  Placement at;
  int hiddenShapes = 0;
  QStringList offSlide;
  XmlScanner xml(scan.read(part));
  while (xml.next()) {
    if (!xml.isStart())
      continue;
    const QStringView element = xml.name();
    // The hasAttribute test is needed because isOn treats an empty value as on, and an absent
    // attribute returns an empty string.
    if (element == u"sld" && xml.hasAttribute(u"show") && !isOn(xml.attribute(u"show"))) {
      scan.add(FindingCategory::Hidden, bilingual(u"非表示のスライド", u"Hidden slide"),
               slideName(part), part,
               bilingual(u"スライドショーには出ませんが、ファイルを開けば読めます",
                         u"Skipped in the show, but readable to anyone who opens the file"));
    } else if (element == u"cNvPr") {
      // The name stays in effect for the following off and ext elements, so an off-slide shape is
      // reported under the most recent cNvPr name.
      shape = xml.attribute(u"name");
      // Adds 1 for each cNvPr marked hidden, using the bool's 0 or 1 value.
      hiddenShapes += xml.hasAttribute(u"hidden") && isOn(xml.attribute(u"hidden"));
    } else if (element == u"off") {
      at = {xml.attribute(u"x").toLongLong(), xml.attribute(u"y").toLongLong(), true};
    } else if (element == u"ext" && at.placed && xml.hasAttribute(u"cx")) {
      if (isOffSlide(scan, at, xml.attribute(u"cx").toLongLong(),
                     xml.attribute(u"cy").toLongLong()))
        offSlide.append(shape);
      // Clearing placed stops one off element from being paired with a later, unrelated ext.
      at.placed = false;
    }
  }
  // All hidden shapes of a slide form one finding, with the count as its number.
  if (hiddenShapes > 0)
    scan.add(FindingCategory::Hidden, bilingual(u"非表示の図形", u"Hidden shapes"), slideName(part),
             part,
             bilingual(u"画面には出ませんが、編集画面で表示できます",
                       u"Not shown, but anyone editing the file can show them"),
             hiddenShapes);
  // The names of the off-slide shapes are joined into one value, with the count of names as its
  // number.
  if (!offSlide.isEmpty())
    scan.add(FindingCategory::Hidden, bilingual(u"スライド外の内容", u"Content off the slide"),
             offSlide.join(QStringLiteral(", ")), part,
             bilingual(u"スライドの外に置いたものは映りませんが、ファイルに残っています",
                       u"Placed outside the slide: never shown, but still in the file"),
             static_cast<int>(offSlide.size()));
}

// Placeholders of a notes page that hold no notes: the slide picture, its
// number, the header, footer and date.
bool holdsNoNotes(QStringView placeholder) {
  // A placeholder with no type attribute gives an empty string. That is not listed here, so the
  // body placeholder, which normally has no type, counts as holding notes.
  return placeholder == u"sldImg" || placeholder == u"sldNum" || placeholder == u"hdr" ||
         placeholder == u"ftr" || placeholder == u"dt";
}

void findInNotes(OoxmlScan& scan, const QString& part) {
  QString notes;
  QString shapeText;
  bool noNotes = false;
  XmlScanner xml(scan.read(part));
  while (xml.next()) {
    // Each shape starts with no text and counts as holding notes until a placeholder type in it
    // says otherwise.
    if (xml.is(u"sp")) {
      shapeText.clear();
      noNotes = false;
    } else if (xml.is(u"ph")) {
      noNotes = holdsNoNotes(xml.attribute(u"type"));
    } else if (xml.is(u"t")) {
      // text() moves past the t element's end tag, so ends(u"t") is never seen. The space added
      // here keeps runs from different t elements apart.
      shapeText += xml.text() + u' ';
    } else if (xml.ends(u"sp") && !noNotes) {
      // Text is kept only when the shape closes, so an excluded placeholder's slide number or date
      // never enters the notes.
      notes += shapeText;
    }
  }
  // Shapes that held only spaces add up to blank text and produce no finding.
  if (!notes.trimmed().isEmpty())
    scan.add(FindingCategory::Notes, bilingual(u"発表者のノート", u"Speaker notes"), excerpt(notes),
             part,
             bilingual(u"発表者だけに向けたメモが、受け取った人に読めます",
                       u"Notes meant for the speaker are readable to whoever receives it"));
}
