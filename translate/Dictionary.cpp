// The dictionary: reading the language file, the lookup and the collection of missing keys.
#include "platform/AsciiText.h"
#include "translate/ChunkedRead.h"
#include "translate/Lingovox2000.h"

#include <QBuffer>
#include <QFileDevice>
#include <QIODevice>
#include <QStringDecoder>
#include <cstdio>

namespace {

const QByteArray EntryTerminator = QByteArrayLiteral("|$$");
const QByteArray KeyValueSeparator = QByteArrayLiteral("]=");
const QByteArray AppNamePlaceholder = QByteArrayLiteral("<%APPNAME%>");
const QByteArray Utf8ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");
constexpr qint64 ReadBlockSize = 256;

// Qt lower-cases the ASCII letters of a byte array and leaves every other byte alone.
QByteArray LowerAsciiBytes(const QByteArray &text)
{
    return text.toLower();
}

// Shared by the byte and the QString form: the rest of the text after a match is searched on,
// never the text just inserted.
template <typename S, typename Lower>
S ReplaceAllIn(const S &text, const S &from, const S &to, bool ignoreCase, Lower lower)
{
    if (from.isEmpty())
        return text;
    const S haystack = ignoreCase ? lower(text) : text;
    const S needle = ignoreCase ? lower(from) : from;
    qsizetype hit = haystack.indexOf(needle);
    if (hit < 0)
        return text;
    S result;
    qsizetype pos = 0;
    for (; hit >= 0; hit = haystack.indexOf(needle, pos)) {
        result += text.mid(pos, hit - pos);
        result += to;
        pos = hit + from.size();
    }
    result += text.mid(pos);
    return result;
}

bool IsSingleByte(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

const QString PlaceholderOpen = QStringLiteral("<%");
const QString PlaceholderClose = QStringLiteral("%>");
const QChar Ellipsis(0x2026);

// Appends at most what still fits below the bound (one character more, so that the caller sees the
// text is too long). False once the result is beyond the bound.
bool AppendBounded(QString &result, QStringView part)
{
    const qsizetype room = TLingovox2000::MaxTranslatedLength + 1 - result.size();
    result += part.left(room);
    return result.size() <= TLingovox2000::MaxTranslatedLength;
}

// The argument number of the placeholder "<%N%>" at the start of the text (N from 1, written
// without leading zeros), or 0 when there is none.
qsizetype PlaceholderAt(QStringView text, qsizetype *length)
{
    if (!text.startsWith(PlaceholderOpen))
        return 0;
    qsizetype end = PlaceholderOpen.size();
    qsizetype number = 0;
    // Nine digits are more than any argument list holds; longer runs are no placeholder.
    constexpr qsizetype MaxDigits = 9;
    while (end < text.size() && end - PlaceholderOpen.size() < MaxDigits &&
           text.at(end) >= QLatin1Char('0') && text.at(end) <= QLatin1Char('9')) {
        if (number == 0 && text.at(end) == QLatin1Char('0'))
            return 0;
        number = number * 10 + (text.at(end).unicode() - '0');
        ++end;
    }
    if (number == 0 || !text.mid(end).startsWith(PlaceholderClose))
        return 0;
    *length = end + PlaceholderClose.size();
    return number;
}

// Each placeholder of the text replaced once by its argument; the result is bounded (see
// MaxTranslatedLength).
QString SubstituteArguments(const QString &text, const QStringList &arguments)
{
    QString result;
    bool fits = true;
    qsizetype pos = 0;
    while (fits) {
        const qsizetype open = arguments.isEmpty() ? -1 : text.indexOf(PlaceholderOpen, pos);
        if (open < 0) {
            fits = AppendBounded(result, QStringView(text).mid(pos));
            break;
        }
        qsizetype length = 0;
        const qsizetype number = PlaceholderAt(QStringView(text).mid(open), &length);
        if (number < 1 || number > arguments.size()) {
            // Not a placeholder of an argument: the "<" stays, the search goes on after it.
            fits = AppendBounded(result, QStringView(text).mid(pos, open + 1 - pos));
            pos = open + 1;
            continue;
        }
        fits = AppendBounded(result, QStringView(text).mid(pos, open - pos)) &&
               AppendBounded(result, arguments.at(number - 1));
        pos = open + length;
    }
    return fits ? result : TLingovox2000::BoundedText(std::move(result));
}

// Reads the stream from its current position, one byte beyond the size limit at most, so that
// an endless stream costs no more than a file just over the limit. False on a read error.
bool ReadBounded(QIODevice &stream, QByteArray &data)
{
    return ReadInChunks(
        TLingovox2000::MaxFileSize + 1, data,
        [&stream](char *buffer, qint64 wanted) { return stream.read(buffer, wanted); });
}

bool IsValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Decoding is what sets the error flag.
    const QString decoded = decoder(bytes);
    return !decoder.hasError();
}

QString SizeText(qint64 bytes)
{
    return QString::number(bytes) + QStringLiteral(" bytes");
}

} // namespace

