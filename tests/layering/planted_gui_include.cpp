// Compiles in a target that links Qt Core only: the Qt include root lets a
// module-qualified GUI header through. The layering check must see it.
#include <QtGui/QColor>

int plantedGuiInclude() {
  return QColor(1, 2, 3).red();
}
