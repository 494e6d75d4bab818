#pragma once

#include "CleanCopy.h"
#include "CleanDialog.h"
#include "DropRecorder.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

// Makes the copies of paths through the dialog, with the program's own maker
// and writers, in Japanese, each copy kept in journal. The results the dialog
// shows; nothing when it has not ended within timeoutMs.
inline std::optional<QString> cleanThroughDialog(const QStringList& paths, DropRecorder& journal,
                                                 int timeoutMs) {
  const CleanMaker maker{[](const CleanRequest& request, DropRecorder& recorder) {
                           return makeCleanCopy(request, recorder);
                         },
                         &journal};
  CleanDialog dialog(paths, {0, QStringLiteral("_clean"), maker});
  dialog.show();
  QTest::mouseClick(dialog.MakeButton, Qt::LeftButton);
  if (!QTest::qWaitFor([&] { return !dialog.running(); }, timeoutMs))
    return std::nullopt;
  return dialog.Results->toPlainText();
}
