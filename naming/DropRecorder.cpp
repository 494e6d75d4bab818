#include "DropRecorder.h"

DropRecorder& DropRecorder::none() {
  static DropRecorder nothing;
  return nothing;
}
