/*
 * Connects this process to an office over a named pipe and drives it. prepareRuntime builds the
 * local UNO runtime once; connect resolves the office's component context and desktop through the
 * pipe; read detects, loads and reads a document's properties into ReportValues; storeClean hands
 * cleaning to UnoCleanCopy. Each call turns office exceptions into an outcome, and a
 * DisposedException marks the connection broken, which callers check through broken().
 */
#include "UnoConnection.h"

#include "OfficeFilters.h"
#include "OfficeValueText.h"
#include "UnoCleanCopy.h"
#include "UnoDocument.h"
#include "UnoText.h"
#include "UnoViewlessLoad.h"

#include <QUrl>

#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/document/XDocumentProperties.hpp>
#include <com/sun/star/document/XDocumentPropertiesSupplier.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

namespace css = com::sun::star;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

// The office's component context, used for detection, loading and cleaning, and its desktop, used
// only to terminate it.
struct UnoConnection::Remote {
  Reference<css::uno::XComponentContext> office;
  Reference<css::frame::XDesktop2> desktop;
};

namespace {

rtl::OUString programUrl() {
  return toOUString(
      QUrl::fromLocalFile(QStringLiteral(TESSALY_OFFICE_PROGRAM_DIR)).toString(QUrl::FullyEncoded));
}

// This process's UNO runtime: the office's type libraries (the interfaces
// of documents are not among the runtime's own types) and the runtime's
// services, the URL resolver among them. Made once, kept to the end.
Reference<css::uno::XComponentContext> localContext() {
  // Held through a pointer that is never deleted, so the reference is not released during static
  // destruction; if bootstrapping throws, the static stays unset and the next call tries again.
  static const auto* context = new Reference<css::uno::XComponentContext>([] {
    // Set before bootstrapping, so the office's type library is part of the runtime that is built.
    rtl::Bootstrap::set(rtl::OUString("URE_MORE_TYPES"), programUrl() + "/types/offapi.rdb");
    return cppu::defaultBootstrap_InitialComponentContext(programUrl() + "/unorc");
  }());
  return *context;
}

css::beans::PropertyValue argument(const char* name, const css::uno::Any& value) {
  return css::beans::PropertyValue(rtl::OUString::createFromAscii(name), 0, value,
                                   css::beans::PropertyState_DIRECT_VALUE);
}

// Unlike the clean path, the filter is the one detection found, and the document opens read-only.
css::uno::Sequence<css::beans::PropertyValue> loadArguments(const QString& url,
                                                            const QString& filter) {
  css::uno::Sequence<css::beans::PropertyValue> args(6);
  css::beans::PropertyValue* a = args.getArray();
  a[0] = argument("URL", css::uno::Any(toOUString(url)));
  a[1] = argument("FilterName", css::uno::Any(toOUString(filter)));
  a[2] = argument("ReadOnly", css::uno::Any(true));
  a[3] = argument("MacroExecutionMode",
                  css::uno::Any(sal_Int16(css::document::MacroExecMode::NEVER_EXECUTE)));
  // Links to other files or the network are never followed.
  a[4] =
      argument("UpdateDocMode", css::uno::Any(sal_Int16(css::document::UpdateDocMode::NO_UPDATE)));
  // Nor is the file remembered among recent documents.
  a[5] = argument("PickListEntry", css::uno::Any(false));
  return args;
}

// Integers are tried first and print as numbers, then strings; any other value gives empty text.
QString anyText(const css::uno::Any& value) {
  sal_Int64 number = 0;
  if (value >>= number)
    return QString::number(number);
  rtl::OUString text;
  if (value >>= text)
    return toQString(text);
  return QString();
}

QString dateText(const css::util::DateTime& d) {
  return OfficeValueText::date(d.Year, d.Month, d.Day, d.Hours, d.Minutes, d.Seconds);
}

// A read whose failure empties only its own value; a lost office is no
// such failure.
template <class Read> void guarded(Read&& read) {
  // Swallows every UNO error except DisposedException, whose handler must come first because it is
  // a UNO exception too.
  try {
    read();
  } catch (const css::lang::DisposedException&) {
    throw;
  } catch (const css::uno::Exception&) {
  }
}

// The unguarded reads end the whole read as PropertyFailed when they fail; keywords, statistics
// and modification date are guarded and only leave their own value empty.
void readProperties(const Reference<css::lang::XComponent>& document, ReportValues& v) {
  Reference<css::document::XDocumentPropertiesSupplier> supplier(document, UNO_QUERY_THROW);
  const Reference<css::document::XDocumentProperties> p = supplier->getDocumentProperties();
  v.TitleStr = toQString(p->getTitle());
  v.hyoudaiStr = toQString(p->getSubject());
  v.sakuseisyaStr = toQString(p->getAuthor());
  v.commentStr = toQString(p->getDescription());
  guarded([&] {
    QStringList keywords;
    for (const rtl::OUString& keyword : p->getKeywords())
      keywords << toQString(keyword);
    v.tagStr = OfficeValueText::joined(keywords);
  });
  v.zenkaihozonsyaStr = toQString(p->getModifiedBy());
  v.contentssakuseidateStr = dateText(p->getCreationDate());
  v.programumeiStr = toQString(p->getGenerator());
  guarded([&] {
    QStringList statistics;
    for (const css::beans::NamedValue& statistic : p->getDocumentStatistics())
      statistics << toQString(statistic.Name) + u'=' + anyText(statistic.Value);
    v.bunruikoumokuStr = OfficeValueText::joined(statistics);
  });
  v.kaiteibangouStr = QString::number(p->getEditingCycles());
  guarded([&] { v.zenkaihozondateStr = dateText(p->getModificationDate()); });
}

} // namespace