TLingovox2000::TLingovox2000(const QString &appName)
    : prefix_(QString::fromLatin1(CaptionPrefix)), appName_(appName)
{
}

TLingovox2000::~TLingovox2000()
{
    if (!autoCreate_)
        return;
    try {
        SaveMissingEntries();
    } catch (const ELingovoxFileError &error) {
        // A destructor cannot raise; the previous file is intact (see SaveMissingEntries).
        std::fprintf(stderr, "%s\n", error.what());
        std::fflush(stderr);
    }
}

QString TLingovox2000::FromFileText(const QByteArray &bytes) const
{
    return encoding_ == TEncoding::Utf8 ? QString::fromUtf8(bytes) : FromSingleByte(bytes);
}

QByteArray TLingovox2000::ToFileText(const QString &text) const
{
    return encoding_ == TEncoding::Utf8 ? text.toUtf8() : ToSingleByte(text);
}

bool TLingovox2000::CanEncode(const QString &text) const
{
    return encoding_ == TEncoding::Utf8 || IsSingleByte(text);
}

// The missing entries collected so far move to the new encoding with the dictionary, so that a
// saved file is in one encoding throughout.
void TLingovox2000::SetEncoding(TEncoding encoding)
{
    if (encoding == encoding_)
        return;
    QByteArrayList entries;
    for (const QByteArray &entry : std::as_const(missingEntries_))
        entries.append(FromFileText(entry).toUtf8());
    encoding_ = encoding;
    knownKeys_.clear();
    missingEntries_.clear();
    missingLowered_.clear();
    for (const QByteArray &entry : std::as_const(entries)) {
        const QByteArray converted = ToFileText(QString::fromUtf8(entry));
        missingEntries_.append(converted);
        missingLowered_.insert(LowerAscii(converted));
    }
}

QByteArray TLingovox2000::LowerAscii(QByteArray text)
{
    return LowerAsciiBytes(std::move(text));
}

QByteArray TLingovox2000::ReplaceAll(const QByteArray &text, const QByteArray &from,
                                     const QByteArray &to, bool ignoreCase)
{
    return ReplaceAllIn(text, from, to, ignoreCase, LowerAsciiBytes);
}

QString TLingovox2000::ReplaceAll(const QString &text, const QString &from, const QString &to,
                                  bool ignoreCase)
{
    return ReplaceAllIn(text, from, to, ignoreCase, AsciiLower);
}

TLingovox2000::TDelimitedText TLingovox2000::ReadUntilDelimiter(QIODevice &stream,
                                                                const QByteArray &delimiter)
{
    TDelimitedText result;
    if (delimiter.isEmpty()) {
        result.EndOfData = true;
        return result;
    }
    const qint64 start = stream.pos();
    const QByteArray needle = LowerAscii(delimiter);
    QByteArray lowered;
    for (;;) {
        const QByteArray block = stream.read(ReadBlockSize);
        // Only the new block and the delimiter's length before it can hold a new occurrence;
        // searching the whole buffer again would make a long file without terminator quadratic.
        const qsizetype searchFrom = qMax<qsizetype>(0, lowered.size() - needle.size() + 1);
        result.Text += block;
        lowered += LowerAscii(block);
        const qsizetype hit = lowered.indexOf(needle, searchFrom);
        if (hit >= 0) {
            const qsizetype end = hit + needle.size();
            result.Text.truncate(end);
            stream.seek(start + end);
            return result;
        }
        if (block.size() < ReadBlockSize) {
            result.EndOfData = true;
            return result;
        }
    }
}

