#pragma once

#include "catalog/PenDescription.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace moqian {

// How a style draws a name.
enum class StyleKind {
    ThreeFont,    // a folder of three fonts: surname, middle and last character of the Chinese name
    English,      // a folder of three fonts drawing the Latin name ("英文签" in its name)
    Plain,        // one font file, character by character
    Seal,         // one font file as a square seal in a red frame (篆印体)
    SealIntaglio, // the same on a filled red block (篆印体-阴文)
    Pen,          // a folder holding a pen file: the name written from stroke data
    Silent,       // a folder bearing a one-font style's name, or a font file without ".dat": draws
                  // nothing
};

// One entry of the style list.
struct Style {
    Style() = default;
    Style(QString name, StyleKind kind, QStringList files, QStringList faces)
        : name(std::move(name)), kind(kind), files(std::move(files)), faces(std::move(faces)) {}

    QString name;
    StyleKind kind = StyleKind::ThreeFont;
    QStringList files; // three for a folder style, one for a font file
    QStringList faces; // the face each file is named for, in the same order
    // A pen style: how it writes, and the stroke data; `files` then holds the substitute face.
    PenDescription pen;
    QString strokeFile;
    // The face of a like kind that draws what the style's own fonts lack (data/fallback/); empty
    // when there is none, and Qt's own fallback draws such characters.
    QString fallbackFile;
    QString fallbackFace;
};

// One entry of the background list.
struct Background {
    QString name;
    QString path;
};

inline bool isSeal(StyleKind kind) {
    return kind == StyleKind::Seal || kind == StyleKind::SealIntaglio;
}

} // namespace moqian
