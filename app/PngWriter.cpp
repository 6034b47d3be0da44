#include "app/PngWriter.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

namespace {

using CrcTable = std::array<std::uint32_t, 256>;

constexpr CrcTable MakeCrcTable()
{
    CrcTable table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr CrcTable Crc32Table = MakeCrcTable();

constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int BytesPerPixel = 3;

void AppendBigEndian(QByteArray &out, std::uint32_t value)
{
    unsigned char bytes[4];
    qToBigEndian(value, bytes);
    out.append(reinterpret_cast<const char *>(bytes), 4);
}

// A chunk: length, type, data, and the CRC over type and data.
void AppendChunk(QByteArray &out, const char type[4], const char *data, qsizetype size)
{
    AppendBigEndian(out, std::uint32_t(size));
    const qsizetype typeAt = out.size();
    out.append(type, 4);
    out.append(data, size);
    const auto *crcStart = reinterpret_cast<const unsigned char *>(out.constData() + typeAt);
    AppendBigEndian(out, PngCrc32(crcStart, std::size_t(size) + 4));
}

QByteArray HeaderData(const QImage &image)
{
    QByteArray header;
    AppendBigEndian(header, std::uint32_t(image.width()));
    AppendBigEndian(header, std::uint32_t(image.height()));
    const char rest[5] = {8, 2, 0, 0, 0}; // 8 bits, RGB, deflate, adaptive filters, no interlace
    header.append(rest, 5);
    return header;
}

// --- Adler-32 of the rows, which the zlib stream ends with ---

constexpr std::uint64_t AdlerBase = 65521;

// What a run of bytes adds to the checksum: the sum of its bytes and the sum of its running sums
// (both modulo the base), so a repeated row is added again without reading it.
struct TAdlerSums
{
    std::uint64_t Sum = 0;
    std::uint64_t SumOfSums = 0;
    std::uint64_t Length = 0;
};

TAdlerSums AdlerSumsOf(const unsigned char *data, std::size_t size)
{
    constexpr std::size_t Piece = 4096; // running sums of a piece stay far inside 64 bits
    TAdlerSums sums;
    sums.Length = size;
    while (size > 0) {
        const std::size_t n = std::min(size, Piece);
        std::uint64_t sum = 0;
        std::uint64_t sumOfSums = 0;
        for (std::size_t k = 0; k < n; ++k) {
            sum += data[k];
            sumOfSums += sum;
        }
        sums.SumOfSums = (sums.SumOfSums + n * sums.Sum + sumOfSums) % AdlerBase;
        sums.Sum = (sums.Sum + sum) % AdlerBase;
        data += n;
        size -= n;
    }
    return sums;
}

class TAdler32
{
public:
    void Add(const TAdlerSums &sums)
    {
        b_ = (b_ + (sums.Length % AdlerBase) * a_ + sums.SumOfSums) % AdlerBase;
        a_ = (a_ + sums.Sum) % AdlerBase;
    }
    std::uint32_t Value() const { return std::uint32_t((b_ << 16) | a_); }

private:
    std::uint64_t a_ = 1;
    std::uint64_t b_ = 0;
};

// --- Deflate with the fixed codes ---
//
// The pictures are window contents: rows that repeat the one above, and runs of one colour. Two
// kinds of match find nearly all of that: a copy of the bytes one row up and a copy of the pixel
// to the left. A single block with the fixed codes needs no code tables and no search.

constexpr int MinMatch = 3;
constexpr int MaxMatch = 258;
constexpr std::size_t MaxDistance = 32768;

constexpr std::uint32_t ReverseBits(std::uint32_t code, int length)
{
    std::uint32_t reversed = 0;
    for (int i = 0; i < length; ++i, code >>= 1)
        reversed = (reversed << 1) | (code & 1);
    return reversed;
}

struct TCode
{
    std::uint32_t Bits = 0; // in the order they are written
    int Length = 0;
};

constexpr std::array<TCode, 288> MakeLiteralCodes()
{
    std::array<TCode, 288> codes{};
    for (std::uint32_t s = 0; s < 288; ++s) {
        if (s < 144)
            codes[s] = {ReverseBits(0x30 + s, 8), 8};
        else if (s < 256)
            codes[s] = {ReverseBits(0x190 + s - 144, 9), 9};
        else if (s < 280)
            codes[s] = {ReverseBits(s - 256, 7), 7};
        else
            codes[s] = {ReverseBits(0xC0 + s - 280, 8), 8};
    }
    return codes;
}

constexpr std::array<TCode, 288> LiteralCodes = MakeLiteralCodes();
constexpr int EndOfBlock = 256;

constexpr int LengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int LengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int DistanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                  33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                  1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int DistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                   6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The whole code of a match length: its symbol's code followed by the extra bits.
constexpr std::array<TCode, MaxMatch + 1> MakeLengthCodes()
{
    std::array<TCode, MaxMatch + 1> codes{};
    for (int length = MinMatch; length <= MaxMatch; ++length) {
        int i = 28;
        while (LengthBase[i] > length)
            --i;
        const TCode symbol = LiteralCodes[std::size_t(257 + i)];
        const auto extra = std::uint32_t(length - LengthBase[i]);
        codes[std::size_t(length)] = {symbol.Bits | (extra << symbol.Length),
                                      symbol.Length + LengthExtra[i]};
    }
    return codes;
}

constexpr std::array<TCode, MaxMatch + 1> LengthCodes = MakeLengthCodes();

TCode DistanceCode(std::size_t distance)
{
    int i = 29;
    while (std::size_t(DistanceBase[i]) > distance)
        --i;
    const auto extra = std::uint32_t(distance - std::size_t(DistanceBase[i]));
    return {ReverseBits(std::uint32_t(i), 5) | (extra << 5), 5 + DistanceExtra[i]};
}

// Bits written from the lowest up, as deflate wants them, into room sized for the worst case.
class TBitWriter
{
public:
    explicit TBitWriter(qsizetype capacity) : out_(capacity, Qt::Uninitialized) {}

    void Put(TCode code)
    {
        buffer_ |= std::uint64_t(code.Bits) << used_;
        used_ += code.Length;
        while (used_ >= 8) {
            out_[size_++] = char(buffer_ & 0xFF);
            buffer_ >>= 8;
            used_ -= 8;
        }
    }
    void PutByte(unsigned char byte) { Put({byte, 8}); }

    QByteArray Finish()
    {
        if (used_ > 0)
            Put({0, 8 - used_});
        out_.resize(size_);
        return out_;
    }

private:
    QByteArray out_;
    qsizetype size_ = 0;
    std::uint64_t buffer_ = 0;
    int used_ = 0;
};

// How many bytes from `a` on equal those from `b`, at most `limit`.
int MatchLength(const unsigned char *a, const unsigned char *b, int limit)
{
    int n = 0;
    while (n + 8 <= limit) {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, a + n, 8);
        std::memcpy(&y, b + n, 8);
        if (x != y)
            return n + std::countr_zero(qToLittleEndian(x ^ y)) / 8;
        n += 8;
    }
    while (n < limit && a[n] == b[n])
        ++n;
    return n;
}

class TRowDeflater
{
public:
    TRowDeflater(std::size_t rowBytes, qsizetype capacity)
        : rowBytes_(rowBytes), upAllowed_(rowBytes <= MaxDistance),
          up_(upAllowed_ ? DistanceCode(rowBytes) : TCode{}), left_(DistanceCode(BytesPerPixel)),
          bits_(capacity)
    {
        bits_.PutByte(0x78); // deflate, 32 KiB window
        bits_.PutByte(0x01); // no dictionary, fastest; makes the header a multiple of 31
        bits_.Put({1, 1});   // the last block
        bits_.Put({1, 2});   // with the fixed codes
    }

