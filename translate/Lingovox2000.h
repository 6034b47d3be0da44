#pragma once
// The translation engine: a dictionary loaded from a language file, the one lookup every caption
// goes through, the collection of keys that have no translation yet, and the walk that replaces
// every "LX_" text of a window's components.
//
// Single-byte text. The language file is single-byte text and the engine works on bytes: keys,
// values and the missing entries are held as QByteArray, lower-casing changes only the ASCII
// letters A to Z, and every search is a byte search. Bytes and the QStrings shown on screen map
// through Latin-1 in both directions: every byte 0..255 becomes the character of the same code
// and back, so no byte of a file is ever lost, and a German file written in Latin-1 (umlauts and
// sharp s as single bytes) shows its umlauts right. A language file must therefore be written in
// Latin-1, not UTF-8. Text handed in from Qt that has characters beyond Latin-1 cannot be a key
// of any dictionary: it is never found, and when recorded as a missing entry those characters
// are written as "?".
#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <string>

class QIODevice;
class QMetaProperty;
class QObject;

// Writing the language file failed; the message names the file and the reason.
class ELingovoxFileError : public std::runtime_error
{
public:
    explicit ELingovoxFileError(const std::string &message) : std::runtime_error(message) {}
};

class TLingovox2000
{
public:
    // Called after a successful lookup with the key as passed in; may rewrite the text.
    using TTranslatedEvent =
        std::function<void(TLingovox2000 *sender, const QString &key, QString &text)>;
    // Called before an object's properties are translated; clearing the flag skips the object
    // (the components it owns are still visited).
    using TTranslateObjectEvent =
        std::function<void(TLingovox2000 *sender, QObject *object, bool &translate)>;

    // The caption prefix that marks a text for translation.
    static constexpr const char *CaptionPrefix = "LX_";

    explicit TLingovox2000(const QString &appName = QString());
    // Saves the language file first when AutoCreate is set. A failure there cannot be reported
    // from a destructor and is dropped; callers that must know call SaveMissingEntries() first.
    ~TLingovox2000();

    TLingovox2000(const TLingovox2000 &) = delete;
    TLingovox2000 &operator=(const TLingovox2000 &) = delete;

    TTranslatedEvent OnTranslated;
    TTranslateObjectEvent OnTranslateObject;

    // Dictionary: normalized keys in file order (duplicates kept), decoded values beside them.
    const QByteArrayList &Keys() const { return keys_; }
    const QByteArrayList &Values() const { return values_; }
    const QString &Prefix() const { return prefix_; }
    // "[key]=key|$$" for every key looked up and not found while AutoCreate was set.
    const QByteArrayList &MissingEntries() const { return missingEntries_; }
    bool AutoCreate() const { return autoCreate_; }
    void SetAutoCreate(bool value) { autoCreate_ = value; }
    const QString &AppName() const { return appName_; }

    // Replaces the dictionary by the entries of the stream, read from its beginning. Never
    // fails: malformed entries give keys that never match, a stream without any "|$$" gives an
    // empty dictionary, and an unreadable stream gives an empty one too.
    void LoadDictionary(QIODevice &stream);

    // The lookup: the value of the first entry whose key equals the lower-cased key, or the key
    // itself when there is none; then "<%1%>", "<%2%>", ... are replaced by the arguments.
    QString Translate(const QString &key, const QStringList &arguments = QStringList());

    // Writes the missing entries, then every dictionary entry (normalized key, value as it stood
    // in the file), one per line ended by CR LF, to the language file in the current directory
    // (see LanguageFilePath()). Throws ELingovoxFileError when the file cannot be written; the
    // previous file then stays intact. MissingEntries() is left as it is, so saving twice writes
    // the same file.
    void SaveMissingEntries() const;
    // The same, to the given path.
    void SaveMissingEntriesTo(const QString &path) const;

    // The program file's name with its extension replaced by "itl" (appended when it has none).
    static QString LanguageFileName();
    // LanguageFileName() in the process's current directory.
    static QString LanguageFilePath();

    // The walk over a component and every component it owns (its QObject children, except the
    // ones it publishes as object properties, which the property rules handle).
    void TranslateComponent(QObject *component);
    // Translates the published (Q_PROPERTY) properties of one object, in meta-object order.
    void TranslateObject(QObject *object);
    // Translates one property: strings (never objectName), string lists, collections
    // (QList<QObject*>) and chart scale-property objects (classes named TScaleProps or derived
    // from it); everything else is left alone, and so are the properties a class names in
    // Q_CLASSINFO("UntranslatedProperties", "a,b") because they mirror another one.
    void TranslateProperty(QObject *object, const QMetaProperty &property);

    // Helpers of the file format, public so that their rules can be tested on their own.
    struct TDelimitedText
    {
        QByteArray Text; // up to and including the delimiter, when found
        bool EndOfData = false;
    };
    // Reads from the current position up to and including the first occurrence of the delimiter
    // (compared ignoring ASCII case) and leaves the stream just after it; at end of data the
    // flag is set and the position is unspecified.
    static TDelimitedText ReadUntilDelimiter(QIODevice &stream, const QByteArray &delimiter);
    // Lower-cases, turns CR, LF and tab into spaces, collapses runs of spaces, drops a leading
    // space. A trailing space stays.
    static QByteArray NormalizeKey(const QByteArray &text);
    // CR and LF become spaces, backslash-n becomes CR LF, "<%APPNAME%>" becomes AppName.
    QByteArray DecodeValue(const QByteArray &text) const;
    // Replaces every occurrence of `from`, searching on after each inserted text so that it is
    // never searched again. An empty `from` changes nothing.
    static QByteArray ReplaceAll(const QByteArray &text, const QByteArray &from,
                                 const QByteArray &to, bool ignoreCase);
    static QString ReplaceAll(const QString &text, const QString &from, const QString &to,
                              bool ignoreCase);
    // Lower-cases the ASCII letters A to Z only.
    static QByteArray LowerAscii(QByteArray text);

    // The Latin-1 mapping between file bytes and screen text.
    static QString FromSingleByte(const QByteArray &bytes) { return QString::fromLatin1(bytes); }
    static QByteArray ToSingleByte(const QString &text) { return text.toLatin1(); }

private:
    void ClearDictionary();
    void ReadEntries(QIODevice &stream);
    void AppendEntry(const QByteArray &entryText);
    int IndexOfKey(const QString &key) const;
    void RecordMissing(const QString &key);
    QByteArray LanguageFileContents() const;
    bool HasPrefix(const QString &text) const;
    void TranslateStringProperty(QObject *object, const QMetaProperty &property);
    void TranslateStringListProperty(QObject *object, const QMetaProperty &property);
    void TranslateObjectProperty(QObject *object, const QMetaProperty &property);
    void TranslateCollectionProperty(QObject *object, const QMetaProperty &property);

    QByteArrayList keys_;
    QByteArrayList values_;
    // The values as they stood in the file, so that saving writes back what was read.
    QByteArrayList rawValues_;
    // First index of every key: the first of several entries for one key wins.
    QHash<QByteArray, int> firstIndex_;
    QString prefix_;
    QByteArrayList missingEntries_;
    QSet<QByteArray> missingLowered_;
    bool autoCreate_ = false;
    QString appName_;
};