UnoConnection::UnoConnection(std::unique_ptr<Remote> remote)
    : remote_(std::move(remote)) {}

UnoConnection::~UnoConnection() = default;

bool UnoConnection::prepareRuntime(QString& problem) {
  try {
    localContext();
    return true;
  } catch (const css::uno::Exception& e) {
    problem = toQString(e.Message);
    return false;
  }
}

std::shared_ptr<UnoConnection> UnoConnection::connect(const QString& pipeName) {
  try {
    const Reference<css::bridge::XUnoUrlResolver> resolver =
        css::bridge::UnoUrlResolver::create(localContext());
    // For pipe p the URL is uno:pipe,name=p;urp;StarOffice.ComponentContext.
    const Reference<css::uno::XComponentContext> office(
        resolver->resolve("uno:pipe,name=" + toOUString(pipeName) +
                          ";urp;StarOffice.ComponentContext"),
        UNO_QUERY_THROW);
    auto remote = std::make_unique<Remote>();
    remote->office = office;
    remote->desktop = css::frame::Desktop::create(office);
    // Built with new because the constructor is private, which make_shared could not reach.
    return std::shared_ptr<UnoConnection>(new UnoConnection(std::move(remote)));
  } catch (const css::uno::Exception&) {
    // Not listening yet, or still setting up what it offers.
    return nullptr;
  }
}

OfficeReadResult UnoConnection::read(const QString& url, ExtensionGroup group) {
  using Outcome = OfficeReadResult::Outcome;
  OfficeReadResult result;
  try {
    // Detection runs before any load, so a file of the wrong kind is never loaded.
    const UnoViewlessLoad::Detected detected = UnoViewlessLoad::detect(remote_->office, url);
    // A file that claims a document's name but that no document format's
    // detection takes cannot be opened as one.
    if (detected.filter.isEmpty() || detected.documentService.isEmpty() ||
        OfficeFilters::isPlainText(detected.filter))
      return {Outcome::NotLoaded, QString(), {}};
    // Refused before it is loaded: the office reads anything, as plain text at worst.
    if (!OfficeFilters::belongsTo(group, detected.filter))
      return {Outcome::WrongKind, detected.filter, {}};
    const Reference<css::lang::XComponent> document = UnoViewlessLoad::load(
        remote_->office, detected.documentService, loadArguments(url, detected.filter));
    // Destroyed before any handler below runs, so the document is closed whatever the outcome.
    UnoDocument::Closer closer(document);
    try {
      readProperties(document, result.values);
    } catch (const css::lang::DisposedException&) {
      throw;
    } catch (const css::uno::Exception& e) {
      return {Outcome::PropertyFailed, OfficeValueText::officeMessage(toQString(e.Message)), {}};
    }
  } catch (const css::lang::DisposedException&) {
    // Marked broken so that the owner replaces the office; the atomic flag lets another thread
    // read it.
    broken_ = true;
    return {Outcome::ConnectionLost, QString(), {}};
  } catch (const css::uno::Exception& e) {
    return {Outcome::NotLoaded, OfficeValueText::officeMessage(toQString(e.Message)), {}};
  }
  // The outcome stays Read, the default, and values hold what was read.
  return result;
}

OfficeStoreResult UnoConnection::storeClean(const QString& sourceUrl, const QString& targetUrl,
                                            ExtensionGroup group, const OfficeCleanSteps& steps) {
  OfficeStoreResult result =
      UnoCleanCopy::store(remote_->office, sourceUrl, targetUrl, group, steps);
  // The same breakage rule as read, since store reports a lost office as an outcome rather than an
  // exception.
  if (result.outcome == OfficeStoreResult::Outcome::ConnectionLost)
    broken_ = true;
  return result;
}

void UnoConnection::terminate() {
  try {
    remote_->desktop->terminate();
  } catch (const css::uno::Exception&) {
    // The office may end before it answers.
  }
}