QByteArray TLingovox2000::NormalizeKey(const QByteArray &text)
{
    QByteArray key = LowerAscii(text);
    key.replace('\r', ' ');
    key.replace('\n', ' ');
    key.replace('\t', ' ');
    QByteArray collapsed;
    collapsed.reserve(key.size());
    for (char c : std::as_const(key)) {
        if (c == ' ' && collapsed.endsWith(' '))
            continue;
        collapsed += c;
    }
    if (collapsed.startsWith(' '))
        collapsed.remove(0, 1);
    return collapsed;
}

QByteArray TLingovox2000::DecodeValue(const QByteArray &text) const
{
    QByteArray value = text;
    value.replace('\r', ' ');
    value.replace('\n', ' ');
    value = ReplaceAll(value, QByteArrayLiteral("\\n"), QByteArrayLiteral("\r\n"), false);
    return ReplaceAll(value, AppNamePlaceholder, ToFileText(appName_), true);
}

void TLingovox2000::ClearDictionary()
{
    keys_.clear();
    values_.clear();
    rawValues_.clear();
    firstIndex_.clear();
    knownKeys_.clear();
}

void TLingovox2000::Refuse(const QString &reason)
{
    ClearDictionary();
    lastError_ = reason;
}

void TLingovox2000::LoadDictionary(QIODevice &stream)
{
    ClearDictionary();
    lastError_.clear();
    const auto *file = qobject_cast<const QFileDevice *>(&stream);
    lastFileName_ = file ? file->fileName() : QString();
    if (!stream.isOpen() || !stream.isReadable())
        return Refuse(QStringLiteral("it is not open for reading"));
    // Positions count bytes, so line ends must come through as they are in the file.
    const bool textMode = stream.isTextModeEnabled();
    stream.setTextModeEnabled(false);
    QByteArray data;
    const bool read = (stream.isSequential() || stream.seek(0)) && ReadBounded(stream, data);
    stream.setTextModeEnabled(textMode);
    if (!read)
        return Refuse(stream.errorString());
    LoadBytes(std::move(data));
}

// The whole file is in memory (it is small, see MaxFileSize); the reader steps back after each
// entry, which the stream it came from might not allow.
void TLingovox2000::LoadBytes(QByteArray data)
{
    if (data.size() > MaxFileSize)
        return Refuse(QStringLiteral("it is larger than ") + SizeText(MaxFileSize));
    TEncoding encoding = TEncoding::SingleByte;
    if (data.startsWith(Utf8ByteOrderMark)) {
        data.remove(0, Utf8ByteOrderMark.size());
        if (!IsValidUtf8(data))
            return Refuse(QStringLiteral("it starts with the UTF-8 byte-order mark but is not "
                                         "valid UTF-8"));
        encoding = TEncoding::Utf8;
    }
    SetEncoding(encoding);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    ReadEntries(buffer);
}

// Stops at the first entry beyond a limit, leaving the dictionary empty.
void TLingovox2000::ReadEntries(QIODevice &stream)
{
    for (int number = 1;; ++number) {
        const TDelimitedText entry = ReadUntilDelimiter(stream, EntryTerminator);
        if (entry.EndOfData)
            return;
        if (number > MaxEntries)
            return Refuse(QStringLiteral("it has more than ") + QString::number(MaxEntries) +
                          QStringLiteral(" entries"));
        if (!AppendEntry(entry.Text, number))
            return;
    }
}

