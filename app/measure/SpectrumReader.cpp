// The measured-spectrum reader: one pass over the bytes, numbers by std::from_chars.
#include "app/measure/SpectrumReader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <numeric>
#include <sys/stat.h>
#include <unistd.h>

namespace Measure {

namespace {

// Fields a row is split into at most; further ones are never a column the reader takes.
constexpr std::size_t MaxFields = 32;
// The longest piece of a refused field a message quotes.
constexpr std::size_t MaxQuotedField = 24;
constexpr std::size_t ChunkBytes = 1 << 20;

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view BlockMarker = ">>>>>";
constexpr std::string_view BeginMarker = ">>>>>Begin";

enum TByteKind : unsigned char { Ordinary, Separator, Control, Comment, LineEnd };

constexpr std::array<unsigned char, 256> ByteKinds = [] {
    std::array<unsigned char, 256> kinds{};
    for (int c = 0; c < 0x20; ++c)
        kinds[c] = Control;
    kinds[0x7F] = Control;
    for (unsigned char c : {'\t', '\v', '\f', ' ', ',', ';'})
        kinds[c] = Separator;
    kinds['#'] = Comment;
    kinds['\n'] = LineEnd;
    kinds['\r'] = LineEnd;
    return kinds;
}();

struct TRow
{
    std::array<std::string_view, MaxFields> Fields;
    std::size_t Count = 0;
};

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\v' ||
                             text.front() == '\f'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\v' ||
                             text.back() == '\f'))
        text.remove_suffix(1);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    return text;
}

// Splits a row (comment already cut off) by the separators its bytes call for; see the header.
void SplitRow(std::string_view line, bool tabOrSemicolon, bool comma, TRow &row)
{
    row.Count = 0;
    auto isSeparator = [&](char c) {
        if (tabOrSemicolon)
            return c == '\t' || c == ';';
        if (comma)
            return c == ',';
        return c == ' ' || c == '\t' || c == '\v' || c == '\f';
    };
    const bool collapse = !tabOrSemicolon && !comma;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i < line.size() && !isSeparator(line[i]))
            continue;
        const std::string_view field = Trim(line.substr(start, i - start));
        start = i + 1;
        if (collapse && field.empty())
            continue;
        if (row.Count < MaxFields)
            row.Fields[row.Count++] = field;
    }
    // A separator at the end of a row ("400,12,") leaves no field.
    while (row.Count > 0 && row.Fields[row.Count - 1].empty())
        --row.Count;
}

enum class TNumber { Good, NotANumber, NotFinite };

TNumber ParseNumber(std::string_view field, double &value)
{
    // std::from_chars takes a minus sign but no plus sign; one plus sign is allowed here.
    if (!field.empty() && field.front() == '+') {
        field.remove_prefix(1);
        if (!field.empty() && (field.front() == '+' || field.front() == '-'))
            return TNumber::NotANumber;
    }
    if (field.empty())
        return TNumber::NotANumber;
    const char *end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, value);
    if (stop != end || error == std::errc::invalid_argument)
        return TNumber::NotANumber;
    if (error == std::errc::result_out_of_range || !std::isfinite(value))
        return TNumber::NotFinite;
    return TNumber::Good;
}

// Whether a field is meant as a number: a number, NaN or infinity, or something that begins like a
// number ("400,5"). A row whose wavelength field is not is a header row.
bool StartsAsNumber(std::string_view field)
{
    double value = 0;
    if (ParseNumber(field, value) != TNumber::NotANumber)
        return true;
    if (!field.empty() && (field.front() == '+' || field.front() == '-'))
        field.remove_prefix(1);
    if (!field.empty() && field.front() == '.')
        field.remove_prefix(1);
    return !field.empty() && field.front() >= '0' && field.front() <= '9';
}

std::string Quoted(std::string_view field)
{
    std::string text(1, '"');
    text.append(field.substr(0, MaxQuotedField));
    if (field.size() > MaxQuotedField)
        text.append("...");
    text.push_back('"');
    return text;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return lower;
}

