#pragma once

#include "PdfReader.h"

#include <memory>

class UserPort;
struct TDropSettings;

// The PDF source of this machine: pdfinfo when it exists (below the program
// folder, else on PATH), otherwise the PDF library.
std::unique_ptr<PdfReader> standardPdfReader(const TDropSettings& settings, UserPort& user);
