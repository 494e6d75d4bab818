#include "ConsolePropertyCheck.h"

#include "DocumentSources.h"
#include "PdfInfoPath.h"
#include "StandardSources.h"
#include "TDropSettings.h"

ConsolePropertyCheck::ConsolePropertyCheck(const TDropSettings& settings, UserPort& user,
                                           QTextStream& out, ReportReaders readers)
    : sink_(out)
    , report_(settings, user, sink_, std::move(readers))
    , sources_(standardDocumentSources(settings, user)) {
  report_.PdfInfoExists = !pdfInfoPath(settings.ExeDirPath).isEmpty();
  report_.setDocumentSources(sources_.get());
}

ConsolePropertyCheck::~ConsolePropertyCheck() = default;

void ConsolePropertyCheck::filePropertyCheck(int /*bxNo*/, const QString& fileName) {
  report_.UpdateFileSummary(fileName);
}
