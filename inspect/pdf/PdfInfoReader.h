#pragma once

#include "PdfInfoProcess.h"
#include "PdfReader.h"

#include <optional>

class UserPort;
struct TDropSettings;

// The PDF source through the pdfinfo program: one process per file, its
// output read line by line while the interface runs. One pdfinfo runs at a
// time: a file dropped meanwhile fails and the waiting one goes on.
class PdfInfoReader : public PdfReader {
public:
  static constexpr int kTimeLimitMs = 30000;

  PdfInfoReader(QString program, const TDropSettings& settings, UserPort& user,
                int timeLimitMs = kTimeLimitMs);

  // Throws ReportFailure when pdfinfo cannot be started, runs past the time
  // limit, or ends with a failure without having delivered any value.
  void read(const QString& fileName, ReportValues& values) override {
    ReadPdfInfo(fileName, values);
  }
  void ReadPdfInfo(const QString& fileName, ReportValues& values);

  const QString& program() const { return program_; }

private:
  bool understandsIsoDates(const QString& fileName);
  PdfInfoProcess::Outcome run(const QStringList& arguments, const QString& fileName,
                              const PdfInfoProcess::LineHandler& onLine);
  [[noreturn]] void fail(const QString& fileName, const QString& reason) const;

  QString program_;
  const TDropSettings& settings_;
  UserPort& user_;
  int timeLimitMs_;
  // Asked of the program once, at its first file.
  std::optional<bool> isoDates_;
  bool running_ = false;
};
