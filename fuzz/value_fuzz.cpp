// Arbitrary text read as every kind of cell value and back, and arbitrary pairs of values
// compared and combined with every operator. Errors must be the library's exceptions; nothing
// may crash, hang or hit undefined behaviour, and the comparison must stay antisymmetric.
#include <qxgrids/common/Exceptions.h>
#include <qxgrids/common/Value.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace QXGrids;

namespace {

// Only the library's Exception is swallowed, so any other exception leaves the harness uncaught
// and ends the run as a failure.
template <class Fn>
void Try(Fn &&fn)
{
    try {
        fn();
    } catch (const Exception &) {
    }
}

// Each checked property becomes an abort, so a broken rule shows up as a crash for the same input.
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Builds one value of each kind from one half of the input: empty, null, the text, then numbers
// made from the half's leading bytes, then the text converted where it converts.
std::vector<TQXValue> ValuesFrom(const QString &text, const uint8_t *data, size_t size)
{
    std::vector<TQXValue> values{TQXValue(), TQXValue::Null(), TQXValue(text)};
    // Zeroed first because memcpy copies at most eight bytes; a 3-byte half leaves the other five
    // bytes of bits zero.
    std::int64_t bits = 0;
    std::memcpy(&bits, data, size < sizeof bits ? size : sizeof bits);
    double d;
    // d reuses the same eight bytes, so it can be NaN, an infinity or a denormal.
    std::memcpy(&d, &bits, sizeof d);
    values.emplace_back(bits & 1 ? true : false);
    values.emplace_back(int(bits));
    values.emplace_back(qint64(bits));
    values.emplace_back(d);
    values.emplace_back(TQXCurrency::FromScaled(bits));
    // The remainder keeps the day count within ±2999999, with the sign of bits; d == d is false
    // only for NaN, so the quarter day is added only when d is a number (bits 7000001 gives
    // 1000001.25 when d is not NaN).
    values.emplace_back(TQXDateTime(double(bits % 3000000) + (d == d ? 0.25 : 0)));
    // Text that does not convert throws, and Try just leaves that value out, so the list can be
    // shorter.
    Try([&] { values.emplace_back(TQXValue(text).AsDouble()); });
    Try([&] { values.emplace_back(TQXValue(text).AsInt64()); });
    Try([&] { values.emplace_back(TQXValue(text).AsDateTime()); });
    return values;
}

void Conversions(const TQXValue &v)
{
    Try([&] { (void)v.AsBoolean(); });
    Try([&] { (void)v.AsInteger(); });
    Try([&] { (void)v.AsInt64(); });
    Try([&] { (void)v.AsDouble(); });
    Try([&] { (void)v.AsCurrency(); });
    Try([&] { (void)v.AsDateTime().ToQDateTime(); });
    Try([&] { (void)v.AsString(); });
    (void)v.DebugString();
    (void)v.ToVariant();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // An odd size gives the extra byte to the right half: size 5 gives left 2 bytes and right 3.
    const size_t half = size / 2;
    const QString left = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(half));
    const QString right = QString::fromUtf8(reinterpret_cast<const char *>(data + half), qsizetype(size - half));

    // Text to each kind and back.
    int i;
    qint64 i64;
    double d;
    bool b;
    TQXDateTime dt;
    if (TryStrToInt64(left, i64))
        Check(StrToInt64(QString::number(i64)) == i64);
    if (TryStrToInt(left, i))
        Check(StrToInt(QString::number(i)) == i);
    // Only requires that the printed float parses again; the re-read value is not compared with d.
    if (TryStrToFloat(left, d))
        Check(TryStrToFloat(FloatToStr(d), d));
    (void)TryStrToBool(left, b);
    if (TryStrToDateTime(left, dt))
        (void)DateTimeToStr(dt);
    Try([&] { (void)FormatDateTime(left, TQXDateTime(double(size) * 1.37), TQXFormatSettings::Default()); });

    // Each half is also the byte source for its own numbers, hence data + half and size - half.
    const std::vector<TQXValue> as = ValuesFrom(left, data, half);
    const std::vector<TQXValue> bs = ValuesFrom(right, data + half, size - half);
    for (const TQXValue &a : as) {
        Conversions(a);
        Try([&] { (void)TQXValue::Not(a); });
        Try([&] { (void)TQXValue::Negate(a); });
        for (const TQXValue &b2 : bs) {
            // Antisymmetry must hold exactly, so Compare has to return mirrored values for every
            // pair of kinds, NaN doubles and nulls included.
            const int ab = TQXValue::Compare(a, b2), ba = TQXValue::Compare(b2, a);
            Check(ab == -ba);
            Check(TQXValue::Compare(a, a) == 0);
            // Results are discarded; only the absence of crashes and of non-library exceptions is
            // checked.
            Try([&] { (void)TQXValue::Add(a, b2); });
            Try([&] { (void)TQXValue::Subtract(a, b2); });
            Try([&] { (void)TQXValue::Multiply(a, b2); });
            Try([&] { (void)TQXValue::Divide(a, b2); });
            Try([&] { (void)TQXValue::IntDivide(a, b2); });
            Try([&] { (void)TQXValue::Modulus(a, b2); });
            Try([&] { (void)TQXValue::And(a, b2); });
            Try([&] { (void)TQXValue::Or(a, b2); });
            Try([&] { (void)TQXValue::Xor(a, b2); });
            Try([&] { (void)TQXValue::Shl(a, b2); });
            Try([&] { (void)TQXValue::Shr(a, b2); });
        }
    }
    return 0;
}
