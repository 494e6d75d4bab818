// Comments and the people parts that name their authors, in all three
// applications' forms.
#include "OoxmlScan.h"
#include "XmlScanner.h"

#include <QMap>

namespace {

FindingText personRisk() {
  return bilingual(u"名前と、所属組織のアカウントやメールアドレスが分かることがあります",
                   u"Names people, sometimes with their organisation account or mail address");
}

QString withAccount(const QString& name, const QString& account) {
  return account.isEmpty() ? name : name + QStringLiteral(" (") + account + u')';
}

} // namespace

// Word's people, Excel's persons, PowerPoint's comment authors (legacy and
// modern): each person a finding, each id remembered for the comments.
void findPeople(OoxmlScan& scan, const QString& part) {
  QString name;
  XmlScanner xml(scan.read(part));
  while (xml.next()) {
    if (!xml.isStart())
      continue;
    const QStringView element = xml.name();
    if (element == u"person" && xml.hasAttribute(u"author")) {
      name = xml.attribute(u"author"); // Word: the account follows in presenceInfo
      scan.add(FindingCategory::Person, bilingual(u"人物", u"Person"), name, part, personRisk());
    } else if (element == u"presenceInfo" && !scan.findings.isEmpty()) {
      scan.findings.last().value = withAccount(name, xml.attribute(u"userId"));
    } else if (element == u"person" || element == u"cmAuthor" || element == u"author") {
      name = xml.attribute(element == u"person" ? u"displayName" : u"name");
      scan.people.insert(xml.attribute(u"id"), name);
      scan.add(FindingCategory::Person, bilingual(u"人物", u"Person"),
               withAccount(name, xml.attribute(u"userId")), part, personRisk());
    } else if (element == u"userInfo") {
      scan.add(FindingCategory::Person, bilingual(u"共有ブックの利用者", u"Shared workbook user"),
               xml.attribute(u"name"), part, personRisk());
    }
  }
}

// Word's comments carry their author; Excel's legacy comments list the
// authors first; PowerPoint's and Excel's threaded comments name them by id.
void findComments(OoxmlScan& scan, const QString& part) {
  QStringList authors; // Excel legacy, in order
  QMap<QString, int> byAuthor;
  XmlScanner xml(scan.read(part));
  while (xml.next()) {
    if (!xml.isStart())
      continue;
    const QStringView element = xml.name();
    if (element == u"author" && !xml.hasAttribute(u"id")) {
      authors.append(xml.text());
    } else if (element == u"comment" && xml.hasAttribute(u"author")) {
      ++byAuthor[xml.attribute(u"author")];
    } else if (element == u"comment" && xml.hasAttribute(u"authorId")) {
      ++byAuthor[authors.value(xml.attribute(u"authorId").toInt())];
    } else if (element == u"cm" || element == u"threadedComment") {
      const QString id = xml.attribute(element == u"cm" ? u"authorId" : u"personId");
      ++byAuthor[scan.people.value(id, id)];
    }
  }
  for (auto it = byAuthor.cbegin(); it != byAuthor.cend(); ++it)
    scan.add(FindingCategory::Comment, bilingual(u"コメント", u"Comments"), it.key(), part,
             bilingual(u"コメントの文とその作成者が、受け取った人に読めます",
                       u"The comments and who wrote them are readable to whoever receives it"),
             it.value());
}