bool NamesWavelength(const std::string &name)
{
    return name.find("wave") != std::string::npos || name.find("lambda") != std::string::npos ||
           name == "nm" || name.rfind("nm ", 0) == 0 || name.rfind("nm(", 0) == 0;
}

bool NamesIntensity(const std::string &name)
{
    for (const char *word : {"intens", "count", "average", "avg", "signal", "value", "irradiance",
                             "radiance", "absorb"})
        if (name.find(word) != std::string::npos)
            return true;
    return false;
}

struct TColumns
{
    std::size_t Wavelength = 0;
    std::size_t Intensity = 1;
};

// The columns a header row names; the first two columns when it names none.
TColumns ColumnsOfHeader(const TRow &header)
{
    TColumns columns;
    if (header.Count < 2)
        return columns;
    std::array<std::string, MaxFields> names;
    for (std::size_t i = 0; i < header.Count; ++i)
        names[i] = Lower(header.Fields[i]);
    for (std::size_t i = 0; i < header.Count; ++i) {
        if (NamesWavelength(names[i])) {
            columns.Wavelength = i;
            break;
        }
    }
    columns.Intensity = columns.Wavelength == 0 ? 1 : 0;
    for (std::size_t i = 0; i < header.Count; ++i) {
        if (i != columns.Wavelength && NamesIntensity(names[i])) {
            columns.Intensity = i;
            break;
        }
    }
    return columns;
}

// Whether a row starts with the begin marker of a data block (spaces before it allowed).
bool HasBeginRow(std::string_view text)
{
    for (std::size_t at = text.find(BeginMarker); at != std::string_view::npos;
         at = text.find(BeginMarker, at + 1)) {
        std::size_t before = at;
        while (before > 0 && (text[before - 1] == ' ' || text[before - 1] == '\t'))
            --before;
        if (before == 0 || text[before - 1] == '\n' || text[before - 1] == '\r')
            return true;
    }
    return false;
}

class TParser
{
public:
    TParser(std::string_view text, const std::string &fileName) : text_(text), file_(fileName) {}

    TReadResult Run()
    {
        if (text_.empty())
            return Refused(0, TReadProblem::Empty);
        if (text_.substr(0, ByteOrderMark.size()) == ByteOrderMark)
            text_.remove_prefix(ByteOrderMark.size());
        // A file with a data block: everything before the block is its preamble.
        inPreamble_ = HasBeginRow(text_);
        std::size_t position = 0;
        std::size_t lineNumber = 0;
        while (position < text_.size()) {
            ++lineNumber;
            bool tabOrSemicolon = false, comma = false;
            std::size_t end = position;
            std::size_t commentAt = std::string_view::npos;
            for (; end < text_.size(); ++end) {
                const char c = text_[end];
                const unsigned char kind = ByteKinds[static_cast<unsigned char>(c)];
                if (kind == Ordinary)
                    continue;
                if (kind == LineEnd)
                    break;
                if (kind == Control)
                    return Refused(lineNumber, TReadProblem::Binary);
                if (kind == Comment) {
                    if (commentAt == std::string_view::npos)
                        commentAt = end;
                } else if (commentAt == std::string_view::npos) {
                    tabOrSemicolon |= c == '\t' || c == ';';
                    comma |= c == ',';
                }
            }
            const std::string_view line =
                text_.substr(position, std::min(end, commentAt) - position);
            position = end;
            if (position < text_.size()) {
                // CR LF is one line end.
                if (text_[position] == '\r' && position + 1 < text_.size() &&
                    text_[position + 1] == '\n')
                    ++position;
                ++position;
            }
            if (!HandleRow(line, tabOrSemicolon, comma, lineNumber))
                return std::move(result_);
            if (ended_)
                break;
        }
        return Finish();
    }

private:
    std::string_view text_;
    const std::string &file_;
    TReadResult result_;
    TRow row_;
    TRow header_;
    bool haveHeader_ = false;
    bool inData_ = false;
    bool ended_ = false;
    bool inPreamble_ = false;
    TColumns columns_;
    std::vector<double> wavelength_;
    std::vector<double> intensity_;

    // Sets the error; the caller ends the reading and returns result_.
    void Fail(std::size_t line, TReadProblem problem, std::string detail = {})
    {
        result_ = TReadResult();
        result_.Error = TReadError{file_, line, problem, std::move(detail)};
    }

