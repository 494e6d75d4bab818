#include "ListFiles.h"

#include "BilingualText.h"
#include "FileOps.h"
#include "ListFileFormat.h"
#include "NativePath.h"

#include <string>

QString ListFiles::fileName(List list, int langNum) {
  const bool english = langNum != 0;
  switch (list) {
  case List::Header:
    return english ? QStringLiteral("$uHdr_Name_ENU.Txt") : QStringLiteral("$uHdr_Name.Txt");
  case List::SpecialDeletion:
    return english ? QStringLiteral("$uFtr_Name_ENU.Txt") : QStringLiteral("$uFtr_Name.Txt");
  case List::FooterAddition:
    return english ? QStringLiteral("$uFtrBk_Name_ENU.Txt") : QStringLiteral("$uFtrBk_Name.Txt");
  }
  return QString();
}

QString ListFiles::filePath(const TDropSettings& settings, List list, int langNum) {
  QString folder = settings.MyAppDataPath;
  if (!folder.endsWith(u'/'))
    folder += u'/';
  return folder + fileName(list, langNum);
}

std::optional<QStringList> ListFiles::read(const TDropSettings& settings, List list) {
  std::string content;
  if (!platform::readFile(toNativePath(filePath(settings, list, settings.LangNum)).constData(),
                          content))
    return std::nullopt;
  return ListFileFormat::decode(QByteArray::fromStdString(content));
}

void ListFiles::loadHeaderList(TDropSettings& settings) {
  settings.HdrList.clear();
  if (const auto entries = read(settings, List::Header)) {
    settings.HdrList = *entries;
    settings.SlotList = *entries;
  }
}

void ListFiles::loadDeletionAndFooterLists(TDropSettings& settings) {
  if (const auto entries = read(settings, List::SpecialDeletion)) {
    settings.FtrList = *entries;
  } else {
    settings.FtrList = {builtInDeletionEntry(settings.LangNum)};
    settings.FTR_StrNum = 0;
  }
  const int chosen = settings.FTR_StrNum;
  settings.SpFtStr =
      chosen >= 0 && chosen < settings.FtrList.size() ? settings.FtrList.at(chosen) : QString();

  if (const auto entries = read(settings, List::FooterAddition)) {
    settings.FtrBkList = *entries;
  } else {
    settings.FtrBkList = builtInFooters();
    settings.FTRBk_StrNum = 0;
  }
}

const QStringList& ListFiles::entriesOf(const TDropSettings& settings, List list) {
  switch (list) {
  case List::Header:
    return settings.HdrList;
  case List::SpecialDeletion:
    return settings.FtrList;
  case List::FooterAddition:
    break;
  }
  return settings.FtrBkList;
}

StoreResult ListFiles::save(const TDropSettings& settings, List list) {
  if (settings.LangChg)
    return StoreResult::success();
  return write(settings, list, settings.LangNum);
}

StoreResult ListFiles::write(const TDropSettings& settings, List list, int langNum) {
  const QString path = filePath(settings, list, langNum);
  const QByteArray bytes = ListFileFormat::encode(entriesOf(settings, list));
  const platform::Result written = platform::writeFileAtomic(
      toNativePath(path).constData(), std::string_view(bytes.constData(), size_t(bytes.size())));
  return written ? StoreResult::success() : StoreResult::failure(path, written.error);
}

QString ListFiles::builtInDeletionEntry(int langNum) {
  static constexpr BilingualText entry{u"_kelpa_保護解除", u"_kelpa_Unprotected"};
  return entry.in(langNum);
}

QStringList ListFiles::builtInFooters() {
  return {QStringLiteral("_yymmdd"),    QStringLiteral("(yymmdd)"), QStringLiteral("_yyyymmdd"),
          QStringLiteral("(yyyymmdd)"), QStringLiteral("_yymm"),    QStringLiteral("(yymm)"),
          QStringLiteral("_yyyymm"),    QStringLiteral("(yyyymm)"), QStringLiteral("_mmdd"),
          QStringLiteral("(mmdd)"),     QStringLiteral("_bak"),     QStringLiteral("(bak)"),
          QStringLiteral("_org"),       QStringLiteral("(org)"),    QStringLiteral("_old"),
          QStringLiteral("(old)")};
}

QString ListFiles::deletionChoiceCaption(const TDropSettings& settings) {
  const int chosen = settings.FTR_StrNum;
  if (chosen < 0 || chosen >= settings.FtrList.size())
    return builtInDeletionEntry(settings.LangNum);
  static constexpr BilingualText unit{u"文字)", u"Char)"};
  const QString& text = settings.SpFtStr;
  return text + u'(' + QString::number(text.size()) + unit.in(settings.LangNum);
}
