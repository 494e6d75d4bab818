#include "HistoryWindow.h"

#include "DropJournal.h"
#include "HistoryItems.h"
#include "JournalTexts.h"
#include "TDropSettings.h"
#include "UndoCommand.h"
#include "WindowFit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QShortcut>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

HistoryWindow::HistoryWindow(DropJournal& journal, UserPort& user, const TDropSettings& settings,
                             QWidget* parent)
    : QWidget(parent, Qt::Window)
    , journal_(journal)
    , user_(user)
    , settings_(settings) {
  setObjectName(QStringLiteral("HistoryWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("ドロップの履歴"));
  build();
  reload();
}

void HistoryWindow::build() {
  auto* layout = new QVBoxLayout(this);
  problem_ = new QLabel(this);
  problem_->setWordWrap(true);
  problem_->setTextFormat(Qt::PlainText);
  problem_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  problem_->hide();
  layout->addWidget(problem_);

  drops_ = new QTreeWidget(this);
  drops_->setObjectName(QStringLiteral("Drops"));
  drops_->setAccessibleName(tr("ドロップの履歴"));
  drops_->setColumnCount(HistoryItems::ColumnCount);
  drops_->setHeaderLabels(
      {tr("番号"), tr("日時"), tr("ゾーン"), tr("操作元"), tr("件数"), tr("状態")});
  drops_->setUniformRowHeights(true);
  drops_->setAlternatingRowColors(true);
  drops_->setTextElideMode(Qt::ElideMiddle);
  drops_->header()->setStretchLastSection(true);
  connect(drops_, &QTreeWidget::itemExpanded, this, &HistoryWindow::showSteps);
  connect(drops_, &QTreeWidget::currentItemChanged, this, &HistoryWindow::updateButtons);
  layout->addWidget(drops_, 1);
  layout->addWidget(buildButtons());
  resize(760, 440);
}

void HistoryWindow::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) {
    WindowFit::placeBesidePanel(*this);
    WindowFit::fitToScreen(*this);
  }
  QWidget::showEvent(event);
}

QWidget* HistoryWindow::buildButtons() {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  undoButton_ = new QPushButton(tr("選択したドロップを元に戻す(&U)"), bar);
  undoButton_->setObjectName(QStringLiteral("UndoChosen"));
  connect(undoButton_, &QPushButton::clicked, this, &HistoryWindow::undoChosen);
  auto* reloadButton = new QPushButton(tr("最新の情報に更新(&R)"), bar);
  reloadButton->setObjectName(QStringLiteral("Reload"));
  connect(reloadButton, &QPushButton::clicked, this, &HistoryWindow::reload);
  auto* closeButton = new QPushButton(tr("閉じる(&C)"), bar);
  closeButton->setObjectName(QStringLiteral("Close"));
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
  connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this, &QWidget::close);
  row->addWidget(undoButton_);
  row->addWidget(reloadButton);
  row->addStretch(1);
  row->addWidget(closeButton);
  return bar;
}

void HistoryWindow::reload() {
  reloadOpening(0);
}

void HistoryWindow::reloadOpening(qint64 alsoOpen) {
  const qint64 chosen = HistoryItems::dropIdOf(drops_->currentItem());
  QSet<qint64> open{alsoOpen};
  for (int i = 0; i < drops_->topLevelItemCount(); ++i) {
    if (drops_->topLevelItem(i)->isExpanded())
      open.insert(HistoryItems::dropIdOf(drops_->topLevelItem(i)));
  }
  drops_->clear();
  problem_->hide();

  JournalStore* store = journal_.store();
  const auto latest = store ? store->latest(JournalStore::kListedDrops) : std::nullopt;
  if (!latest) {
    showProblem(store ? store->error() : journal_.error());
    updateButtons();
    return;
  }
  QList<QTreeWidgetItem*> rows;
  for (const DropEntry& drop : *latest)
    rows.append(HistoryItems::dropItem(drop, settings_.LangNum));
  drops_->addTopLevelItems(rows);
  for (int column = 0; column < HistoryItems::Status; ++column)
    drops_->resizeColumnToContents(column);
  for (QTreeWidgetItem* row : rows) {
    if (open.contains(HistoryItems::dropIdOf(row)))
      row->setExpanded(true);
  }
  QTreeWidgetItem* current = rowOf(chosen);
  drops_->setCurrentItem(current ? current : drops_->topLevelItem(0));
  updateButtons();
}

void HistoryWindow::showSteps(QTreeWidgetItem* row) {
  if (row->parent() || HistoryItems::stepsShown(row))
    return;
  JournalStore* store = journal_.store();
  const qint64 id = HistoryItems::dropIdOf(row);
  const auto steps = store ? store->stepsOf(id) : std::nullopt;
  if (!steps) {
    showProblem(store ? store->error() : journal_.error());
    return;
  }
  HistoryItems::addSteps(row, *steps, settings_.LangNum);
}

void HistoryWindow::showProblem(const QString& detail) {
  QString text = JournalTexts::unavailable(detail, settings_.LangNum);
  problem_->setText(text.replace(QLatin1String("\r\n"), QLatin1String("\n")));
  problem_->show();
}

void HistoryWindow::undoChosen() {
  const qint64 id = HistoryItems::dropIdOf(drops_->currentItem());
  if (id == 0)
    return;
  UndoCommand::run(journal_, user_, settings_.LangNum, id);
  // What became of each step is shown below the drop.
  reloadOpening(id);
}

void HistoryWindow::updateButtons() {
  undoButton_->setEnabled(HistoryItems::undoable(drops_->currentItem()));
}

QTreeWidgetItem* HistoryWindow::rowOf(qint64 dropId) const {
  for (int i = 0; i < drops_->topLevelItemCount(); ++i) {
    if (HistoryItems::dropIdOf(drops_->topLevelItem(i)) == dropId)
      return drops_->topLevelItem(i);
  }
  return nullptr;
}
