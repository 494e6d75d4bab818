#include "ConsolePropertyCheck.h"

#include "PdfInfoPath.h"
#include "TDropSettings.h"

ConsolePropertyCheck::ConsolePropertyCheck(const TDropSettings& settings, UserPort& user,
                                           QTextStream& out, ReportReaders readers)
    : sink_(out)
    , report_(settings, user, sink_, std::move(readers)) {
  report_.PdfInfoExists = !pdfInfoPath(settings.ExeDirPath).isEmpty();
}

void ConsolePropertyCheck::filePropertyCheck(int /*bxNo*/, const QString& fileName) {
  report_.UpdateFileSummary(fileName);
}
