#pragma once

#include <memory>

class DocumentSources;
class UserPort;
struct TDropSettings;

// The document sources of this build, made for one property window or one
// command-line call: they live as long as it does.
std::unique_ptr<DocumentSources> standardDocumentSources(const TDropSettings& settings,
                                                         UserPort& user);
