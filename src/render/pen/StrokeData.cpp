/*
 * Loads a packaged stroke file: it checks a 16-byte header, uncompresses the body, and checks
 * every character record named in the body's leading index before keeping a code-point-to-offset
 * hash. Records are decoded again on each request by readRecord, which BodyReader feeds with
 * bytes, zigzag varints and delta-coded points scaled into the character box with y turned
 * downward. Each stroke's outline letters become a QPainterPath through outlineFrom. Each loaded
 * file, or its problem text, is cached per path behind a mutex, so a path is read at most once per
 * process.
 */
#include "render/pen/StrokeData.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace moqian {

namespace {

constexpr char kMagic[8] = {'M', 'Q', 'S', 'T', 'R', 'O', 'K', 'E'};
constexpr quint16 kVersion = 1;
// The header holds the 8 magic bytes, then, little-endian, the version at offset 8, the units per
// character at 10 and the character count at 12. Each index entry is a code point and a body
// offset, four little-endian bytes each.
constexpr int kHeaderSize = 16;
constexpr int kIndexEntry = 8;
// The whole stroke package unpacks to about 9.4 MB; a claim far beyond is damage.
constexpr quint32 kMostBodyBytes = 64u << 20;
// The box's y runs up from the baseline; the top of a character sits at 900 units.
constexpr double kTopUnits = 900;

// A coordinate lies within this many units of the box's origin; the box is at most 65535 units.
constexpr qint64 kMaxCoordinate = qint64(1) << 20;

// Reads the body's variable-length numbers, refusing to run past its end.
class BodyReader {
  public:
    BodyReader(const QByteArray& body, qsizetype at) : m_body(body), m_at(at) {}
    bool ok() const { return m_ok; }
    // Past the end it clears ok and returns 0, and every later read does the same, so callers may
    // check ok() once after a batch of reads.
    quint8 byte() {
        if (m_at >= m_body.size()) {
            m_ok = false;
            return 0;
        }
        return quint8(m_body[m_at++]);
    }
    // Little-endian: the first byte is the low half.
    quint16 u16() {
        const quint16 low = byte();
        return quint16(low | (quint16(byte()) << 8));
    }
    // Seven bits per byte, lowest group first, high bit set while more follow; the result is
    // zigzag-decoded, so 3 becomes -2 and 4 becomes 2. Running out of bytes mid-number returns
    // what was gathered, with ok() false.
    qint64 varint() {
        quint64 value = 0;
        for (int shift = 0; shift < 64 && m_ok; shift += 7) {
            const quint8 b = byte();
            value |= quint64(b & 0x7f) << shift;
            if (!(b & 0x80))
                return qint64(value >> 1) ^ -qint64(value & 1);
        }
        // Reached when the reader was already damaged or ten bytes in a row carried the
        // continuation bit.
        m_ok = false;
        return 0;
    }
    // n points, each as differences to the one before, mapped into the character box; with `out`
    // null only read past. A point far outside any box ends the reading as damaged.
    void points(int n, double units, QList<QPointF>* out) {
        if (out)
            out->reserve(n);
        qint64 x = 0;
        qint64 y = 0;
        for (int i = 0; i < n && m_ok; ++i) {
            const qint64 dx = varint();
            const qint64 dy = varint();
            // Both stay within the bound, so that the sums cannot overflow.
            if (std::abs(dx) > 2 * kMaxCoordinate || std::abs(dy) > 2 * kMaxCoordinate) {
                m_ok = false;
                break;
            }
            x += dx;
            y += dy;
            if (std::abs(x) > kMaxCoordinate || std::abs(y) > kMaxCoordinate) {
                m_ok = false;
                break;
            }
            // With 1000 units, x 500 maps to 0.5, y 900 maps to 0 at the top and y 0 to 0.9.
            if (out)
                out->append(QPointF(double(x) / units, (kTopUnits - double(y)) / units));
        }
    }

