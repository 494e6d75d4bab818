/*
 * Makes a cleaned copy of an office document through UNO. store loads the private copy without a
 * view using the group's binary filter, refuses it when the filter the office actually chose is
 * not of the group, runs the clean steps and stores the result with that same filter. clean runs
 * each removal through run, which turns an office error into a StepFailure named after the step,
 * so the first failing step ends the work and nothing is stored. A DisposedException passes
 * through every layer untouched and becomes ConnectionLost. The Closer closes the loaded document
 * on every return path, including the refusals.
 */
#include "UnoCleanCopy.h"

#include "OfficeFilters.h"
#include "OfficeValueText.h"
#include "UnoDocument.h"
#include "UnoText.h"
#include "UnoViewlessLoad.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertyContainer.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/document/XDocumentProperties.hpp>
#include <com/sun/star/document/XDocumentPropertiesSupplier.hpp>
#include <com/sun/star/document/XEmbeddedScripts.hpp>
#include <com/sun/star/document/XRedlinesSupplier.hpp>
#include <com/sun/star/drawing/XDrawPagesSupplier.hpp>
#include <com/sun/star/drawing/XShapes.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/script/XLibraryContainer.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XSheetAnnotations.hpp>
#include <com/sun/star/sheet/XSheetAnnotationsSupplier.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XUsedAreaCursor.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextEmbeddedObjectsSupplier.hpp>
#include <com/sun/star/text/XTextFieldsSupplier.hpp>

#include <algorithm>
#include <functional>
#include <vector>

namespace css = com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using Document = Reference<css::lang::XComponent>;
using Outcome = OfficeStoreResult::Outcome;

