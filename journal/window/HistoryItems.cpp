#include "HistoryItems.h"

#include "JournalTexts.h"

#include <QTextDocument>
#include <QTreeWidgetItem>

namespace HistoryItems {

namespace {

enum Role { DropId = Qt::UserRole, Undoable, StepsShown };

const QTreeWidgetItem* dropRowOf(const QTreeWidgetItem* item) {
  return item && item->parent() ? item->parent() : item;
}

} // namespace

QTreeWidgetItem* dropItem(const DropEntry& drop, int langNum) {
  auto* row = new QTreeWidgetItem;
  row->setText(Id, QString::number(drop.id));
  row->setText(Time, JournalTexts::time(drop.atMs));
  row->setText(Zone, QString::number(drop.zone));
  row->setText(Source, JournalTexts::source(drop.source, langNum));
  row->setText(Items, JournalTexts::items(drop, langNum));
  row->setText(Status, JournalTexts::undoState(drop, langNum));
  for (const int column : {Id, Zone})
    row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
  row->setData(Id, DropId, drop.id);
  row->setData(Id, Undoable, !drop.undone() && drop.stepCount > 0);
  // Steps are read when the row is opened: a drop may hold thousands.
  row->setChildIndicatorPolicy(drop.stepCount > 0 ? QTreeWidgetItem::ShowIndicator
                                                  : QTreeWidgetItem::DontShowIndicator);
  return row;
}

qint64 dropIdOf(const QTreeWidgetItem* item) {
  const QTreeWidgetItem* row = dropRowOf(item);
  return row ? row->data(Id, DropId).toLongLong() : 0;
}

bool undoable(const QTreeWidgetItem* item) {
  const QTreeWidgetItem* row = dropRowOf(item);
  return row && row->data(Id, Undoable).toBool();
}

void addSteps(QTreeWidgetItem* dropRow, const QList<StepEntry>& steps, int langNum) {
  if (stepsShown(dropRow))
    return;
  QList<QTreeWidgetItem*> rows;
  rows.reserve(steps.size());
  for (const StepEntry& step : steps) {
    auto* row = new QTreeWidgetItem;
    row->setText(Id, JournalTexts::stepByName(step, langNum));
    // A tooltip that looks like markup is taken as markup; file names are text.
    row->setToolTip(
        Id, Qt::convertFromPlainText(JournalTexts::stepLine(step, langNum), Qt::WhiteSpaceNoWrap));
    rows.append(row);
  }
  dropRow->addChildren(rows);
  for (QTreeWidgetItem* row : rows)
    row->setFirstColumnSpanned(true);
  dropRow->setData(Id, StepsShown, true);
}

bool stepsShown(const QTreeWidgetItem* dropRow) {
  return dropRow->data(Id, StepsShown).toBool();
}

} // namespace HistoryItems
