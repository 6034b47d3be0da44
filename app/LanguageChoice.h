#pragma once
// Which language file the program reads when no host hands one over. In this order: the file
// named on the command line (`--language NAME|FILE`), the file beside the program named after
// it ("lumera.itl"), the shipped file for the user's locale, the shipped English file. The
// shipped files lie in the folder "lang" beside the program.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Reads an environment variable (empty when it is not set).
using TEnvironmentLookup = std::function<QString(const QString &name)>;

// The process's own environment.
QString SystemEnvironment(const QString &name);

// Names of the shipped languages, as `--language` accepts them.
QStringList ShippedLanguageNames();

// The shipped file of a language name or code ("german", "de", "English", ...); empty when the
// name is none of them. The file need not exist.
QString ShippedLanguageFile(const QString &programFile, const QString &name);

// The file `--language` names: a shipped language by name, else a file path (relative to the
// working directory). Empty result and `error` set when neither names a readable file.
std::optional<QString> LanguageOptionFile(const QString &programFile, const QString &value,
                                          QString &error);

// The shipped language of the user's locale: the entries of LANGUAGE (a colon-separated list,
// ignored when the locale is set to "C", as message catalogues do), then the locale of LC_ALL,
// LC_MESSAGES or LANG, whichever is set first. "de_DE.UTF-8" gives "german"; empty when no
// shipped language matches.
QString LocaleLanguage(const TEnvironmentLookup &environment);

// The language file of the start-up without a host and without `--language`: the file beside
// the program when it exists, else the shipped file of the locale, else the shipped English
// file; empty when none of them exists (the captions then show their keys).
QString ChooseLanguageFile(const QString &programFile, const TEnvironmentLookup &environment);
