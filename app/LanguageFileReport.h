#pragma once
// Telling the user that the language file was not used, and why.
#include <QString>

class TLingovox2000;

// The message for the engine's last load, looked up through the engine itself (which, having
// refused its file, gives the key's own English text); empty when the load went well.
QString LanguageFileProblem(TLingovox2000 &engine);

// Writes the message to standard error and, when asked, shows it in a message box. Nothing when
// the last load went well.
void ReportLanguageFileProblem(TLingovox2000 &engine, bool messageBox);
