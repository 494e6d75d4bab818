#pragma once

#include <QString>

#include <functional>

class QIODevice;
class ReportSink;
struct ReportValues;

// Reads the OLE property sets of a file into the report: fills the values of
// the two summary sets, calls addPropertyBlock when either exists, appends a
// section per further set. Returns the found flag. Never throws: a failure
// ends this step only, and the lines appended so far stay.
bool ReadPropertySets(const QString& fileName, ReportValues& values, ReportSink& sink,
                      const std::function<void()>& addPropertyBlock);

// The same step on the bytes of a file already open on a random-access
// device; the fuzz target of the reader enters here.
bool readPropertySetsFromDevice(QIODevice& device, ReportValues& values, ReportSink& sink,
                                const std::function<void()>& addPropertyBlock);
