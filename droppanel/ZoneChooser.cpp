#include "ZoneChooser.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace {

QString tr(const char* text) {
  return QCoreApplication::translate("ZoneChooser", text);
}

enum class Kind { None, Files, Folder };

// A file dialog picks either files or one folder: a folder zone asks first.
Kind askKind(QWidget* panel) {
  QMenu menu(panel);
  QAction* files = menu.addAction(tr("ファイルを選ぶ(&F)..."));
  QAction* folder = menu.addAction(tr("フォルダーを選ぶ(&O)..."));
  const QWidget* focused = panel->focusWidget();
  const QPoint at = focused ? focused->mapToGlobal(focused->rect().center()) : panel->pos();
  const QAction* chosen = menu.exec(at, files);
  return chosen == files ? Kind::Files : chosen == folder ? Kind::Folder : Kind::None;
}

} // namespace

namespace ZoneChooser {

Choose dialogs(QWidget* panel) {
  QPointer<QWidget> owner(panel);
  return [owner](int, bool folders) -> QList<QUrl> {
    if (!owner)
      return {};
    const Kind kind = folders ? askKind(owner) : Kind::Files;
    if (kind == Kind::Folder) {
      const QUrl folder = QFileDialog::getExistingDirectoryUrl(owner);
      return folder.isEmpty() ? QList<QUrl>{} : QList<QUrl>{folder};
    }
    if (kind == Kind::Files)
      return QFileDialog::getOpenFileUrls(owner);
    return {};
  };
}

} // namespace ZoneChooser
