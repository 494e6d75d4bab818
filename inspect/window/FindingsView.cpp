#include "FindingsView.h"

#include "ExtensionGroup.h"
#include "findings/FindingEscape.h"
#include "findings/FindingSummary.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString countText(const QString& label, int count) {
  return label + QStringLiteral(" (") + QString::number(count) + u')';
}

void addCategory(QTreeWidgetItem* file, const QList<Finding>& findings, FindingCategory category,
                 int count, int langNum) {
  auto* group = new QTreeWidgetItem(file, {countText(categoryLabel(category).in(langNum), count)});
  for (const Finding& finding : findings) {
    if (finding.category != category)
      continue;
    QString value = escapedForDisplay(finding.value);
    if (finding.count > 1)
      value += QStringLiteral(" (") + QString::number(finding.count) + u')';
    auto* row = new QTreeWidgetItem(
        group, {finding.what.in(langNum), value, escapedForDisplay(finding.where)});
    row->setToolTip(0, finding.risk.in(langNum));
  }
}

} // namespace

FindingsView::FindingsView(QWidget* parent)
    : QWidget(parent) {
  auto* title = new QLabel(tr("その他に含まれる情報"), this);
  title->setObjectName(QStringLiteral("FindingsTitle"));
  SummaryLabel = new QLabel(this);
  SummaryLabel->setObjectName(QStringLiteral("SummaryLabel"));
  SummaryLabel->setTextFormat(Qt::PlainText);
  SummaryLabel->setWordWrap(true);
  FindingsTree = new QTreeWidget(this);
  FindingsTree->setObjectName(QStringLiteral("FindingsTree"));
  FindingsTree->setAccessibleName(title->text());
  FindingsTree->setHeaderLabels({tr("内容"), tr("値"), tr("場所")});
  FindingsTree->header()->setSectionResizeMode(QHeaderView::Interactive);
  FindingsTree->setUniformRowHeights(true);
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(8, 4, 8, 8);
  box->setSpacing(2);
  box->addWidget(title);
  box->addWidget(SummaryLabel);
  box->addWidget(FindingsTree, 1);
}

void FindingsView::addInspection(const Inspection& inspection, int langNum) {
  const QString summary = findingSummary(inspection.findings, langNum);
  const QString name = escapedForDisplay(fileNamePart(inspection.path));
  SummaryLabel->setText(name + QStringLiteral(": ") + summary);
  auto* file = new QTreeWidgetItem({name, summary});
  file->setData(0, Qt::UserRole, inspection.path);
  FindingsTree->insertTopLevelItem(0, file);
  for (const auto& [category, count] : categoryCounts(inspection.findings))
    addCategory(file, inspection.findings, category, count, langNum);
  FindingsTree->collapseAll();
  file->setExpanded(true);
}

QString FindingsView::selectedPath() const {
  // The current item may be one the view chose by itself on focus: only a
  // selection is the user's choice.
  const QList<QTreeWidgetItem*> selected = FindingsTree->selectedItems();
  if (selected.isEmpty())
    return QString();
  const QTreeWidgetItem* item = selected.first();
  while (item->parent())
    item = item->parent();
  return item->data(0, Qt::UserRole).toString();
}
