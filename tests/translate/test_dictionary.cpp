// The dictionary: file format helpers, loading and the lookup.
#include "tests/translate/TranslateTestSupport.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// --- helpers of the file format ---

struct TTextCase
{
    const char *Name;
    QByteArray Input;
    QByteArray Expected;
};

TEST(NormalizeKey, FoldsCaseAndWhiteSpaceOnly)
{
    const TTextCase cases[] = {
        {"lower-cases", "Zoom In", "zoom in"},
        {"line break inside", "Zoom\r\nIn", "zoom in"},
        {"tab and runs of spaces", "Zoom\t  \tIn", "zoom in"},
        {"leading space dropped, trailing kept", "   Zoom In  ", "zoom in "},
        {"only white space", " \r\n\t ", ""},
        {"only A to Z are lowered", "\xC4rger \xD6L", "\xC4rger \xD6l"},
        {"empty", "", ""},
    };
    for (const TTextCase &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TLingovox2000::NormalizeKey(c.Input), c.Expected);
    }
}

TEST(DecodeValue, LineBreaksEscapesAndApplicationName)
{
    const TLingovox2000 engine(QStringLiteral("Lumera"));
    const TTextCase cases[] = {
        {"backslash-n is a line break", "Line one\\nLine two", "Line one\r\nLine two"},
        {"backslash-N stays", "Line one\\NLine two", "Line one\\NLine two"},
        {"real CR LF becomes two spaces", "two\r\nlines", "two  lines"},
        {"lone LF becomes a space", "two\nlines", "two lines"},
        {"application name in any case", "<%appname%>: <%APPNAME%>/<%AppName%>",
         "Lumera: Lumera/Lumera"},
        {"high bytes kept",
         "Vergr\xF6\xDF"
         "ern",
         "Vergr\xF6\xDF"
         "ern"},
    };
    for (const TTextCase &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(engine.DecodeValue(c.Input), c.Expected);
    }
}

TEST(DecodeValue, EmptyApplicationNameRemovesThePlaceholder)
{
    const TLingovox2000 engine;
    EXPECT_EQ(engine.DecodeValue("<%appname%> rocks"), QByteArray(" rocks"));
}

TEST(ReplaceAll, InsertedTextIsNeverSearchedAgain)
{
    struct TCase
    {
        const char *Name;
        QByteArray Text, From, To;
        bool IgnoreCase;
        QByteArray Expected;
    };
    const TCase cases[] = {
        {"replacement contains the pattern", "aaa", "a", "aa", false, "aaaaaa"},
        {"replacement equals the pattern", "<%1%><%1%>", "<%1%>", "<%1%>", false, "<%1%><%1%>"},
        {"non-overlapping from the left", "aaaa", "aa", "b", false, "bb"},
        {"case-sensitive", "abcABC", "b", "x", false, "axcABC"},
        {"ignoring case", "abcABC", "b", "x", true, "axcAxC"},
        {"no match", "abc", "z", "x", true, "abc"},
        {"empty pattern changes nothing", "abc", "", "x", false, "abc"},
        {"removal", "a-b-c", "-", "", false, "abc"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TLingovox2000::ReplaceAll(c.Text, c.From, c.To, c.IgnoreCase), c.Expected);
        EXPECT_EQ(TLingovox2000::ReplaceAll(QString::fromLatin1(c.Text),
                                            QString::fromLatin1(c.From), QString::fromLatin1(c.To),
                                            c.IgnoreCase),
                  QString::fromLatin1(c.Expected));
    }
}

TEST(ReplaceAll, IgnoringCaseFoldsOnlyAsciiLetters)
{
    // U+00C4 and U+00E4 are different letters to a single-byte engine.
    EXPECT_EQ(TLingovox2000::ReplaceAll(Utf8("Ä ä"), Utf8("ä"), QStringLiteral("x"), true),
              Utf8("Ä x"));
}

// --- ReadUntilDelimiter ---

class ReadUntilDelimiterTest : public ::testing::Test
{
protected:
    void Open(const QByteArray &bytes)
    {
        Buffer.setData(bytes);
        Buffer.open(QIODevice::ReadOnly);
    }
    QBuffer Buffer;
};

TEST_F(ReadUntilDelimiterTest, StopsJustAfterTheFirstDelimiter)
{
    Open("[a]=1|$$[b]=2|$$rest");
    auto first = TLingovox2000::ReadUntilDelimiter(Buffer, "|$$");
    EXPECT_FALSE(first.EndOfData);
    EXPECT_EQ(first.Text, QByteArray("[a]=1|$$"));
    EXPECT_EQ(Buffer.pos(), 8);
    auto second = TLingovox2000::ReadUntilDelimiter(Buffer, "|$$");
    EXPECT_EQ(second.Text, QByteArray("[b]=2|$$"));
    EXPECT_TRUE(TLingovox2000::ReadUntilDelimiter(Buffer, "|$$").EndOfData);
}

