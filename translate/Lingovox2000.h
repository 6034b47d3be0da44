#pragma once
// The translation engine: a dictionary loaded from a language file, the one lookup every caption
// goes through, the collection of keys that have no translation yet, and the walk that replaces
// every "LX_" text of a window's components.
//
// Text encoding. The language file is single-byte text unless it starts with the UTF-8
// byte-order mark (EF BB BF), which makes it UTF-8. The engine works on the file's bytes either
// way: keys, values and the missing entries are held as QByteArray in the encoding of the file
// last read, lower-casing changes only the ASCII letters A to Z, and every search is a byte
// search (the syntax characters are ASCII, which never occurs inside a UTF-8 sequence). Single-byte
// files map to screen text through Latin-1 in both directions: every byte 0..255 becomes the
// character of the same code and back, so no byte of a file is ever lost, and a German file
// written in Latin-1 shows its umlauts right. Text handed in from Qt that has characters beyond
// Latin-1 cannot be a key of a single-byte dictionary: it is never found, and when recorded as a
// missing entry those characters are written as "?". A UTF-8 file holds any character; saving
// writes it back with its byte-order mark.
//
// Limits. A language file is read only when it is a regular file (a pipe, device or directory is
// refused without waiting on it) of at most MaxFileSize bytes, with at most MaxEntries entries,
// none of whose keys or values is longer than MaxTextLength bytes. The shipped files are about
// 10 KB with 231 entries and a longest value of about 1,250 bytes, so the limits leave room for
// a file four hundred times larger and values of a few pages. A file beyond a limit, an unreadable one
// and a UTF-8 file with invalid sequences are refused as a whole: the dictionary stays empty and
// LastError() says why.
//
// A translated text is at most MaxTranslatedLength characters (64 Ki UTF-16 code units, 128 KiB
// in memory): each placeholder of the value is replaced once by its argument, and the arguments
// themselves are never searched for placeholders, so a value of many placeholders costs at most
// that bound however long the arguments are. A text that would be longer is cut and ends with an
// ellipsis ("\u2026").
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

    // Limits of a language file that is read (see the top of this header).
    static constexpr qint64 MaxFileSize = 4 * 1024 * 1024;
    static constexpr int MaxEntries = 20000;
    static constexpr qsizetype MaxTextLength = 32 * 1024;
    // The most characters Translate() returns (see the top of this header).
    static constexpr qsizetype MaxTranslatedLength = 64 * 1024;

    enum class TEncoding { SingleByte, Utf8 };

    explicit TLingovox2000(const QString &appName = QString());
    // Saves the language file first when AutoCreate is set. A failure there cannot be raised
    // from a destructor: it is written to standard error. Callers that must handle it call
    // SaveMissingEntries() first.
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
    // raises: malformed entries give keys that never match and a stream without any "|$$" gives
    // an empty dictionary. An unreadable stream, or one beyond the limits, gives an empty
    // dictionary and sets LastError().
    void LoadDictionary(QIODevice &stream);
    // Replaces the dictionary by the entries of the language file at the path. Only a regular
    // file is opened, and never in a way that waits (a pipe or device is refused at once).
    // Returns whether the file was read; a missing file gives an empty dictionary without an
    // error, anything else that is not read sets LastError().
    bool LoadLanguageFile(const QString &path);
    // Why the last load gave an empty dictionary ("it is not a regular file", ...); empty when
    // it read its stream or there was no file.
    const QString &LastError() const { return lastError_; }
    // The file of the last load: the path given, or the file name of a file stream; empty for
    // other streams.
    const QString &LastFileName() const { return lastFileName_; }
    // The encoding of the file last read; single-byte until a UTF-8 file was read.
    TEncoding Encoding() const { return encoding_; }

    // The lookup: the value of the first entry whose key equals the lower-cased key, or the key
    // itself when there is none; then "<%1%>", "<%2%>", ... are replaced by the arguments in one
    // pass (an argument's own text is taken as it is), and a result longer than
    // MaxTranslatedLength is cut to that length, its last character an ellipsis.
    QString Translate(const QString &key, const QStringList &arguments = QStringList());
    // A text cut to MaxTranslatedLength as Translate cuts it (never inside a surrogate pair), for
    // texts composed of several translated parts that must keep the same bound as a whole.
    static QString BoundedText(QString text);

    // Writes the missing entries, then every dictionary entry (normalized key, value as it stood
    // in the file), one per line ended by CR LF, to the language file in the current directory
    // (see LanguageFilePath()). Throws ELingovoxFileError when the file cannot be written; the
    // previous file then stays intact. MissingEntries() is left as it is, so saving twice writes
    // the same file. The file is written only into a folder the user owns, never through a
    // symbolic link and never over a file of another user (see WriteOwnFile()).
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
    // (QList<QObject*>) and objects of classes marked Q_CLASSINFO("TranslatedInside", "true")
    // (the chart's scale-property objects); everything else is left alone, and so are the
    // properties a class names in Q_CLASSINFO("UntranslatedProperties", "a,b") because they
    // mirror another one.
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
    // The mapping between file bytes and screen text in the encoding of the file last read.
    QString FromFileText(const QByteArray &bytes) const;
    QByteArray ToFileText(const QString &text) const;
    bool CanEncode(const QString &text) const;
    void SetEncoding(TEncoding encoding);
    void ClearDictionary();
    void Refuse(const QString &reason);
    void LoadBytes(QByteArray data);
    void ReadEntries(QIODevice &stream);
    bool AppendEntry(const QByteArray &entryText, int entryNumber);
    qsizetype FirstCharacterLength(const QByteArray &entryText) const;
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
    // Keys as the program asks for them, with their entry (-1 for none) and its text: a window
    // asks for the same few keys over and over (a description says every line in view). Emptied
    // whenever the entries or the encoding change; it holds at most MaxKnownKeys keys.
    struct TKnownKey
    {
        int Index;
        QString Text;
    };
    static constexpr qsizetype MaxKnownKeys = 4096;
    mutable QHash<QString, TKnownKey> knownKeys_;
    TKnownKey KnownKey(const QString &key) const;
    QString prefix_;
    QByteArrayList missingEntries_;
    QSet<QByteArray> missingLowered_;
    bool autoCreate_ = false;
    QString appName_;
    TEncoding encoding_ = TEncoding::SingleByte;
    QString lastError_;
    QString lastFileName_;
};
