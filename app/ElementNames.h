#pragma once
// Element names, always through the language files: an element's name is the translation of its
// name key (its English name). The command line also takes names in either shipped language
// whatever language the captions use, so the shipped files are built into the program for that.
#include "app/WavelengthReadout.h"

#include <QString>

// The name of element z in the language of `text`; empty outside 1..118.
QString ElementName(int z, const TTextLookup &text);

// The element named by `name`: its symbol, or its name in English or German (the shipped
// language files), letter case ignored ("Na", "sodium", "Natrium"). 0 when none is.
int FindElementByName(const QString &name);

// One line per element with visible lines: atomic number, symbol and name in the language of
// `text`, separated by tabs.
QString ElementListText(const TTextLookup &text);

// `--list-elements`: writes ElementListText in the language of `languageFile` (untranslated
// without one) to standard output. Returns the exit status.
int PrintElementList(const QString &languageFile);
