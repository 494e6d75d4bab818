// Drops many files on a header zone (add, rename mode) through the
// dispatcher, recorded in the journal and letting events run as the program
// does, and compares the time with a bare loop of renameat2 over the same
// names, in the same run and the same kind of folder. On a busy machine the
// CPU time (of every thread, the journal's writer included) is the steadier
// measure of our own cost.

#include "HeaderDropSetup.h"
#include "RenameDropBench.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  return runRenameDropBench(argc, argv, "header drop",
                            "dispatcher (add header, rename):", HeaderDrop::settings(), 1,
                            HeaderDrop::fileName, HeaderDrop::withHeader);
}
