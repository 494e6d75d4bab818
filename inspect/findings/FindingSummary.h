#pragma once

#include "Finding.h"

// The name of a category as the interface shows it.
FindingText categoryLabel(FindingCategory category);

// The categories that occur, in the order of FindingCategory, with how
// many findings each has.
QList<QPair<FindingCategory, int>> categoryCounts(const QList<Finding>& findings);

// One line over all findings: "6 件: コメント 2, 変更履歴 1, ..." or
// "6 items: comments 2, tracked changes 1, ...".
QString findingSummary(const QList<Finding>& findings, int langNum);
