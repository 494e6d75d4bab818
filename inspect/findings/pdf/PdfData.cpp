/*
 * Shared helpers for the PDF readers: decoded stream bytes under a size cap, strings and names as
 * text, the strings a content stream shows, the text entries of /Info, and muting qpdf's logging.
 * cappedStreamData runs a stream through a CappedPipeline that throws once the total would pass
 * the limit. contentTextRuns tokenizes content bytes and gathers string operands until an operator
 * word arrives, then decodes them through the map of the font chosen by the latest Tf. silence is
 * applied to a QPDF before it opens untrusted bytes, as the revision reader does.
 */
#include "PdfData.h"

#include <qpdf/BufferInputSource.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFLogger.hh>
#include <qpdf/QPDFTokenizer.hh>

#include <QStringDecoder>

#include <stdexcept>

namespace {

// Gathers written bytes in bytes_ up to limit_; cappedStreamData reads bytes_ and overflow_
// directly once the library is done.
class CappedPipeline : public Pipeline {
public:
  CappedPipeline(size_t limit)
      : Pipeline("capped", nullptr)
      , limit_(limit) {}

  void write(unsigned char const* data, size_t len) override {
    // Written as a subtraction so the sum cannot overflow; bytes_ never grows past limit_, so the
    // difference never wraps. With limit 10 and 8 bytes held, a write of 3 throws and a write of 2
    // fills the limit exactly.
    if (len > limit_ - size_t(bytes_.size())) {
      overflow_ = true; // the library turns the exception into a bare failure
      throw std::runtime_error("stream larger than the reader's limit");
    }
    bytes_.append(reinterpret_cast<const char*>(data), qsizetype(len));
  }
  void finish() override {}

  QByteArray bytes_;
  bool overflow_ = false;

private:
  size_t limit_;
};

// A string shown by a text operator: UTF-16 when it says so, else one byte
// per character (the simple fonts' usual encodings are close to Latin-1).
QString runText(const std::string& bytes) {
  // FE FF marks a UTF-16BE string; those two bytes are skipped before decoding.
  if (bytes.size() >= 2 && uchar(bytes[0]) == 0xFE && uchar(bytes[1]) == 0xFF) {
    auto decode = QStringDecoder(QStringDecoder::Utf16BE);
    return decode(QByteArrayView(bytes.data() + 2, qsizetype(bytes.size() - 2)));
  }
  return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

bool isTextOperator(const std::string& word) {
  return word == "Tj" || word == "TJ" || word == "'" || word == "\"";
}

} // namespace

QByteArray cappedStreamData(QPDFObjectHandle stream, size_t limit) {
  CappedPipeline sink(limit);
  if (!stream.isStream())
    throw std::runtime_error("no stream");
  // A false return covers both a decode failure and the sink's own exception, so overflow_ chooses
  // the message.
  if (!stream.pipeStreamData(&sink, 0, qpdf_dl_generalized, true))
    throw std::runtime_error(sink.overflow_ ? "stream larger than the reader's limit"
                                            : "stream could not be decoded");
  return sink.bytes_;
}

QString pdfText(QPDFObjectHandle object) {
  if (object.isString())
    return QString::fromStdString(object.getUTF8Value());
  if (object.isName())
    return QString::fromStdString(object.getName());
  return QString();
}

QString pdfTextOrStream(QPDFObjectHandle object) {
  if (object.isStream())
    return QString::fromUtf8(cappedStreamData(object));
  return pdfText(object);
}

QStringList contentTextRuns(const QByteArray& content, int maxRuns, const PdfFontMaps& fonts) {
  auto input = std::make_shared<BufferInputSource>("content", content.toStdString());
  QPDFTokenizer tokenizer;
  // The end of the data then comes back as tt_eof rather than an error, which ends the loop.
  tokenizer.allowEOF();
  QStringList runs;
  // Bytes of the strings seen since the last operator word. Brackets and numbers are not words, so
  // "[(Hel) -20 (lo)] TJ" joins into the single run "Hello".
  std::string pending;
  // The latest name operand; in "/F1 12 Tf" it holds the font's resource name when Tf arrives.
  QString lastName;
  const PdfToUnicode* font = nullptr;
  // Every token takes at least one byte: the bound only guards against a
  // tokenizer that stalls on bad input.
  for (qsizetype steps = 0; steps <= content.size() && runs.size() < maxRuns; ++steps) {
    const QPDFTokenizer::Token token = tokenizer.readToken(input, "content", true);
    const auto type = token.getType();
    if (type == QPDFTokenizer::tt_eof)
      break;
    if (type == QPDFTokenizer::tt_string) {
      pending += token.getValue();
    } else if (type == QPDFTokenizer::tt_name) {
      lastName = QString::fromStdString(token.getValue());
    } else if (type == QPDFTokenizer::tt_word) {
      if (token.getValue() == "Tf") {
        const auto map = fonts.constFind(lastName);
        // A font without a map leaves font null, so its strings go through runText.
        font = map == fonts.cend() ? nullptr : map->get();
      }
      if (isTextOperator(token.getValue()) && !pending.empty())
        runs.append(font ? font->decode(pending) : runText(pending));
      // After ID come raw image bytes: one whitespace byte is skipped and the tokenizer reads the
      // image as a single token, so binary data is not taken for strings or operators.
      if (token.getValue() == "ID") {
        input->seek(input->tell() + 1, SEEK_SET);
        tokenizer.expectInlineImage(input);
      }
      // Every operator word clears pending, so strings given to operators other than text ones are
      // dropped.
      pending.clear();
    }
  }
  return runs;
}

QMap<QString, QString> infoValues(QPDF& pdf) {
  QMap<QString, QString> values;
  QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
  if (!info.isDictionary())
    return values;
  for (const std::string& key : info.getKeys()) {
    if (values.size() >= PdfLimits::ItemsPerList)
      break;
    const QString text = pdfText(info.getKey(key));
    // Numbers, dictionaries and other values give empty text and are left out.
    if (!text.isEmpty())
      values.insert(QString::fromStdString(key), text);
  }
  return values;
}

void silence(QPDF& pdf) {
  auto logger = QPDFLogger::create();
  logger->setInfo(logger->discard());
  logger->setWarn(logger->discard());
  logger->setError(logger->discard());
  pdf.setLogger(logger);
  // The document's own logger discards info, warnings and errors before its warnings are also
  // suppressed.
  pdf.setSuppressWarnings(true);
  // Objects outside any document warn through the process-wide logger's
  // error stream.
  const auto shared = QPDFLogger::defaultLogger();
  shared->setWarn(shared->discard());
  shared->setError(shared->discard());
}