    TReadResult Refused(std::size_t line, TReadProblem problem, std::string detail = {})
    {
        Fail(line, problem, std::move(detail));
        return std::move(result_);
    }

    // False when the row ends the reading with an error (in result_).
    bool HandleRow(std::string_view line, bool tabOrSemicolon, bool comma, std::size_t lineNumber)
    {
        const std::string_view trimmed = Trim(line);
        if (trimmed.empty())
            return true;
        if (trimmed.substr(0, BlockMarker.size()) == BlockMarker) {
            const std::string marker = Lower(trimmed);
            if (marker.find("begin") != std::string::npos) {
                // A second block ends the first: one spectrum a file.
                ended_ = !inPreamble_ && inData_;
                inPreamble_ = false;
            } else if (marker.find("end") != std::string::npos) {
                ended_ = !inPreamble_;
            }
            return true;
        }
        if (inPreamble_)
            return true;
        SplitRow(line, tabOrSemicolon, comma, row_);
        if (!inData_) {
            const TColumns columns = haveHeader_ ? ColumnsOfHeader(header_) : TColumns();
            if (row_.Count <= columns.Wavelength ||
                !StartsAsNumber(row_.Fields[columns.Wavelength])) {
                header_ = row_;
                haveHeader_ = true;
                return true;
            }
            columns_ = columns;
            inData_ = true;
        }
        return DataRow(lineNumber);
    }

    bool DataRow(std::size_t lineNumber)
    {
        if (wavelength_.size() == MaxSpectrumRows) {
            Fail(lineNumber, TReadProblem::TooManyRows);
            return false;
        }
        double values[2] = {0, 0};
        const std::size_t fields[2] = {columns_.Wavelength, columns_.Intensity};
        for (int i = 0; i < 2; ++i) {
            if (row_.Count <= fields[i]) {
                Fail(lineNumber, TReadProblem::MissingValue);
                return false;
            }
            const std::string_view field = row_.Fields[fields[i]];
            const TNumber number = ParseNumber(field, values[i]);
            if (number == TNumber::NotANumber) {
                Fail(lineNumber, TReadProblem::NotANumber, std::string(field));
                return false;
            }
            if (number == TNumber::NotFinite) {
                Fail(lineNumber, TReadProblem::NotFinite, std::string(field));
                return false;
            }
        }
        if (!(values[0] > 0)) {
            Fail(lineNumber, TReadProblem::WavelengthNotPositive,
                 std::string(row_.Fields[columns_.Wavelength]));
            return false;
        }
        wavelength_.push_back(values[0]);
        intensity_.push_back(values[1]);
        return true;
    }

    TReadResult Finish()
    {
        if (wavelength_.empty())
            return Refused(0, TReadProblem::NoNumbers);
        TSpectrum &spectrum = result_.Spectrum;
        if (std::is_sorted(wavelength_.begin(), wavelength_.end())) {
            spectrum.Wavelength = std::move(wavelength_);
            spectrum.Intensity = std::move(intensity_);
        } else {
            std::vector<std::size_t> order(wavelength_.size());
            std::iota(order.begin(), order.end(), std::size_t(0));
            std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
                return wavelength_[a] < wavelength_[b];
            });
            spectrum.Wavelength.reserve(order.size());
            spectrum.Intensity.reserve(order.size());
            for (std::size_t i : order) {
                spectrum.Wavelength.push_back(wavelength_[i]);
                spectrum.Intensity.push_back(intensity_[i]);
            }
        }
        MergeDuplicates(spectrum);
        if (spectrum.Size() < MinSpectrumPoints)
            return Refused(0, TReadProblem::TooFewPoints, std::to_string(spectrum.Size()));
        return std::move(result_);
    }

    // Runs of one wavelength become one point with their mean intensity.
    void MergeDuplicates(TSpectrum &spectrum)
    {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < spectrum.Size();) {
            std::size_t j = i + 1;
            double sum = spectrum.Intensity[i];
            while (j < spectrum.Size() && spectrum.Wavelength[j] == spectrum.Wavelength[i])
                sum += spectrum.Intensity[j++];
            spectrum.Wavelength[kept] = spectrum.Wavelength[i];
            spectrum.Intensity[kept] = sum / double(j - i);
            ++kept;
            i = j;
        }
        result_.MergedDuplicates = spectrum.Size() - kept;
        spectrum.Wavelength.resize(kept);
        spectrum.Intensity.resize(kept);
    }
};

