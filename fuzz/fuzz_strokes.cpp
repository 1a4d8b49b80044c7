// Stroke records as data/strokes.dat holds them: a damaged record is refused when the file is
// read, never read out of bounds, never overflows a coordinate and never loops for ever; a record
// the file was accepted with always decodes.
#include "FuzzInput.h"
#include "render/pen/StrokeData.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

using namespace moqian;

namespace {

// A stroke file around an uncompressed body: its units and index length from the first six bytes.
QByteArray strokeFileOf(const QByteArray& input) {
    QByteArray file("MQSTROKE", 8);
    char numbers[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    std::memcpy(numbers + 2, input.constData(), size_t(std::min<qsizetype>(input.size(), 6)));
    file.append(numbers, 8);
    file.append(qCompress(input.mid(6)));
    return file;
}

void requireSound(const CharacterStrokes& strokes) {
    fuzz::require(!strokes.medians.isEmpty());
    fuzz::require(strokes.outlines.size() == strokes.medians.size());
    for (const QList<QPointF>& median : strokes.medians) {
        fuzz::require(!median.isEmpty());
        for (const QPointF& point : median)
            fuzz::require(std::isfinite(point.x()) && std::isfinite(point.y()));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = fuzz::bytesOf(data, size);
    // As a whole file, header and all, and as the body of a well-formed one.
    QString why;
    fuzz::require(StrokeData::fromBytes(input, &why) || !why.isEmpty());
    const QByteArray file = strokeFileOf(input);
    const std::optional<StrokeData> strokes = StrokeData::fromBytes(file, &why);
    if (!strokes) {
        fuzz::require(!why.isEmpty());
        return 0;
    }
    const QByteArray body = input.mid(6);
    const quint32 count = qFromLittleEndian<quint32>(file.constData() + 12);
    for (qsizetype at = 0; at + 8 <= body.size() && at / 8 < qsizetype(count); at += 8) {
        const char32_t codePoint = qFromLittleEndian<quint32>(body.constData() + at);
        fuzz::require(strokes->contains(codePoint));
        for (const bool withOutlines : {false, true}) {
            const std::optional<CharacterStrokes> character =
                strokes->character(codePoint, withOutlines);
            fuzz::require(character.has_value());
            requireSound(*character);
        }
    }
    return 0;
}
