#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <memory>
#include <optional>

namespace moqian {

// One character's strokes in writing order, in a box of one character size with y down.
struct CharacterStrokes {
    QList<QList<QPointF>> medians; // each stroke's centre line, in the direction it is written
    QList<QPainterPath> outlines;  // each stroke's outline, in the same order
};

// The stroke file beside the program: a 16-byte header, then a compressed body indexed by code
// point (tools/README.md). A character's record is decoded when it is asked for.
class StrokeData {
  public:
    // Nothing when the bytes are not a whole, sound stroke file of this version: every record is
    // checked, so that a damaged file is found when it is read, not character by character.
    // `why` says what is wrong, in the window's words.
    static std::optional<StrokeData> fromBytes(const QByteArray& file, QString* why = nullptr);

    bool contains(char32_t codePoint) const { return m_index.contains(codePoint); }
    // Nothing for a character without data, or whose record is damaged.
    // The outlines are left empty unless asked for.
    std::optional<CharacterStrokes> character(char32_t codePoint, bool withOutlines = true) const;
    qsizetype size() const { return m_index.size(); }

  private:
    QByteArray m_body;
    QHash<char32_t, quint32> m_index; // code point → offset of its record in m_body
    double m_units = 1024;
};

// The file's data, read at its first use and then shared by every drawing of the process; null
// when the file is missing, unreadable or damaged.
std::shared_ptr<const StrokeData> sharedStrokeData(const QString& path);

// Why the pen styles writing from this file cannot be drawn, as the window says it (the file and
// the reason); empty when the file is sound. Reads the file if no drawing has read it yet.
QString strokeDataProblem(const QString& path);

} // namespace moqian