// Closes a descriptor when it goes out of scope.
struct TOpenFile
{
    int Fd = -1;
    ~TOpenFile()
    {
        if (Fd >= 0)
            ::close(Fd);
    }
};

TReadResult Refuse(const std::string &path, TReadProblem problem, std::string detail = {})
{
    TReadResult result;
    result.Error = TReadError{path, 0, problem, std::move(detail)};
    return result;
}

} // namespace

std::string TReadError::Message() const
{
    std::string where = File;
    if (Line > 0)
        where += ", line " + std::to_string(Line);
    where += ": ";
    switch (Problem) {
    case TReadProblem::CannotOpen:
        return where + "cannot be read: " + Detail;
    case TReadProblem::NotRegularFile:
        return where + "is not a regular file (a folder, pipe or device)";
    case TReadProblem::TooLarge:
        return where + "is larger than 64 MiB";
    case TReadProblem::Empty:
        return where + "is empty";
    case TReadProblem::Binary:
        return where + "holds binary data, not text";
    case TReadProblem::NotANumber:
        return where + Quoted(Detail) + " is not a number" +
               (Detail.find(',') != std::string::npos ? " (numbers need a decimal point)" : "");
    case TReadProblem::NotFinite:
        return where + Quoted(Detail) + " is not a finite number";
    case TReadProblem::MissingValue:
        return where + "needs a wavelength and an intensity";
    case TReadProblem::WavelengthNotPositive:
        return where + "the wavelength " + Quoted(Detail) + " is not above 0 nm";
    case TReadProblem::TooManyRows:
        return where + "has more than 1000000 rows of numbers";
    case TReadProblem::NoNumbers:
        return where + "holds no rows of numbers";
    case TReadProblem::TooFewPoints:
        return where + "has only " + Detail +
               (Detail == "1" ? " wavelength" : " different wavelengths") +
               "; at least 3 are needed";
    }
    return where;
}

TReadResult ParseSpectrum(std::string_view text, const std::string &fileName)
{
    return TParser(text, fileName).Run();
}

TReadResult ReadSpectrumFile(const std::string &path)
{
    // The type is looked at before opening, because opening some devices already does something,
    // and again on the open descriptor, which is what is read even if the name changed between.
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0)
        return Refuse(path, TReadProblem::CannotOpen, std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return Refuse(path, TReadProblem::NotRegularFile);
    TOpenFile file;
    file.Fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file.Fd < 0 || ::fstat(file.Fd, &info) != 0)
        return Refuse(path, TReadProblem::CannotOpen, std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return Refuse(path, TReadProblem::NotRegularFile);
    if (info.st_size > MaxSpectrumFileBytes)
        return Refuse(path, TReadProblem::TooLarge);
    // One byte more than allowed, so that a file growing while it is read is caught.
    std::string bytes;
    bytes.reserve(std::size_t(info.st_size) + 1);
    while (std::int64_t(bytes.size()) <= MaxSpectrumFileBytes) {
        const std::size_t old = bytes.size();
        const std::size_t wanted =
            std::min<std::size_t>(ChunkBytes, std::size_t(MaxSpectrumFileBytes + 1) - old);
        bytes.resize(old + wanted);
        ssize_t got;
        do
            got = ::read(file.Fd, bytes.data() + old, wanted);
        while (got < 0 && errno == EINTR);
        if (got < 0)
            return Refuse(path, TReadProblem::CannotOpen, std::strerror(errno));
        bytes.resize(old + std::size_t(got));
        if (got == 0)
            break;
    }
    if (std::int64_t(bytes.size()) > MaxSpectrumFileBytes)
        return Refuse(path, TReadProblem::TooLarge);
    return ParseSpectrum(bytes, path);
}

} // namespace Measure
