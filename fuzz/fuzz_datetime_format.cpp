// The date/time pattern language: the input's first 8 bytes are a serial (any double, NaN and
// infinities included), the rest is the pattern, as UTF-8.
#include "FuzzSupport.h"
#include "scale/DateTimeFormat.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 8)
        return 0;
    double serial = 0;
    std::memcpy(&serial, data, sizeof(serial));
    const QString pattern =
        QString::fromUtf8(reinterpret_cast<const char *>(data + 8), qsizetype(size - 8));
    const QString text = FormatStamp(pattern, serial);
    // A pattern of literals only is copied: the text never grows beyond what the elements make.
    FUZZ_CHECK(text.size() <= 64 * (pattern.size() + 1));

    // A stamp of a valid date, taken from the same bytes.
    TStamp stamp;
    stamp.Date = QDate(1 + data[0] % 250 * 40, 1 + data[1] % 12, 1 + data[2] % 28);
    stamp.Hour = data[3] % 24;
    stamp.Minute = data[4] % 60;
    stamp.Second = data[5] % 60;
    stamp.Millisecond = (data[6] << 2 | data[7]) % 1000;
    FUZZ_CHECK(!FormatDecoded(QStringLiteral("yyyy"), stamp).isEmpty());
    FormatDecoded(pattern, stamp);
    return 0;
}
