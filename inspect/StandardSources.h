#pragma once

#include <QString>

#include <functional>
#include <memory>

class DocumentSources;
class UserPort;
struct TDropSettings;

// The document sources of this build, made for one property window or one
// command-line call: they live as long as it does. openInDesktop shows a file
// in the desktop's default application; the command line passes none and
// never starts another application. officeStarting is told when an office
// begins to start (true) and when it is up or has failed (false).
std::unique_ptr<DocumentSources>
standardDocumentSources(const TDropSettings& settings, UserPort& user,
                        std::function<void(const QString& fileName)> openInDesktop = {},
                        std::function<void(bool starting)> officeStarting = {});
