/*
 * Walks the record tree of a PowerPoint 97 "PowerPoint Document" stream and collects hidden
 * slides, the text of notes pages, and whether VBA is present. Walker::walk reads the record
 * headers in one buffer and hands each record to visit. visit recurses into containers, carrying
 * the nearest enclosing slide container as the parent, and reads the atoms it knows. Notes
 * containers go through visitNotes, which gathers the text atoms inside them and keeps the text
 * only for notes that belong to a slide.
 */
#include "PowerPointRecords.h"

#include "BinaryReader.h"
#include "CodePageText.h"
#include "FormatError.h"
#include "ole/CompoundFile.h"

namespace {

constexpr qint64 MaxStream = 64 * 1024 * 1024;
constexpr int MaxDepth = 32;

constexpr uint16_t SlideContainer = 0x03EE;
constexpr uint16_t NotesContainer = 0x03F0;
constexpr uint16_t NotesAtom = 0x03F1;
constexpr uint16_t SlideShowSlideInfoAtom = 0x03F9;
constexpr uint16_t VbaInfoAtom = 0x0400;
constexpr uint16_t TextCharsAtom = 0x0FA0;
constexpr uint16_t TextBytesAtom = 0x0FA8;

constexpr uint16_t HiddenFlag = 0x0004; // fHidden in the atom's flag word

// A field (page number, date, header) stands in the text as "*".
bool saysSomething(const QString& text) {
  // For example, "* *" says nothing, while "*Q3*" does.
  for (const QChar c : text)
    if (c != u'*' && !c.isSpace())
      return true;
  return false;
}

// One record: its type, whether it holds further records, and a reader over just its body.
struct Record {
  uint16_t type = 0;
  bool container = false;
  BinaryReader body{QByteArrayView()};
};

class Walker {
public:
  PowerPointRecords result;

  // Each header is 8 bytes: a word whose low four bits are 0xF for a container, the record type,
  // and the 32-bit body length. The next header follows right after the body.
  void walk(const BinaryReader& data, int depth, uint16_t parent) {
    // Limiting the depth bounds the recursion through nested containers.
    if (depth > MaxDepth)
      throw FormatError("records nested too deeply");
    for (uint64_t at = 0; data.fits(at, 8);) {
      const uint32_t length = data.u32(at + 4);
      const Record record{data.u16(at + 2), (data.u16(at) & 0xF) == 0xF,
                          BinaryReader(data.bytes(at + 8, length))};
      visit(record, depth, parent);
      at += 8 + uint64_t{length};
    }
  }

private:
  QString notesText;
  bool inNotes = false;
  bool notesOfASlide = false;

  void visit(const Record& record, int depth, uint16_t parent) {
    if (record.type == NotesContainer)
      return visitNotes(record, depth);
    if (record.container)
      return walk(record.body, depth + 1, record.type == SlideContainer ? record.type : parent);
    // The hidden flag sits in the 16-bit word at offset 10 of the atom. Slide show info outside a
    // slide container is not counted.
    if (record.type == SlideShowSlideInfoAtom && parent == SlideContainer &&
        record.body.fits(10, 2) && (record.body.u16(10) & HiddenFlag))
      ++result.hiddenSlides;
    else if (record.type == NotesAtom && record.body.fits(0, 4))
      notesOfASlide = record.body.u32(0) != 0; // zero: the notes master
    else if (record.type == TextCharsAtom && inNotes)
      notesText += decodeUtf16Le(record.body.bytes(0, uint64_t(record.body.size()))) + u'\n';
    else if (record.type == TextBytesAtom && inNotes)
      notesText += QString::fromLatin1(record.body.bytes(0, uint64_t(record.body.size()))) + u'\n';
    else if (record.type == VbaInfoAtom && record.body.fits(4, 4) && record.body.u32(4) == 1)
      result.macros = true;
  }

  void visitNotes(const Record& record, int depth) {
    // Nested notes are refused, because inNotes and notesText hold the state of only one notes
    // page at a time.
    if (inNotes)
      throw FormatError("notes inside notes");
    inNotes = true;
    // Reset so that a NotesAtom from an earlier page cannot mark this one as a slide's notes.
    notesOfASlide = false;
    walk(record.body, depth + 1, NotesContainer);
    const QString text = notesText.trimmed();
    // Notes of the notes master, or notes made only of fields and spaces, are dropped.
    if (notesOfASlide && saysSomething(text))
      result.notes.append(text);
    notesText.clear();
    inNotes = false;
  }
};

} // namespace

PowerPointRecords readPowerPointRecords(const CompoundFile& storage) {
  Walker walker;
  const auto stream = storage.readRootStream(QStringLiteral("PowerPoint Document"), MaxStream);
  if (stream)
    walker.walk(BinaryReader(*stream), 0, 0);
  return walker.result;
}