// The stream is read in blocks of 256 bytes: a delimiter before, across and after a block
// boundary must be found at the same place.
TEST_F(ReadUntilDelimiterTest, FindsTheDelimiterAcrossBlockBoundaries)
{
    for (int lead : {0, 252, 253, 254, 255, 256, 257, 509, 510, 511, 512}) {
        SCOPED_TRACE(lead);
        QBuffer buffer;
        buffer.setData(QByteArray(lead, 'x') + "|$$" + QByteArray(300, 'y'));
        buffer.open(QIODevice::ReadOnly);
        const auto result = TLingovox2000::ReadUntilDelimiter(buffer, "|$$");
        EXPECT_FALSE(result.EndOfData);
        EXPECT_EQ(result.Text.size(), lead + 3);
        EXPECT_TRUE(result.Text.endsWith("|$$"));
        EXPECT_EQ(buffer.pos(), lead + 3);
    }
}

TEST_F(ReadUntilDelimiterTest, ComparesIgnoringCase)
{
    Open("abcEnDdef");
    const auto result = TLingovox2000::ReadUntilDelimiter(Buffer, "eNd");
    EXPECT_EQ(result.Text, QByteArray("abcEnD"));
    EXPECT_EQ(Buffer.pos(), 6);
}

TEST_F(ReadUntilDelimiterTest, ReportsEndOfDataWithoutDelimiter)
{
    for (int size : {0, 10, 255, 256, 257, 512}) {
        SCOPED_TRACE(size);
        QBuffer buffer;
        buffer.setData(QByteArray(size, 'x'));
        buffer.open(QIODevice::ReadOnly);
        EXPECT_TRUE(TLingovox2000::ReadUntilDelimiter(buffer, "|$$").EndOfData);
    }
}

// --- LoadDictionary ---

class DictionaryTest : public ::testing::Test
{
protected:
    void Load(const QByteArray &bytes) { LoadBytes(Engine, bytes); }
    TLingovox2000 Engine;
};

TEST_F(DictionaryTest, LookupIgnoresCaseAndShowsLatin1Text)
{
    Load("[Zoom In]=Vergr\xF6\xDF"
         "ern|$$");
    for (const char *key : {"Zoom In", "ZOOM IN", "zoom in"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Engine.Translate(QString::fromLatin1(key)), Utf8("Vergrößern"));
    }
}

// Lookups are remembered between calls: a dictionary loaded anew, in the same or the other
// encoding, answers with its own texts, also for keys asked for (found or not) before.
TEST_F(DictionaryTest, AKeyAskedForBeforeFollowsTheDictionary)
{
    Load("[Zoom In]=Vergr\xF6\xDF"
         "ern|$$");
    EXPECT_EQ(Engine.Translate(QStringLiteral("Zoom In")), Utf8("Vergrößern"));
    EXPECT_EQ(Engine.Translate(QStringLiteral("Reset")), QStringLiteral("Reset"));
    EXPECT_EQ(Engine.Translate(Utf8("Preis €")), Utf8("Preis €"));
    Load("[Zoom In]=Agrandir|$$[Reset]=R\xE9initialiser|$$");
    EXPECT_EQ(Engine.Translate(QStringLiteral("Zoom In")), QStringLiteral("Agrandir"));
    EXPECT_EQ(Engine.Translate(QStringLiteral("Reset")), Utf8("Réinitialiser"));

    // UTF-8 with its byte-order mark: a key beyond Latin-1 is found now.
    Load("\xEF\xBB\xBF[Preis \xE2\x82\xAC]=Price in \xE2\x82\xAC|$$");
    EXPECT_EQ(Engine.Translate(Utf8("Preis €")), Utf8("Price in €"));
    EXPECT_EQ(Engine.Translate(QStringLiteral("Zoom In")), QStringLiteral("Zoom In"));
}

TEST_F(DictionaryTest, KeyWrittenOverTwoLinesIsOneKey)
{
    Load("[Zoom\r\nIn]=Vergr\xF6\xDF"
         "ern|$$");
    ASSERT_EQ(Engine.Keys().size(), 1);
    EXPECT_EQ(Engine.Keys().at(0), QByteArray("zoom in"));
    EXPECT_EQ(Engine.Translate(QStringLiteral("Zoom In")), Utf8("Vergrößern"));
}

