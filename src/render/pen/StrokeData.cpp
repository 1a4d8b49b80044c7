#include "render/pen/StrokeData.h"

#include <QFile>
#include <QMutex>
#include <QtEndian>
#include <cstring>

namespace moqian {

namespace {

constexpr char kMagic[8] = {'M', 'Q', 'S', 'T', 'R', 'O', 'K', 'E'};
constexpr quint16 kVersion = 1;
constexpr int kHeaderSize = 16;
constexpr int kIndexEntry = 8;
// The box's y runs up from the baseline; the top of a character sits at 900 units.
constexpr double kTopUnits = 900;

// Reads the body's variable-length numbers, refusing to run past its end.
class BodyReader {
  public:
    BodyReader(const QByteArray& body, qsizetype at) : m_body(body), m_at(at) {}
    bool ok() const { return m_ok; }
    quint8 byte() {
        if (m_at >= m_body.size()) {
            m_ok = false;
            return 0;
        }
        return quint8(m_body[m_at++]);
    }
    quint16 u16() {
        const quint16 low = byte();
        return quint16(low | (quint16(byte()) << 8));
    }
    qint64 varint() {
        quint64 value = 0;
        for (int shift = 0; shift < 64 && m_ok; shift += 7) {
            const quint8 b = byte();
            value |= quint64(b & 0x7f) << shift;
            if (!(b & 0x80))
                return qint64(value >> 1) ^ -qint64(value & 1);
        }
        m_ok = false;
        return 0;
    }
    // n points, each as differences to the one before, mapped into the character box.
    QList<QPointF> points(int n, double units) {
        QList<QPointF> out;
        out.reserve(n);
        qint64 x = 0;
        qint64 y = 0;
        for (int i = 0; i < n && m_ok; ++i) {
            x += varint();
            y += varint();
            out.append(QPointF(double(x) / units, (kTopUnits - double(y)) / units));
        }
        return out;
    }

  private:
    const QByteArray& m_body;
    qsizetype m_at;
    bool m_ok = true;
};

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

} // namespace

std::optional<StrokeData> StrokeData::fromBytes(const QByteArray& file) {
    if (file.size() < kHeaderSize + 4 || std::memcmp(file.constData(), kMagic, 8) != 0)
        return std::nullopt;
    const auto* header = reinterpret_cast<const uchar*>(file.constData());
    if (qFromLittleEndian<quint16>(header + 8) != kVersion)
        return std::nullopt;
    const quint16 units = qFromLittleEndian<quint16>(header + 10);
    const quint32 count = qFromLittleEndian<quint32>(header + 12);
    StrokeData data;
    data.m_body = qUncompress(file.mid(kHeaderSize));
    if (units == 0 || data.m_body.size() < qsizetype(count) * kIndexEntry)
        return std::nullopt;
    data.m_units = units;
    data.m_index.reserve(count);
    const auto* index = reinterpret_cast<const uchar*>(data.m_body.constData());
    for (quint32 i = 0; i < count; ++i) {
        const quint32 offset = qFromLittleEndian<quint32>(index + i * kIndexEntry + 4);
        if (offset >= quint32(data.m_body.size()))
            return std::nullopt;
        data.m_index.insert(qFromLittleEndian<quint32>(index + i * kIndexEntry), offset);
    }
    return data;
}

std::optional<CharacterStrokes> StrokeData::character(char32_t codePoint, bool withOutlines) const {
    const auto found = m_index.constFind(codePoint);
    if (found == m_index.constEnd())
        return std::nullopt;
    BodyReader reader(m_body, *found);
    CharacterStrokes strokes;
    const int count = reader.byte();
    for (int s = 0; s < count && reader.ok(); ++s) {
        strokes.medians.append(reader.points(reader.byte(), m_units));
        const int commandCount = reader.u16();
        QByteArray commands;
        int arguments = 0;
        for (int c = 0; c < commandCount && reader.ok(); ++c) {
            const char command = char(reader.byte());
            if (argumentsOf(command) < 0)
                return std::nullopt;
            commands.append(command);
            arguments += argumentsOf(command);
        }
        const QList<QPointF> points = reader.points(arguments, m_units);
        if (!reader.ok() || (!commands.isEmpty() && commands.front() != 'M'))
            return std::nullopt;
        strokes.outlines.append(withOutlines ? outlineFrom(commands, points) : QPainterPath());
    }
    if (!reader.ok() || strokes.medians.isEmpty())
        return std::nullopt;
    for (const QList<QPointF>& median : strokes.medians)
        if (median.isEmpty())
            return std::nullopt;
    return strokes;
}

std::shared_ptr<const StrokeData> sharedStrokeData(const QString& path) {
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const StrokeData>> loaded;
    const QMutexLocker lock(&mutex);
    if (const auto found = loaded.constFind(path); found != loaded.constEnd())
        return *found;
    std::shared_ptr<const StrokeData> data;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        if (auto read = StrokeData::fromBytes(file.readAll()))
            data = std::make_shared<const StrokeData>(std::move(*read));
    loaded.insert(path, data);
    return data;
}

} // namespace moqian
