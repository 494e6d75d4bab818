#include "Placeholder.h"

bool isPlaceholder(const QString& item) {
  return item == u"（なし）" || item == u"（None）";
}