TEST_F(DictionaryTest, FirstOfDuplicateKeysWins)
{
    Load("[Exit]=first|$$\r\n[EXIT]=second|$$\r\n");
    EXPECT_EQ(Engine.Keys().size(), 2);
    EXPECT_EQ(Engine.Translate(QStringLiteral("exit")), QStringLiteral("first"));
}

TEST_F(DictionaryTest, EntriesNeedNoLineBreaksAndIgnoreTextBetweenThem)
{
    Load("header text [a]=1|$$[b]=2|$$ junk\r\n[c]=3|$$");
    EXPECT_EQ(Engine.Keys(), QByteArrayList({"a", "b", "c"}));
    EXPECT_EQ(Engine.Values(), QByteArrayList({"1", "2", "3"}));
}

TEST_F(DictionaryTest, TextAfterTheLastTerminatorIsIgnored)
{
    Load("[a]=1|$$\r\n[b]=2");
    EXPECT_EQ(Engine.Keys(), QByteArrayList({"a"}));
    EXPECT_EQ(Engine.Translate(QStringLiteral("b")), QStringLiteral("b"));
}

TEST_F(DictionaryTest, ValueEndsAtTheFirstTerminator)
{
    Load("[a]=x|$$y|$$");
    EXPECT_EQ(Engine.Translate(QStringLiteral("a")), QStringLiteral("x"));
    EXPECT_EQ(Engine.Keys().size(), 2);
}

TEST_F(DictionaryTest, EntryWithoutSeparatorHasAnEmptyKey)
{
    Load("[Zoom In Vergroessern|$$[b]=2|$$");
    EXPECT_EQ(Engine.Keys(), QByteArrayList({"", "b"}));
    EXPECT_EQ(Engine.Translate(QStringLiteral("Zoom In Vergroessern")),
              QStringLiteral("Zoom In Vergroessern"));
    EXPECT_EQ(Engine.Translate(QStringLiteral("b")), QStringLiteral("2"));
}

TEST_F(DictionaryTest, BackslashNInAValueIsALineBreak)
{
    Load("[two]=Line one\\nLine two|$$");
    EXPECT_EQ(Engine.Translate(QStringLiteral("two")), QStringLiteral("Line one\r\nLine two"));
}

TEST_F(DictionaryTest, ApplicationNameIsRemovedWhenEmpty)
{
    Load("[title]=<%appname%> - Spectrum|$$");
    EXPECT_EQ(Engine.Translate(QStringLiteral("title")), QStringLiteral(" - Spectrum"));
}

TEST_F(DictionaryTest, LoadingReplacesTheDictionaryAndReadsFromTheStart)
{
    Load("[old]=1|$$");
    QBuffer buffer;
    buffer.setData("[new]=2|$$");
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(5);
    Engine.LoadDictionary(buffer);
    EXPECT_EQ(Engine.Keys(), QByteArrayList({"new"}));
    EXPECT_EQ(Engine.Translate(QStringLiteral("old")), QStringLiteral("old"));
}

TEST_F(DictionaryTest, UnopenedStreamGivesAnEmptyDictionary)
{
    Load("[a]=1|$$");
    QBuffer closed;
    closed.setData("[b]=2|$$");
    Engine.LoadDictionary(closed);
    EXPECT_TRUE(Engine.Keys().isEmpty());
}

TEST_F(DictionaryTest, StreamOpenedAsTextKeepsItsLineEnds)
{
    QBuffer buffer;
    buffer.setData("[Zoom\r\nIn]=a\r\nb|$$\r\n[Exit]=c|$$\r\n");
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    Engine.LoadDictionary(buffer);
    EXPECT_EQ(Engine.Keys(), QByteArrayList({"zoom in", "exit"}));
    EXPECT_EQ(Engine.Values(), QByteArrayList({"a  b", "c"}));
    EXPECT_TRUE(buffer.isTextModeEnabled()) << "the caller's mode is restored";
}

// A stream that cannot step back, like a pipe or a socket.
class TPipe : public QIODevice
{
public:
    explicit TPipe(const QByteArray &data) : data_(data) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        return data_.size() - read_ + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 size = qMin(maxSize, data_.size() - read_);
        memcpy(data, data_.constData() + read_, size_t(size));
        read_ += size;
        return size;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray data_;
    qint64 read_ = 0;
};

TEST_F(DictionaryTest, SequentialStreamIsRead)
{
    TPipe pipe("[a]=1|$$[b]=2|$$");
    Engine.LoadDictionary(pipe);
    EXPECT_EQ(Engine.Values(), QByteArrayList({"1", "2"}));
}

// --- malformed files: never a crash, never a hang ---

