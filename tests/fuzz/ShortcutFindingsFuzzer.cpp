// libFuzzer target: the shortcut inspection (link info, volume, network
// share, tracker block) on arbitrary bytes.
#include "findings/FindInShortcut.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QList<Finding> findings;
  findInShortcutBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), findings);
  return 0;
}
