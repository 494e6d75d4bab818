#pragma once

#include "StepEntry.h"

#include <QByteArray>
#include <QDataStream>
#include <QList>

#include <optional>

// The steps of one drop as the journal stores them: all in one value, so
// that a drop of 10,000 files is one row to write, not 10,000. Paths are
// kept in UTF-8.
namespace StepsCodec {

// Encodes steps one by one as they come, so that a large drop is already
// written out when it ends; the bytes are those encode() gives.
class Encoder {
public:
  Encoder();
  void add(const StepEntry& step);
  quint32 count() const { return count_; }
  // The bytes of every step added; the encoder is spent.
  QByteArray finish();

private:
  QByteArray bytes_;
  QDataStream out_;
  quint32 count_ = 0;
};

QByteArray encode(const QList<StepEntry>& steps);
// Empty when the bytes are not steps written by encode().
std::optional<QList<StepEntry>> decode(const QByteArray& bytes);
// The source path of the first step, from the first bytes of what encode()
// wrote (a list of drops reads no more); empty when they hold none.
std::optional<QString> firstSource(const QByteArray& head);

} // namespace StepsCodec