TEST_F(DictionaryTest, FileWithoutTerminatorGivesAnEmptyDictionary)
{
    for (const QByteArray &bytes :
         {QByteArray(), QByteArray("[a]=1"), QByteArray("|$"), QByteArray("]=[]=|$ $$")}) {
        SCOPED_TRACE(bytes.constData());
        Load(bytes);
        EXPECT_TRUE(Engine.Keys().isEmpty());
    }
}

TEST_F(DictionaryTest, BinaryGarbageGivesOneEntryPerTerminator)
{
    std::mt19937 random(20261212);
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray garbage;
    for (int i = 0; i < 200000; ++i) {
        garbage += char(byte(random));
        if (i % 997 == 0)
            garbage += "|$$";
        if (i % 1499 == 0)
            garbage += "]=";
    }
    Load(garbage);
    EXPECT_EQ(Engine.Keys().size(), garbage.count("|$$"));
    EXPECT_EQ(Engine.Values().size(), Engine.Keys().size());
}

TEST_F(DictionaryTest, FiftyMegabytesWithoutTerminatorGivesAnEmptyDictionary)
{
    constexpr int FiftyMegabytes = 50 * 1024 * 1024;
    Load("[a]=" + QByteArray(FiftyMegabytes, 'v'));
    EXPECT_TRUE(Engine.Keys().isEmpty());
}

// Far beyond any language file: refused as a whole, none of its entries is used.
TEST_F(DictionaryTest, FiftyMegabyteValueIsRefused)
{
    constexpr int FiftyMegabytes = 50 * 1024 * 1024;
    Load("[b]=2|$$[a]=" + QByteArray(FiftyMegabytes, 'v') + "|$$");
    EXPECT_TRUE(Engine.Keys().isEmpty());
    EXPECT_EQ(Engine.Translate(QStringLiteral("b")), QStringLiteral("b"));
    EXPECT_EQ(Engine.LastError(), QStringLiteral("it is larger than 4194304 bytes"));
}

// --- Translate ---

TEST_F(DictionaryTest, MissingKeyIsReturnedAsItIs)
{
    Load("[a]=1|$$");
    EXPECT_EQ(Engine.Translate(QStringLiteral("Zoom In")), QStringLiteral("Zoom In"));
    EXPECT_TRUE(Engine.MissingEntries().isEmpty()) << "AutoCreate is off";
}

TEST_F(DictionaryTest, KeyBeyondLatin1IsNeverFoundAndComesBackUnchanged)
{
    Load("[?uro]=wrong|$$");
    EXPECT_EQ(Engine.Translate(Utf8("€uro")), Utf8("€uro"));
}

TEST_F(DictionaryTest, ArgumentsReplacePlaceholdersInOrder)
{
    Load("[greet]=Hello <%1%> and <%2%>, <%1%>!|$$");
    struct TCase
    {
        const char *Name;
        QString Key;
        QStringList Arguments;
        QString Expected;
    };
    const TCase cases[] = {
        {"found, two arguments", "greet", {"A", "B"}, "Hello A and B, A!"},
        {"found, fewer arguments than placeholders", "greet", {"A"}, "Hello A and <%2%>, A!"},
        {"missing key gets its arguments too", "Missing key <%1%>", {"x"}, "Missing key x"},
        {"argument holding its own placeholder", "k <%1%>", {"<%1%>"}, "k <%1%>"},
        {"an inserted argument is never searched again", "<%1%>", {"<%2%>", "two"}, "<%2%>"},
        {"placeholder after an inserted one", "<%1%><%2%>", {"<%2%>", "x"}, "<%2%>x"},
        {"argument ten", "<%10%><%1%>", {"1", "", "", "", "", "", "", "", "", "ten"}, "ten1"},
        {"no placeholders: leading zero, zero, beyond the arguments, unclosed",
         "<%01%><%0%><%3%><%1",
         {"a", "b"},
         "<%01%><%0%><%3%><%1"},
        {"placeholder right after an opening that is none", "<%<%1%>%>", {"a"}, "<%a%>"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Engine.Translate(c.Key, c.Arguments), c.Expected);
    }
}