namespace {

// A step that could not do its work; what names the step.
struct StepFailure {
  // Left empty by a step that throws the failure itself; run fills in the step's name before it
  // reaches store.
  QString what;
  // Text for the report, already passed through officeMessage when it came from an office
  // exception.
  QString message;
};

// Builds a named load or store argument; the handle is 0 and the state marks the value as set
// directly.
css::beans::PropertyValue argument(const char* name, const Any& value) {
  return css::beans::PropertyValue(rtl::OUString::createFromAscii(name), 0, value,
                                   css::beans::PropertyState_DIRECT_VALUE);
}

// The store filter of each group, which also reads the original.
const char* binaryFilter(ExtensionGroup group) {
  // Every group other than Spreadsheet gets the Word filter, so a text document loads and stores
  // as Word 97 and a spreadsheet as Excel 97.
  return group == ExtensionGroup::Spreadsheet ? "MS Excel 97" : "MS Word 97";
}

// Macros never run, links are not updated and the file stays off the recent list, as in the read
// path, but the filter is forced to the group's binary filter rather than detected.
Sequence<css::beans::PropertyValue> loadArguments(const QString& url, ExtensionGroup group) {
  // Not read-only: the steps edit the document, and the office refuses
  // edits to a document it opened read-only. It is our own private copy.
  const css::beans::PropertyValue args[] = {
      argument("URL", Any(toOUString(url))),
      argument("FilterName", Any(rtl::OUString::createFromAscii(binaryFilter(group)))),
      argument("Hidden", Any(true)),
      argument("MacroExecutionMode", Any(sal_Int16(css::document::MacroExecMode::NEVER_EXECUTE))),
      argument("UpdateDocMode", Any(sal_Int16(css::document::UpdateDocMode::NO_UPDATE))),
      argument("PickListEntry", Any(false))};
  return Sequence<css::beans::PropertyValue>(args, std::size(args));
}

// False for a null object or one without service information, so callers can pass the result of a
// failed query straight in.
bool isService(const Reference<css::uno::XInterface>& object, const char* name) {
  Reference<css::lang::XServiceInfo> info(object, UNO_QUERY);
  return info.is() && info->supportsService(rtl::OUString::createFromAscii(name));
}

// Empties the standard metadata fields and zeroes the counters, then removes every user-defined
// property; a document without these interfaces throws and fails the step.
void clearProperties(const Document& document) {
  Reference<css::document::XDocumentPropertiesSupplier> supplier(document, UNO_QUERY_THROW);
  const Reference<css::document::XDocumentProperties> p = supplier->getDocumentProperties();
  p->setAuthor({});
  p->setModifiedBy({});
  p->setPrintedBy({});
  p->setPrintDate({});
  p->setSubject({});
  p->setDescription({});
  p->setKeywords({});
  p->setTemplateName({});
  p->setTemplateURL({});
  p->setTemplateDate({});
  p->setAutoloadURL({});
  p->setDefaultTarget({});
  p->setGenerator({});
  p->setEditingCycles(0);
  p->setEditingDuration(0);
  // Company, manager and the user's own properties all live here.
  const Reference<css::beans::XPropertyContainer> user = p->getUserDefinedProperties();
  const Reference<css::beans::XPropertySet> set(user, UNO_QUERY_THROW);
  // The names come from the property set info fetched before the first removal, so removing does
  // not change the list being looped over.
  for (const css::beans::Property& property : set->getPropertySetInfo()->getProperties())
    user->removeProperty(property.Name);
}

// Disposes each field that reports either of the two annotation service names, taking the comment
// out of the text.
void removeTextComments(const Document& document) {
  Reference<css::text::XTextFieldsSupplier> supplier(document, UNO_QUERY_THROW);
  const Reference<css::container::XEnumeration> fields =
      supplier->getTextFields()->createEnumeration();
  // Collected first: removing a field while enumerating would skip the next.
  std::vector<Reference<css::lang::XComponent>> comments;
  while (fields->hasMoreElements()) {
    Reference<css::lang::XComponent> field(fields->nextElement(), UNO_QUERY);
    if (isService(field, "com.sun.star.text.textfield.Annotation") ||
        isService(field, "com.sun.star.text.TextField.Annotation"))
      comments.push_back(field);
  }
  for (const Reference<css::lang::XComponent>& comment : comments)
    comment->dispose();
}

// Throws when the document is not a spreadsheet, which fails the calling step.
Reference<css::container::XIndexAccess> sheetsOf(const Document& document) {
  Reference<css::sheet::XSpreadsheetDocument> book(document, UNO_QUERY_THROW);
  return Reference<css::container::XIndexAccess>(book->getSheets(), UNO_QUERY_THROW);
}

void removeSheetComments(const Document& document) {
  const Reference<css::container::XIndexAccess> sheets = sheetsOf(document);
  for (sal_Int32 i = 0; i < sheets->getCount(); ++i) {
    Reference<css::sheet::XSheetAnnotationsSupplier> supplier(sheets->getByIndex(i),
                                                              UNO_QUERY_THROW);
    const Reference<css::sheet::XSheetAnnotations> notes = supplier->getAnnotations();
    // Back to front: removing index n shifts only the notes above it, so with 3 notes the loop
    // removes 2, 1, 0 and none is skipped.
    for (sal_Int32 n = notes->getCount() - 1; n >= 0; --n)
      notes->removeByIndex(n);
  }
}

// A cursor created in the text that holds the start; gotoRange with true extends its selection to
// the end, so it spans the whole change.
Reference<css::text::XTextCursor> rangeOf(const Reference<css::beans::XPropertySet>& redline) {
  Reference<css::text::XTextRange> start(redline->getPropertyValue("RedlineStart"),
                                         UNO_QUERY_THROW);
  Reference<css::text::XTextRange> end(redline->getPropertyValue("RedlineEnd"), UNO_QUERY_THROW);
  const Reference<css::text::XTextCursor> cursor = start->getText()->createTextCursorByRange(start);
  cursor->gotoRange(end, true);
  return cursor;
}

// Accepting without a view: with recording off, a deletion's text goes and
// an insertion's text is written again as plain text.
void acceptTextChanges(const Document& document) {
  Reference<css::beans::XPropertySet> settings(document, UNO_QUERY_THROW);
  // Recording goes off before any edit, or the deletions and rewrites below would themselves be
  // recorded as new changes.
  settings->setPropertyValue("RecordChanges", Any(false));
  Reference<css::document::XRedlinesSupplier> supplier(document, UNO_QUERY_THROW);
  const Reference<css::container::XEnumeration> redlines =
      supplier->getRedlines()->createEnumeration();
  // Collected first so the loop does not enumerate a list that its own edits change.
  std::vector<Reference<css::beans::XPropertySet>> changes;
  while (redlines->hasMoreElements())
    changes.emplace_back(redlines->nextElement(), UNO_QUERY_THROW);
  for (const Reference<css::beans::XPropertySet>& change : changes) {
    rtl::OUString type;
    // A change of any other type is not edited here; it still counts in the check below.
    change->getPropertyValue("RedlineType") >>= type;
    const Reference<css::text::XTextCursor> range = rangeOf(change);
    if (type == "Delete")
      range->setString({});
    else if (type == "Insert")
      range->setString(range->getString());
  }
  // Proves that acceptance worked. The StepFailure has no name yet; run fills it in, so the report
  // reads "tracked changes: changes remain after accepting all".
  if (supplier->getRedlines()->hasElements())
    throw StepFailure{QString(), QStringLiteral("changes remain after accepting all")};
}

void stopSheetRecording(const Document& document) {
  // Ending the recording drops the recorded changes and keeps the cells as they are.
  Reference<css::beans::XPropertySet> settings(document, UNO_QUERY_THROW);
  settings->setPropertyValue("RecordChanges", Any(false));
}

// The office's own kinds of embedded object are the document's content.
bool isContentObject(const Reference<css::beans::XPropertySet>& object) {
  rtl::OUString clsid;
  // A null object, or one whose CLSID cannot be read as a string, counts as not content and is
  // removed by the callers.
  if (!object.is() || !(object->getPropertyValue("CLSID") >>= clsid))
    return false;
  // Lower-cased so the comparison does not depend on the case the office uses for the CLSID.
  const QString id = toQString(clsid).toLower();
  return id == QStringLiteral("12dcae26-281f-416f-a234-c3086127382e")     // chart
         || id == QStringLiteral("078b7aba-54fc-457f-8551-6147e776a997"); // formula
}

// Disposes every embedded object that is not of a content kind; the names are read once up front,
// so disposing does not disturb the loop.
void removeTextObjects(const Document& document) {
  Reference<css::text::XTextEmbeddedObjectsSupplier> supplier(document, UNO_QUERY_THROW);
  const Reference<css::container::XNameAccess> objects = supplier->getEmbeddedObjects();
  for (const rtl::OUString& name : objects->getElementNames()) {
    Reference<css::beans::XPropertySet> object(objects->getByName(name), UNO_QUERY);
    if (!isContentObject(object))
      Reference<css::lang::XComponent>(object, UNO_QUERY_THROW)->dispose();
  }
}

void removeSheetObjects(const Document& document) {
  // One draw page per sheet.
  Reference<css::drawing::XDrawPagesSupplier> supplier(document, UNO_QUERY_THROW);
  const Reference<css::container::XIndexAccess> pages(supplier->getDrawPages(), UNO_QUERY_THROW);
  for (sal_Int32 i = 0; i < pages->getCount(); ++i) {
    Reference<css::drawing::XShapes> shapes(pages->getByIndex(i), UNO_QUERY_THROW);
    // Backwards within each page so that a removal does not shift shapes still to be visited; only
    // OLE shapes are candidates, and drawings and images stay.
    for (sal_Int32 n = shapes->getCount() - 1; n >= 0; --n) {
      Reference<css::drawing::XShape> shape(shapes->getByIndex(n), UNO_QUERY);
      if (isService(shape, "com.sun.star.drawing.OLE2Shape") &&
          !isContentObject(Reference<css::beans::XPropertySet>(shape, UNO_QUERY)))
        shapes->remove(shape);
    }
  }
}

// Text the document holds but does not show: its character runs go.
void removeHiddenText(const Document& document) {
  Reference<css::text::XTextDocument> text(document, UNO_QUERY_THROW);
  Reference<css::container::XEnumerationAccess> body(text->getText(), UNO_QUERY_THROW);
  const Reference<css::container::XEnumeration> paragraphs = body->createEnumeration();
  // Ranges are collected while enumerating and emptied afterwards, so the enumeration never meets
  // text it is changing.
  std::vector<Reference<css::text::XTextRange>> hidden;
  while (paragraphs->hasMoreElements()) {
    // Tables have no runs of their own here.
    Reference<css::container::XEnumerationAccess> paragraph(paragraphs->nextElement(), UNO_QUERY);
    if (!paragraph.is())
      continue;
    const Reference<css::container::XEnumeration> runs = paragraph->createEnumeration();
    while (runs->hasMoreElements()) {
      Reference<css::beans::XPropertySet> run(runs->nextElement(), UNO_QUERY_THROW);
      bool isHidden = false;
      // A run whose CharHidden cannot be read as a boolean is kept.
      if ((run->getPropertyValue("CharHidden") >>= isHidden) && isHidden)
        hidden.emplace_back(run, UNO_QUERY_THROW);
    }
  }
  for (const Reference<css::text::XTextRange>& range : hidden)
    range->setString({});
}

void removeHiddenSheets(const Document& document) {
  Reference<css::sheet::XSpreadsheetDocument> book(document, UNO_QUERY_THROW);
  const Reference<css::sheet::XSpreadsheets> sheets = book->getSheets();
  // Names are taken once before the loop, so removing a sheet by name leaves the rest of the loop
  // valid; a sheet whose IsVisible is not a boolean stays.
  for (const rtl::OUString& name : sheets->getElementNames()) {
    Reference<css::beans::XPropertySet> sheet(sheets->getByName(name), UNO_QUERY_THROW);
    bool visible = true;
    if ((sheet->getPropertyValue("IsVisible") >>= visible) && !visible)
      sheets->removeByName(name);
  }
}

// Rows or columns from the last used one down, so that indexes stay valid.
void removeHidden(const Reference<css::container::XIndexAccess>& lines, sal_Int32 last,
                  const std::function<void(sal_Int32)>& remove) {
  // Starts at the smaller of the last used index and the last index. With last used row 9 and row
  // 3 hidden, rows 9 down to 4 are already checked when row 3 goes, so the shift moves only
  // checked rows. Lines beyond the used area are never examined.
  for (sal_Int32 i = std::min(last, lines->getCount() - 1); i >= 0; --i) {
    Reference<css::beans::XPropertySet> line(lines->getByIndex(i), UNO_QUERY_THROW);
    bool visible = true;
    if ((line->getPropertyValue("IsVisible") >>= visible) && !visible)
      remove(i);
  }
}

void removeHiddenRowsAndColumns(const Document& document) {
  const Reference<css::container::XIndexAccess> sheets = sheetsOf(document);
  for (sal_Int32 i = 0; i < sheets->getCount(); ++i) {
    Reference<css::sheet::XSpreadsheet> sheet(sheets->getByIndex(i), UNO_QUERY_THROW);
    const Reference<css::sheet::XSheetCellCursor> cursor = sheet->createCursor();
    // The cursor jumps to the last used cell, whose address gives the last used row and column
    // that bound the removal.
    Reference<css::sheet::XUsedAreaCursor>(cursor, UNO_QUERY_THROW)->gotoEndOfUsedArea(false);
    const css::table::CellRangeAddress end =
        Reference<css::sheet::XCellRangeAddressable>(cursor, UNO_QUERY_THROW)->getRangeAddress();
    Reference<css::table::XColumnRowRange> range(sheet, UNO_QUERY_THROW);
    const Reference<css::table::XTableRows> rows = range->getRows();
    removeHidden(Reference<css::container::XIndexAccess>(rows, UNO_QUERY_THROW), end.EndRow,
                 [&](sal_Int32 row) { rows->removeByIndex(row, 1); });
    const Reference<css::table::XTableColumns> columns = range->getColumns();
    removeHidden(Reference<css::container::XIndexAccess>(columns, UNO_QUERY_THROW), end.EndColumn,
                 [&](sal_Int32 column) { columns->removeByIndex(column, 1); });
  }
}

// A null container, as when the query in removeMacros fails, is skipped.
void emptyLibraries(const Reference<css::script::XLibraryContainer>& libraries) {
  if (!libraries.is())
    return;
  for (const rtl::OUString& name : libraries->getElementNames()) {
    // The standard library cannot go; its modules can.
    if (name != "Standard") {
      // Every library other than Standard is removed whole.
      libraries->removeLibrary(name);
      continue;
    }
    // Loaded first so that the Standard library's modules are present to be removed.
    libraries->loadLibrary(name);
    Reference<css::container::XNameContainer> modules(libraries->getByName(name), UNO_QUERY);
    // A Standard library that is not a name container keeps its modules.
    if (!modules.is())
      continue;
    for (const rtl::OUString& module : modules->getElementNames())
      modules->removeByName(module);
  }
}

void removeMacros(const Document& document) {
  // A document without embedded scripts has nothing to remove; the Basic and the dialog libraries
  // are emptied the same way.
  Reference<css::document::XEmbeddedScripts> scripts(document, UNO_QUERY);
  if (!scripts.is())
    return;
  emptyLibraries(
      Reference<css::script::XLibraryContainer>(scripts->getBasicLibraries(), UNO_QUERY));
  emptyLibraries(
      Reference<css::script::XLibraryContainer>(scripts->getDialogLibraries(), UNO_QUERY));
}

void storeAs(const Document& document, const QString& targetUrl, ExtensionGroup group) {
  Reference<css::frame::XStorable> storable(document, UNO_QUERY_THROW);
  const css::beans::PropertyValue args[] = {
      argument("FilterName", Any(rtl::OUString::createFromAscii(binaryFilter(group)))),
      argument("Overwrite", Any(true))};
  // storeToURL writes a copy to targetUrl with the group's binary filter, and Overwrite replaces
  // any file already there.
  storable->storeToURL(toOUString(targetUrl),
                       Sequence<css::beans::PropertyValue>(args, std::size(args)));
}

// A document without a view: the office build without a user interface
// ends when a view of a text with comments is made.
Document loadWithoutView(const Reference<css::uno::XComponentContext>& office, const QString& url,
                         ExtensionGroup group) {
  return UnoViewlessLoad::load(office,
                               group == ExtensionGroup::Spreadsheet
                                   ? QStringLiteral("com.sun.star.sheet.SpreadsheetDocument")
                                   : QStringLiteral("com.sun.star.text.TextDocument"),
                               loadArguments(url, group));
}

// Runs one step; what it could not do becomes a StepFailure named after it.
template <class Step> void run(const QString& what, Step&& step) {
  // DisposedException is itself a UNO exception, so its handler must stay before the general one,
  // or a lost office would be reported as a failed step.
  try {
    step();
  } catch (const css::lang::DisposedException&) {
    throw;
  } catch (const css::uno::Exception& e) {
    throw StepFailure{what, OfficeValueText::officeMessage(toQString(e.Message))};
  } catch (StepFailure& failure) {
    // A StepFailure thrown by the step itself keeps its message and takes this step's name.
    failure.what = what;
    throw;
  }
}

// Runs properties, comments and tracked changes for every document, then the optional steps that
// steps selects, each in its text or spreadsheet form; the first failure ends the sequence.
void clean(const Document& document, ExtensionGroup group, const OfficeCleanSteps& steps) {
  const bool text = group == ExtensionGroup::TextDocument;
  run(QStringLiteral("properties"), [&] { clearProperties(document); });
  if (text) {
    run(QStringLiteral("comments"), [&] { removeTextComments(document); });
    run(QStringLiteral("tracked changes"), [&] { acceptTextChanges(document); });
  } else {
    run(QStringLiteral("comments"), [&] { removeSheetComments(document); });
    run(QStringLiteral("tracked changes"), [&] { stopSheetRecording(document); });
  }
  if (steps.removeHidden && text)
    run(QStringLiteral("hidden text"), [&] { removeHiddenText(document); });
  if (steps.removeHidden && !text) {
    run(QStringLiteral("hidden sheets"), [&] { removeHiddenSheets(document); });
    run(QStringLiteral("hidden rows and columns"), [&] { removeHiddenRowsAndColumns(document); });
  }
  if (steps.removeAttachments)
    run(QStringLiteral("embedded objects"),
        [&] { text ? removeTextObjects(document) : removeSheetObjects(document); });
  if (steps.removeMacros)
    run(QStringLiteral("macros"), [&] { removeMacros(document); });
}

} // namespace

