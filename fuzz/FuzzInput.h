#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

namespace moqian::fuzz {

inline QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Raw UTF-16 code units, lone surrogates included: what a text box can hold.
inline QString utf16Of(const QByteArray& bytes) {
    return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
}

// A broken invariant stops the fuzzer with the input that broke it.
inline void require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace moqian::fuzz