// Bytes of the entry's first character: one in a single-byte file, a whole sequence in UTF-8 (a
// value that started inside one would not be UTF-8 any more, and the file saved with it would not
// read again).
qsizetype TLingovox2000::FirstCharacterLength(const QByteArray &entryText) const
{
    if (entryText.isEmpty())
        return 1;
    qsizetype length = 1;
    if (encoding_ == TEncoding::Utf8) {
        while (length < entryText.size() && (uchar(entryText.at(length)) & 0xC0) == 0x80)
            ++length;
    }
    return length;
}

// One entry: any text, "[", key, "]=", value, "|$$". The key runs from after the first "[" (from
// the start when there is none) to the first "]="; the value from after "]=" to the first "|$$".
// Without "]=" the key is empty and the value starts at the entry's second character.
bool TLingovox2000::AppendEntry(const QByteArray &entryText, int entryNumber)
{
    const qsizetype bracket = entryText.indexOf('[');
    const qsizetype separator = entryText.indexOf(KeyValueSeparator);
    const qsizetype terminator = entryText.indexOf(EntryTerminator);
    const qsizetype keyStart = bracket + 1;
    const QByteArray rawKey =
        separator >= keyStart ? entryText.mid(keyStart, separator - keyStart) : QByteArray();
    const qsizetype valueStart = separator >= 0 ? separator + 2 : FirstCharacterLength(entryText);
    const QByteArray rawValue =
        terminator > valueStart ? entryText.mid(valueStart, terminator - valueStart) : QByteArray();
    if (rawKey.size() > MaxTextLength || rawValue.size() > MaxTextLength) {
        Refuse(QStringLiteral("entry ") + QString::number(entryNumber) +
               QStringLiteral(" has a key or value longer than ") + SizeText(MaxTextLength));
        return false;
    }
    const QByteArray key = NormalizeKey(rawKey);
    if (!firstIndex_.contains(key))
        firstIndex_.insert(key, int(keys_.size()));
    knownKeys_.clear();
    keys_.append(key);
    values_.append(DecodeValue(rawValue));
    rawValues_.append(rawValue);
    return true;
}

TLingovox2000::TKnownKey TLingovox2000::KnownKey(const QString &key) const
{
    // An empty dictionary (often one made for a single call) knows no key worth remembering.
    if (firstIndex_.isEmpty())
        return {-1, key};
    const auto known = knownKeys_.constFind(key);
    if (known != knownKeys_.cend())
        return *known;
    if (knownKeys_.size() >= MaxKnownKeys)
        knownKeys_.clear();
    // Characters beyond Latin-1 cannot occur in a single-byte file.
    const int index = CanEncode(key) ? firstIndex_.value(LowerAscii(ToFileText(key)), -1) : -1;
    return *knownKeys_.insert(key, {index, index >= 0 ? FromFileText(values_.at(index)) : key});
}

int TLingovox2000::IndexOfKey(const QString &key) const
{
    return KnownKey(key).Index;
}

QString TLingovox2000::Translate(const QString &key, const QStringList &arguments)
{
    const TKnownKey known = KnownKey(key);
    const int index = known.Index;
    QString text = SubstituteArguments(known.Text, arguments);
    if (index >= 0) {
        if (OnTranslated)
            OnTranslated(this, key, text);
    } else if (autoCreate_) {
        RecordMissing(key);
    }
    return text;
}

void TLingovox2000::RecordMissing(const QString &key)
{
    const QByteArray bytes = ToFileText(key);
    // A key holding a separator or the terminator would come back from the file as other
    // entries and disturb the ones around it; such a key is not written.
    if (bytes.contains(KeyValueSeparator) || bytes.contains(EntryTerminator))
        return;
    const QByteArray entry = '[' + bytes + KeyValueSeparator + bytes + EntryTerminator;
    const QByteArray lowered = LowerAscii(entry);
    if (missingLowered_.contains(lowered))
        return;
    missingLowered_.insert(lowered);
    missingEntries_.append(entry);
}

QString TLingovox2000::BoundedText(QString text)
{
    if (text.size() <= MaxTranslatedLength)
        return text;
    text.truncate(MaxTranslatedLength - 1);
    if (text.back().isHighSurrogate())
        text.chop(1);
    return text + Ellipsis;
}
