#pragma once

#include <QString>
#include <QStringList>

namespace moqian::codepoints {

// Names are counted and cut by Unicode code point so that a hanzi outside the BMP is never halved.
QStringList split(const QString& text);
qsizetype count(const QString& text);
// Code points [first, first + length) joined; out-of-range parts are simply empty.
QString mid(const QString& text, qsizetype first, qsizetype length = -1);

} // namespace moqian::codepoints
