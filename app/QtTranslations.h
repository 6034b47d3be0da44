#pragma once
// Qt's own texts (the standard dialogs' buttons and labels, the names of shortcut keys, the
// context menus of text fields) in the language the program's language file is written in.
#include <QString>

// The language code of Qt's translation files for a language file's "$dlglanguage$" value
// ("LGGerman" gives "de", in any letter case); empty for English, which is Qt's own language,
// and for a value that names no language Qt is translated into here.
QString QtLanguageCode(const QString &dlgLanguage);

// Installs Qt's translations for the language the value names, from the folder of Qt's
// translation files, replacing the ones an earlier call installed; with an empty code Qt speaks
// English again. Returns whether the language's translation of Qt's base texts was loaded (true
// for English, which needs none).
bool InstallQtTranslations(const QString &dlgLanguage);
bool InstallQtTranslations(const QString &dlgLanguage, const QString &folder);