  private:
    const QByteArray& m_body;
    qsizetype m_at;
    bool m_ok = true;
};

// The number of points each outline command takes; -1 for any other byte, which readRecord treats
// as damage.
int argumentsOf(char command) {
    switch (command) {
    case 'M':
    case 'L':
        return 1;
    case 'Q':
        return 2;
    case 'C':
        return 3;
    case 'Z':
        return 0;
    }
    return -1;
}

// The points must be exactly the arguments counted for these commands, in order, as readRecord
// gathers them.
QPainterPath outlineFrom(const QByteArray& commands, const QList<QPointF>& points) {
    QPainterPath path;
    qsizetype at = 0;
    for (const char command : commands) {
        switch (command) {
        case 'M':
            path.moveTo(points[at]);
            break;
        case 'L':
            path.lineTo(points[at]);
            break;
        case 'Q':
            path.quadTo(points[at], points[at + 1]);
            break;
        case 'C':
            path.cubicTo(points[at], points[at + 1], points[at + 2]);
            break;
        case 'Z':
            path.closeSubpath();
            break;
        }
        at += argumentsOf(command);
    }
    return path;
}

// One character's record; with `strokes` null only checked. False when it is damaged.
bool readRecord(const QByteArray& body, qsizetype at, double units, CharacterStrokes* strokes,
                bool withOutlines) {
    // A record is a stroke-count byte, then per stroke a median-count byte, those points, a u16
    // command count, the command letters and the commands' points. Checking alone walks the same
    // bytes as decoding, so a record that passes at load decodes later too.
    BodyReader reader(body, at);
    const int count = reader.byte();
    if (count == 0)
        return false;
    QList<QPointF> median;
    QList<QPointF> points;
    QByteArray commands;
    for (int s = 0; s < count && reader.ok(); ++s) {
        median.clear();
        // Every stroke has a centre line: a record without one is damaged, checked or decoded.
        const int medianPoints = reader.byte();
        if (medianPoints == 0)
            return false;
        reader.points(medianPoints, units, strokes ? &median : nullptr);
        if (strokes)
            strokes->medians.append(median);
        const int commandCount = reader.u16();
        commands.clear();
        int arguments = 0;
        for (int c = 0; c < commandCount && reader.ok(); ++c) {
            const char command = char(reader.byte());
            if (argumentsOf(command) < 0)
                return false;
            commands.append(command);
            arguments += argumentsOf(command);
        }
        points.clear();
        // Without outlines the points are still read past, since the next stroke follows them.
        const bool outline = strokes && withOutlines;
        reader.points(arguments, units, outline ? &points : nullptr);
        if (!reader.ok() || (!commands.isEmpty() && commands.front() != 'M'))
            return false;
        if (strokes)
            strokes->outlines.append(outline ? outlineFrom(commands, points) : QPainterPath());
    }
    return reader.ok();
}

QString hexOf(char32_t codePoint) {
    return QStringLiteral("U+%1").arg(uint(codePoint), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

std::optional<StrokeData> StrokeData::fromBytes(const QByteArray& file, QString* why) {
    const auto refuse = [why](const QString& reason) {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    // The four bytes after the header are qUncompress's big-endian length prefix, checked below
    // before anything is uncompressed.
    if (file.size() < kHeaderSize + 4 || std::memcmp(file.constData(), kMagic, 8) != 0)
        return refuse(QStringLiteral("文件不完整，或不是笔画数据文件"));
    const auto* header = reinterpret_cast<const uchar*>(file.constData());
    if (const quint16 version = qFromLittleEndian<quint16>(header + 8); version != kVersion)
        return refuse(
            QStringLiteral("文件是第 %1 版，本程序只读第 %2 版").arg(version).arg(kVersion));
    const quint16 units = qFromLittleEndian<quint16>(header + 10);
    const quint32 count = qFromLittleEndian<quint32>(header + 12);
    if (units == 0)
        return refuse(QStringLiteral("文件头已损坏"));
    // The body's size as the compressed data claims it: a damaged claim must not ask for gigabytes.
    if (qFromBigEndian<quint32>(header + kHeaderSize) > kMostBodyBytes)
        return refuse(QStringLiteral("压缩的内容已损坏，无法解压"));
    StrokeData data;
    // The slice keeps the length prefix, as qUncompress expects.
    data.m_body = qUncompress(file.mid(kHeaderSize));
    if (data.m_body.isEmpty())
        return refuse(QStringLiteral("压缩的内容已损坏，无法解压"));
    // The index sits at the start of the body, eight bytes per character.
    if (data.m_body.size() < qsizetype(count) * kIndexEntry)
        return refuse(QStringLiteral("字符索引已损坏"));
    data.m_units = units;
    data.m_index.reserve(count);
    const auto* index = reinterpret_cast<const uchar*>(data.m_body.constData());
    for (quint32 i = 0; i < count; ++i) {
        const char32_t codePoint = qFromLittleEndian<quint32>(index + i * kIndexEntry);
        const quint32 offset = qFromLittleEndian<quint32>(index + i * kIndexEntry + 4);
        if (offset >= quint32(data.m_body.size()))
            return refuse(QStringLiteral("字符索引已损坏"));
        // Every record is checked here once, so character() afterwards fails only for a code point
        // the index lacks.
        if (!readRecord(data.m_body, offset, units, nullptr, false))
            return refuse(QStringLiteral("字符 %1 的笔画已损坏").arg(hexOf(codePoint)));
        // A code point listed twice keeps its later offset.
        data.m_index.insert(codePoint, offset);
    }
    return data;
}

// The record is decoded anew on every call; nothing decoded is kept.
std::optional<CharacterStrokes> StrokeData::character(char32_t codePoint, bool withOutlines) const {
    const auto found = m_index.constFind(codePoint);
    if (found == m_index.constEnd())
        return std::nullopt;
    CharacterStrokes strokes;
    if (!readRecord(m_body, *found, m_units, &strokes, withOutlines))
        return std::nullopt;
    return strokes;
}

namespace {

struct StrokeFile {
    std::shared_ptr<const StrokeData> data;
    QString problem;
};

StrokeFile readStrokeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {nullptr, QStringLiteral("笔画数据 %1 无法读取，钢笔款式无法书写：%2")
                             .arg(QDir::toNativeSeparators(path), file.errorString())};
    QString why;
    if (auto read = StrokeData::fromBytes(file.readAll(), &why))
        return {std::make_shared<const StrokeData>(std::move(*read)), {}};
    return {nullptr, QStringLiteral("笔画数据 %1 已损坏，钢笔款式无法书写：%2。")
                         .arg(QDir::toNativeSeparators(path), why)};
}

// A failure is cached too, so a broken path is not read again; the caller gets a copy that shares
// the loaded data.
StrokeFile strokeFile(const QString& path) {
    static QMutex mutex;
    static QHash<QString, StrokeFile> loaded;
    const QMutexLocker lock(&mutex);
    auto found = loaded.find(path);
    if (found == loaded.end())
        found = loaded.insert(path, readStrokeFile(path));
    return *found;
}

} // namespace

// Null when the file could not be read or was damaged; strokeDataProblem then gives the reason,
// and is empty on success.
std::shared_ptr<const StrokeData> sharedStrokeData(const QString& path) {
    return strokeFile(path).data;
}

QString strokeDataProblem(const QString& path) {
    return strokeFile(path).problem;
}

} // namespace moqian
