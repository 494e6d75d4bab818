#include "NamingContext.h"

#include "BilingualText.h"

void NamingContext::show(const BilingualText& text) const {
  user.message(text.in(settings.LangNum));
}
