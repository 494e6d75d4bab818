#pragma once

#include <QString>

struct TDropSettings;

// How the settings window loads and keeps the settings record. A save
// answers an empty string, or the error to show (it names the file).
class AppStore {
public:
  virtual ~AppStore() = default;
  // Resolves the data folder and reads the ini file and the lists.
  virtual void load(TDropSettings& settings) = 0;
  virtual QString saveAtClose(TDropSettings& settings) = 0;
  virtual QString saveAtHide(TDropSettings& settings) = 0;
  // k = 1 FormStyle, 2 FormSizeable, 3 FormTPMode.
  virtual QString saveWindowFlag(TDropSettings& settings, int k) = 0;
  // False when nothing may be written now; may ask the user where to save
  // first, and move the settings' place.
  virtual bool allowSave(TDropSettings&) { return true; }
};
