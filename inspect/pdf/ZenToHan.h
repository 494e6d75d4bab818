#pragma once

#include <QString>

// Full-width digits, Latin letters and common signs as their ASCII forms, so
// that a title typed on a Japanese keyboard reads like one typed in ASCII.
// Other full-width characters (the quotation mark, apostrophe, vertical line
// and tilde among them) stay as they are.
QString ZenToHan(QString text);
