#pragma once

#include <QString>

#include <functional>

class QIODevice;
class ReportSink;
struct ReportValues;

// Reads the OLE property sets of a file into the report: fills the values of
// the two summary sets, calls addPropertyBlock when either exists, appends a
// section per further set. 8-bit text of a set that declares no code page is
// read in ansiCodePage. Returns the found flag: whether anything of the sets
// reached the report. Never throws: a failure ends this step only; the lines
// appended so far stay, and the values read before it get their block.
bool ReadPropertySets(const QString& fileName, int ansiCodePage, ReportValues& values,
                      ReportSink& sink, const std::function<void()>& addPropertyBlock);

// The same step on the bytes of a file already open on a random-access
// device; the fuzz target of the reader enters here.
bool readPropertySetsFromDevice(QIODevice& device, int ansiCodePage, ReportValues& values,
                                ReportSink& sink, const std::function<void()>& addPropertyBlock);
