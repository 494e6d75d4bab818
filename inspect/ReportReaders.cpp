#include "ReportReaders.h"

#include "ReadPropertySets.h"

ReportReaders ReportReaders::standard() {
  return {ReadPropertySets, GetLinkFileInfo};
}
