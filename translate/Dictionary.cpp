// The dictionary: reading the language file, the lookup and the collection of missing keys.
#include "platform/AsciiText.h"
#include "translate/Lingovox2000.h"

#include <QBuffer>
#include <QIODevice>

namespace {

const QByteArray EntryTerminator = QByteArrayLiteral("|$$");
const QByteArray KeyValueSeparator = QByteArrayLiteral("]=");
const QByteArray AppNamePlaceholder = QByteArrayLiteral("<%APPNAME%>");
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

QString PlaceholderOf(int argumentNumber)
{
    return QStringLiteral("<%") + QString::number(argumentNumber) + QStringLiteral("%>");
}

QByteArray ReadToEnd(QIODevice &stream)
{
    constexpr qint64 ChunkSize = 64 * 1024;
    QByteArray data;
    for (;;) {
        const QByteArray chunk = stream.read(ChunkSize);
        if (chunk.isEmpty())
            return data;
        data += chunk;
    }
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
    } catch (const ELingovoxFileError &) {
        // A destructor cannot report it; the previous file is intact (see SaveMissingEntries).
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
    return ReplaceAll(value, AppNamePlaceholder, ToSingleByte(appName_), true);
}

void TLingovox2000::ClearDictionary()
{
    keys_.clear();
    values_.clear();
    rawValues_.clear();
    firstIndex_.clear();
}

void TLingovox2000::LoadDictionary(QIODevice &stream)
{
    ClearDictionary();
    if (!stream.isOpen() || !stream.isReadable())
        return;
    // Positions count bytes, so line ends must come through as they are in the file.
    const bool textMode = stream.isTextModeEnabled();
    stream.setTextModeEnabled(false);
    ReadEntries(stream);
    stream.setTextModeEnabled(textMode);
}

void TLingovox2000::ReadEntries(QIODevice &stream)
{
    // The reader steps back after each entry, which a pipe or socket cannot do.
    QBuffer copy;
    QIODevice *source = &stream;
    if (stream.isSequential()) {
        copy.setData(ReadToEnd(stream));
        copy.open(QIODevice::ReadOnly);
        source = &copy;
    } else if (!stream.seek(0)) {
        return;
    }
    for (;;) {
        const TDelimitedText entry = ReadUntilDelimiter(*source, EntryTerminator);
        if (entry.EndOfData)
            break;
        AppendEntry(entry.Text);
    }
}

// One entry: any text, "[", key, "]=", value, "|$$". The key runs from after the first "[" (from
// the start when there is none) to the first "]="; the value from after "]=" to the first "|$$".
// Without "]=" the key is empty and the value starts at the entry's second character.
void TLingovox2000::AppendEntry(const QByteArray &entryText)
{
    const qsizetype bracket = entryText.indexOf('[');
    const qsizetype separator = entryText.indexOf(KeyValueSeparator);
    const qsizetype terminator = entryText.indexOf(EntryTerminator);
    const qsizetype keyStart = bracket + 1;
    const QByteArray rawKey =
        separator >= keyStart ? entryText.mid(keyStart, separator - keyStart) : QByteArray();
    const qsizetype valueStart = separator >= 0 ? separator + 2 : 1;
    const QByteArray rawValue =
        terminator > valueStart ? entryText.mid(valueStart, terminator - valueStart) : QByteArray();
    const QByteArray key = NormalizeKey(rawKey);
    if (!firstIndex_.contains(key))
        firstIndex_.insert(key, int(keys_.size()));
    keys_.append(key);
    values_.append(DecodeValue(rawValue));
    rawValues_.append(rawValue);
}

int TLingovox2000::IndexOfKey(const QString &key) const
{
    // Characters beyond Latin-1 cannot occur in a single-byte file.
    if (!IsSingleByte(key))
        return -1;
    return firstIndex_.value(LowerAscii(ToSingleByte(key)), -1);
}

QString TLingovox2000::Translate(const QString &key, const QStringList &arguments)
{
    const int index = IndexOfKey(key);
    QString text = index >= 0 ? FromSingleByte(values_.at(index)) : key;
    for (int j = 1; j <= arguments.size(); ++j)
        text = ReplaceAll(text, PlaceholderOf(j), arguments.at(j - 1), true);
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
    const QByteArray bytes = ToSingleByte(key);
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