    // A row equal to the one before it: copies of it, nothing to read.
    void RepeatRow()
    {
        if (!upAllowed_) {
            Row(above_, above_);
            return;
        }
        std::size_t left = rowBytes_;
        while (left > 0) {
            // Never leave less than a match behind.
            std::size_t n = std::min<std::size_t>(left, MaxMatch);
            if (left - n > 0 && left - n < MinMatch)
                n = left - MinMatch;
            Match(int(n), up_);
            left -= n;
        }
    }

    // Any row; `above` is the row before it (null for the first).
    void Row(const unsigned char *row, const unsigned char *above)
    {
        above_ = row;
        if (!upAllowed_)
            above = nullptr;
        std::size_t i = 0;
        while (i < rowBytes_) {
            const int limit = int(std::min<std::size_t>(rowBytes_ - i, MaxMatch));
            const int up = above ? MatchLength(row + i, above + i, limit) : 0;
            const int left =
                i >= BytesPerPixel ? MatchLength(row + i, row + i - BytesPerPixel, limit) : 0;
            if (std::max(up, left) < MinMatch) {
                bits_.Put(LiteralCodes[row[i]]);
                ++i;
            } else if (left >= up) {
                Match(left, left_);
                i += std::size_t(left);
            } else {
                Match(up, up_);
                i += std::size_t(up);
            }
        }
    }