// A spreadsheet whose file the office read with a text filter returns WrongKind with that filter;
// a failing macros step returns StepFailed with "macros: " and the reason; a store error returns
// NotStored; a load error returns NotLoaded.
OfficeStoreResult UnoCleanCopy::store(const Reference<css::uno::XComponentContext>& office,
                                      const QString& sourceUrl, const QString& targetUrl,
                                      ExtensionGroup group, const OfficeCleanSteps& steps) {
  try {
    const Document document = loadWithoutView(office, sourceUrl, group);
    // Declared before the checks, so every return below, and every exception, closes the document.
    UnoDocument::Closer closer(document);
    const QString filter = UnoDocument::filterName(document);
    // Checked after loading against the filter the office actually used, because the load only
    // asked for the group's filter.
    if (!OfficeFilters::belongsTo(group, filter))
      return {Outcome::WrongKind, filter};
    try {
      clean(document, group, steps);
    } catch (const StepFailure& failure) {
      return {Outcome::StepFailed, failure.what + QStringLiteral(": ") + failure.message};
    }
    try {
      storeAs(document, targetUrl, group);
    } catch (const css::lang::DisposedException&) {
      throw;
    } catch (const css::uno::Exception& e) {
      return {Outcome::NotStored, OfficeValueText::officeMessage(toQString(e.Message))};
    }
  } catch (const css::lang::DisposedException&) {
    return {Outcome::ConnectionLost, QString()};
  } catch (const css::uno::Exception& e) {
    return {Outcome::NotLoaded, OfficeValueText::officeMessage(toQString(e.Message))};
  }
  return {Outcome::Stored, QString()};
}