// What the spectrum window does for its screen-reader description: translated texts with
// arguments become the argument of another translation. A file within every limit whose two
// values are nothing but placeholders would multiply the text with each step (gigabytes); the
// result stays within the bound instead and says by its ellipsis that it was cut.
TEST_F(DictionaryTest, ValuesOfPlaceholdersOnlyStayWithinTheBound)
{
    constexpr int Placeholders = 6553;
    const QByteArray placeholders = QByteArray("<%1%>").repeated(Placeholders);
    const QByteArray file =
        "[Readout line]=" + placeholders + "|$$\r\n[Lines in view]=" + placeholders + "|$$\r\n";
    ASSERT_EQ(file.size(), 65571);
    Load(file);
    ASSERT_EQ(Engine.LastError(), QString());
    ASSERT_EQ(Engine.Keys().size(), 2);

    const QString line =
        Engine.Translate(QStringLiteral("Readout line"),
                         {QStringLiteral("Sr I"), QStringLiteral("460"), QStringLiteral("73")});
    EXPECT_EQ(line, QStringLiteral("Sr I").repeated(Placeholders));

    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << line;
    // 6,553 copies of a list of 40 such lines would be 6.9 G characters.
    const QString all =
        Engine.Translate(QStringLiteral("Lines in view"), {lines.join(QStringLiteral("; "))});
    ASSERT_EQ(all.size(), TLingovox2000::MaxTranslatedLength);
    EXPECT_EQ(all.back(), QChar(0x2026));
    EXPECT_EQ(all.left(TLingovox2000::MaxTranslatedLength - 1),
              (line + QStringLiteral("; ") + line + QStringLiteral("; ") + line)
                  .left(TLingovox2000::MaxTranslatedLength - 1));
}

TEST_F(DictionaryTest, TextAtTheBoundIsKeptWhole)
{
    const QString argument(TLingovox2000::MaxTranslatedLength - 2, QLatin1Char('a'));
    const QString text = Engine.Translate(QStringLiteral("<%1%>bc"), {argument});
    EXPECT_EQ(text, argument + QStringLiteral("bc"));
    const QString longer = Engine.Translate(QStringLiteral("<%1%>bcd"), {argument});
    EXPECT_EQ(longer, argument + QStringLiteral("b") + QChar(0x2026));
}

// A character outside the basic plane is never cut in half.
TEST_F(DictionaryTest, CutKeepsSurrogatePairsWhole)
{
    const QString pair = Utf8("\xF0\x9F\x94\xAD");
    ASSERT_EQ(pair.size(), 2);
    const QString argument =
        QString(TLingovox2000::MaxTranslatedLength - 2, QLatin1Char('a')) + pair + pair;
    const QString text = Engine.Translate(QStringLiteral("<%1%>"), {argument});
    EXPECT_EQ(text,
              QString(TLingovox2000::MaxTranslatedLength - 2, QLatin1Char('a')) + QChar(0x2026));
}

TEST_F(DictionaryTest, MissingEntryIsRecordedOnceIgnoringCase)
{
    Engine.SetAutoCreate(true);
    for (int i = 0; i < 3; ++i)
        Engine.Translate(QStringLiteral("Missing key <%1%>"), {QStringLiteral("x")});
    Engine.Translate(QStringLiteral("MISSING KEY <%1%>"));
    Engine.Translate(QStringLiteral("Other"));
    EXPECT_EQ(Engine.MissingEntries(),
              QByteArrayList({"[Missing key <%1%>]=Missing key <%1%>|$$", "[Other]=Other|$$"}));
}

TEST_F(DictionaryTest, FoundKeyIsNotRecordedAsMissing)
{
    Load("[a]=1|$$");
    Engine.SetAutoCreate(true);
    Engine.Translate(QStringLiteral("A"));
    EXPECT_TRUE(Engine.MissingEntries().isEmpty());
}

TEST_F(DictionaryTest, KeyTheFileCannotHoldIsNotRecorded)
{
    Engine.SetAutoCreate(true);
    Engine.Translate(QStringLiteral("a|$$b"));
    Engine.Translate(QStringLiteral("a]=b"));
    EXPECT_TRUE(Engine.MissingEntries().isEmpty());
}

TEST_F(DictionaryTest, TranslatedHookSeesTheKeyAsPassedAndMayRewrite)
{
    Load("[zoom in]=Vergr\xF6\xDF"
         "ern <%1%>|$$");
    QStringList seenKeys;
    Engine.OnTranslated = [&](TLingovox2000 *sender, const QString &key, QString &text) {
        EXPECT_EQ(sender, &Engine);
        seenKeys.append(key);
        text = QLatin1Char('[') + text + QLatin1Char(']');
    };
    EXPECT_EQ(Engine.Translate(QStringLiteral("Zoom IN"), {QStringLiteral("2x")}),
              Utf8("[Vergrößern 2x]"));
    EXPECT_EQ(Engine.Translate(QStringLiteral("missing")), QStringLiteral("missing"));
    EXPECT_EQ(seenKeys, QStringList({QStringLiteral("Zoom IN")})) << "not called for a miss";
}

} // namespace
