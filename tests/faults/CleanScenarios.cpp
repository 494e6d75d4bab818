#include "CleanScenarios.h"

#include "CleanCopy.h"
#include "DropRecorder.h"
#include "UserFiles.h"
#include "WorkFolder.h"

#include <QFile>

#include <cstdio>

namespace {

const std::string kOriginal = "photo.jpg";

std::string fixture(const char* name) {
  QFile file(QStringLiteral(TESSALY_TEST_DATA "/picture/") + QString::fromUtf8(name));
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// The writer's own output goes through a library, not the file services: it
// writes a picture that holds nothing that travels.
WriterOutcome writePlain(const QString&, const QString& target, const CleanOptions&) {
  const std::string plain = fixture("plain.jpg");
  QFile file(target);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(plain.data(), qint64(plain.size())) != qint64(plain.size()))
    return {{QStringLiteral("書けない"), QStringLiteral("cannot write")}, {}};
  return {};
}

std::string candidate(int index) {
  if (index == 0)
    return "photo_clean.jpg";
  char counter[16]; // "~" and any int
  std::snprintf(counter, sizeof counter, "~%02d", index);
  return std::string("photo_clean") + counter + ".jpg";
}

// The entry a copy of the plain document gets: its content, the original's
// mode; its time is the moment of writing.
TreeSnapshot::Entry plainCopy() {
  const WorkFolder folder;
  UserFiles::writeFile(folder / "copy", fixture("plain.jpg"), 0640);
  TreeSnapshot::Entry entry = TreeSnapshot::of(folder.path()).at("copy");
  entry.modifiedNs = 0;
  return entry;
}

// One new file under one of the candidate names, the plain document whole,
// and everything else as before.
Outcome copied(const TreeSnapshot& before) {
  const TreeSnapshot::Entry expected = plainCopy();
  return {Outcome::Kind::Intended,
          "clean copy published",
          [before, expected](const TreeSnapshot& after) {
            for (int i = 0; i < 99; ++i) {
              const std::string name = candidate(i);
              if (before.has(name) || !after.has(name))
                continue;
              TreeSnapshot::Entry made = after.at(name);
              made.modifiedNs = 0;
              return made == expected && after.without(name) == before;
            }
            return false;
          },
          {}};
}

QStringList cleanCopy(const std::string& folder) {
  const CleanRequest request{
      QString::fromStdString(folder + '/' + kOriginal), {}, QStringLiteral("_clean")};
  const CleanOutcome outcome = makeCleanCopyWith(request, writePlain, DropRecorder::none());
  return outcome.error.en.isEmpty() ? QStringList() : QStringList{outcome.error.en};
}

} // namespace

std::vector<Scenario> cleanScenarios() {
  const auto prepare = [](const std::string& folder) {
    UserFiles::writeFile(folder + "/notes.txt", UserFiles::contentFor(1, 3000), 0640);
    UserFiles::writeFile(folder + '/' + kOriginal, fixture("camera.jpg"), 0640);
  };
  const auto outcomes = [](const TreeSnapshot& before) {
    return std::vector<Outcome>{copied(before)};
  };
  return {{"clean copy", prepare, cleanCopy, outcomes},
          {"clean copy onto a taken name",
           [prepare](const std::string& folder) {
             prepare(folder);
             UserFiles::writeFile(folder + "/photo_clean.jpg", "someone else's", 0644);
           },
           cleanCopy, outcomes}};
}
