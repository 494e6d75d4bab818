#pragma once

// What a switch of language, theme or configuration asks of the program
// around the restart that makes it take effect.
class RestartSteps {
public:
  virtual ~RestartSteps() = default;
  // Hides the settings window as NormalFrm does, saving the record (and,
  // unless LangChg blocks them, the lists) on the way. False when the save
  // failed; the program has shown why.
  virtual bool hideAndSave() = 0;
  // False when nothing may be written now: common settings the user may not
  // change and chose to keep. The program may first ask where to save.
  virtual bool maySave() { return true; }
  // ARestart: starts the program anew and ends this instance without the
  // close question and without saving.
  virtual void restart() = 0;
};