    QByteArray Finish(std::uint32_t adler)
    {
        bits_.Put(LiteralCodes[EndOfBlock]);
        QByteArray stream = bits_.Finish();
        AppendBigEndian(stream, adler);
        return stream;
    }

private:
    void Match(int length, TCode distance)
    {
        bits_.Put(LengthCodes[std::size_t(length)]);
        bits_.Put(distance);
    }

    std::size_t rowBytes_;
    bool upAllowed_;
    TCode up_;
    TCode left_;
    TBitWriter bits_;
    const unsigned char *above_ = nullptr;
};

void RowToRgb(const QRgb *pixels, int width, unsigned char *out)
{
    *out++ = 0; // no filter: the matches do what a filter would
    for (int x = 0; x < width; ++x) {
        const QRgb pixel = pixels[x];
        *out++ = static_cast<unsigned char>(qRed(pixel));
        *out++ = static_cast<unsigned char>(qGreen(pixel));
        *out++ = static_cast<unsigned char>(qBlue(pixel));
    }
}

// The zlib stream of the picture's rows, each led by its filter type.
QByteArray CompressedRows(const QImage &image)
{
    const int width = image.width();
    const std::size_t rowBytes = std::size_t(width) * BytesPerPixel + 1;
    // Nine bits a literal at worst, and no match costs more than nine bits for each of its bytes.
    const qsizetype capacity = qsizetype(rowBytes * std::size_t(image.height()) * 9 / 8) + 64;
    TRowDeflater deflater(rowBytes, capacity);
    TAdler32 adler;
    // A repeated row is never converted: the last converted row holds its bytes too.
    std::vector<unsigned char> last(rowBytes);
    std::vector<unsigned char> next(rowBytes);
    bool haveLast = false;
    TAdlerSums sums;
    const QRgb *abovePixels = nullptr;
    for (int y = 0; y < image.height(); ++y) {
        const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        const bool sameAsAbove =
            abovePixels && std::memcmp(abovePixels, pixels, std::size_t(width) * sizeof(QRgb)) == 0;
        if (sameAsAbove) {
            deflater.RepeatRow();
        } else {
            RowToRgb(pixels, width, next.data());
            deflater.Row(next.data(), haveLast ? last.data() : nullptr);
            sums = AdlerSumsOf(next.data(), rowBytes);
            last.swap(next);
            haveLast = true;
        }
        adler.Add(sums);
        abovePixels = pixels;
    }
    return deflater.Finish(adler.Value());
}

// Opaque 32-bit pixels, so rows compare and convert the same way whatever the source format.
QImage AsOpaqueRgb32(const QImage &image)
{
    if (image.format() == QImage::Format_RGB32)
        return image;
    // Drop alpha without blending: the colour channels are written as they are.
    QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    return straight.convertToFormat(QImage::Format_RGB32);
}

} // namespace

std::uint32_t PngCrc32(const unsigned char *data, std::size_t size, std::uint32_t crc)
{
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
        crc = Crc32Table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

QByteArray EncodePng(const QImage &source)
{
    if (source.isNull())
        return {};
    const QImage image = AsOpaqueRgb32(source);
    const QByteArray compressed = CompressedRows(image);
    const QByteArray header = HeaderData(image);

    QByteArray png;
    png.reserve(compressed.size() + 64);
    png.append(reinterpret_cast<const char *>(Signature), sizeof Signature);
    AppendChunk(png, "IHDR", header.constData(), header.size());
    AppendChunk(png, "IDAT", compressed.constData(), compressed.size());
    AppendChunk(png, "IEND", nullptr, 0);
    return png;
}

bool WritePng(const QImage &image, const QString &file)
{
    const QByteArray png = EncodePng(image);
    if (png.isEmpty())
        return false;
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = out.write(png) == png.size() && out.flush();
    out.close();
    if (!written)
        out.remove();
    return written;
}
