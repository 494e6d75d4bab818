/*
 * Serializes step lists with `QDataStream` at a fixed version. The bytes hold a format mark and a
 * `quint32` count, then each step's fields in one fixed order. `Encoder` writes a zero count and
 * patches it in `finish`. `decode` rejects a wrong mark, a short stream or any out-of-range enum
 * byte. `firstSource` reads only the header and the first step's kind and source.
 */
#include "StepsCodec.h"

#include <QDataStream>
#include <QIODevice>

namespace StepsCodec {

namespace {

constexpr quint32 kFormat = 0x54534A31; // "TSJ1"
// Pinning the version keeps the encoding independent of the Qt version that reads it.
constexpr auto kVersion = QDataStream::Qt_6_4;

void write(QDataStream& out, const StepEntry& step) {
  // The field order must match `read()` exactly.
  out << quint8(step.kind) << step.source.toUtf8() << step.result.toUtf8()
      << quint8(step.identity.kind) << quint64(step.identity.device) << quint64(step.identity.inode)
      << qint64(step.identity.size) << qint64(step.identity.modifiedNs) << step.fingerprint
      << quint8(step.undo) << step.undoDetail.toUtf8();
}

bool read(QDataStream& in, StepEntry& step) {
  quint8 kind = 0, entryKind = 0, undo = 0;
  quint64 device = 0, inode = 0;
  qint64 size = 0, modified = 0;
  QByteArray source, result, detail;
  in >> kind >> source >> result >> entryKind >> device >> inode >> size >> modified >>
      step.fingerprint >> undo >> detail;
  // One bad enum byte rejects the whole list, since `decode` returns nothing.
  if (in.status() != QDataStream::Ok || kind > quint8(StepKind::FolderBackup) ||
      entryKind > quint8(platform::EntryKind::Other) || undo > quint8(UndoOutcome::Failed))
    return false;
  step.kind = StepKind(kind);
  step.source = QString::fromUtf8(source);
  step.result = QString::fromUtf8(result);
  step.identity = {platform::EntryKind(entryKind), device, inode, size, modified};
  step.undo = UndoOutcome(undo);
  step.undoDetail = QString::fromUtf8(detail);
  return true;
}

} // namespace

Encoder::Encoder()
    : out_(&bytes_, QIODevice::WriteOnly) {
  out_.setVersion(kVersion);
  // The zero is a placeholder that `finish()` overwrites.
  out_ << kFormat << quint32(0);
}

void Encoder::add(const StepEntry& step) {
  write(out_, step);
  ++count_;
}

QByteArray Encoder::finish() {
  // The count follows the format mark; it is known only now.
  out_.device()->seek(sizeof kFormat);
  out_ << count_;
  // Detaching the stream lets `bytes_` be moved out whole.
  out_.setDevice(nullptr);
  return std::move(bytes_);
}

QByteArray encode(const QList<StepEntry>& steps) {
  Encoder encoder;
  for (const StepEntry& step : steps)
    encoder.add(step);
  return encoder.finish();
}

std::optional<QList<StepEntry>> decode(const QByteArray& bytes) {
  QDataStream in(bytes);
  in.setVersion(kVersion);
  quint32 format = 0, count = 0;
  in >> format >> count;
  if (in.status() != QDataStream::Ok || format != kFormat)
    return std::nullopt;
  QList<StepEntry> steps;
  // Each step takes far more than one byte: a count beyond the bytes is false.
  steps.reserve(qsizetype(qMin<quint64>(count, quint64(bytes.size()))));
  for (quint32 i = 0; i < count; ++i) {
    StepEntry step;
    if (!read(in, step))
      return std::nullopt;
    steps.append(std::move(step));
  }
  return steps;
}

std::optional<QString> firstSource(const QByteArray& head) {
  QDataStream in(head);
  in.setVersion(kVersion);
  quint32 format = 0, count = 0;
  quint8 kind = 0;
  QByteArray source;
  in >> format >> count;
  // A drop with no steps has no first source to report.
  if (in.status() != QDataStream::Ok || format != kFormat || count == 0)
    return std::nullopt;
  in >> kind >> source;
  if (in.status() != QDataStream::Ok)
    return std::nullopt;
  return QString::fromUtf8(source);
}

} // namespace StepsCodec
