/*
 * Keeps the user's choices in m_state; each setter updates it and most end in announce, often
 * through returnToDefaultPlace, which emits `changed` only when m_state differs from m_announced.
 * m_drawnSize remembers the last usable size, so an unusable size text still draws at a known
 * size. Style, size and ink choices may also rewrite the size text or ink and emit their own
 * signals before `changed`.
 */
#include "document/SignatureDocument.h"

#include "catalog/StyleRules.h"
#include "render/PinyinName.h"

#include <limits>

namespace moqian {

SignatureDocument::SignatureDocument(Catalog catalog, ProcessValues values, QObject* parent)
    : QObject(parent), m_catalog(std::move(catalog)), m_values(std::move(values)) {
    const Defaults defaults = defaultsFor(m_catalog);
    m_state.style = defaults.styleIndex;
    m_state.background = defaults.backgroundIndex;
    m_state.sizeText = defaults.sizeText;
    m_state.ink = defaults.ink;
    // Records the default size as the one in use, so pointSize has a usable size to fall back on
    // from the start.
    m_drawnSize.sizeFor(m_state.sizeText);
    // Starting equal means the first announce emits only for a real change.
    m_announced = m_state;
}

const Style* SignatureDocument::style() const {
    const int i = m_state.style;
    return i >= 0 && i < m_catalog.styles.size() ? &m_catalog.styles.at(i) : nullptr;
}

QString SignatureDocument::chineseNameInPinyin() const {
    return pinyinName(m_state.chineseName, m_values.pinyin, m_values.compoundSurnames);
}

double SignatureDocument::pointSize() const {
    // A copy, since sizeFor records what it returns and this method is const; only the constructor
    // and announce change the remembered size.
    DrawnSize drawn = m_drawnSize;
    return drawn.sizeFor(m_state.sizeText);
}

DrawingInputs SignatureDocument::drawingInputs() const {
    DrawingInputs in;
    if (const Style* s = style())
        in.style = *s;
    const int b = m_state.background;
    if (b >= 0 && b < m_catalog.backgrounds.size())
        in.backgroundPath = m_catalog.backgrounds.at(b).path;
    in.pointSize = pointSize();
    in.ink = m_state.ink;
    in.chineseName = m_state.chineseName;
    // An empty English box draws the Chinese name spelt in pinyin.
    in.latinName = m_state.latinName.isEmpty() ? chineseNameInPinyin() : m_state.latinName;
    in.compoundSurnames = m_values.compoundSurnames;
    in.at = m_state.at;
    in.defaultOffsetX = m_values.defaultOffsetX;
    in.defaultOffsetY = m_values.defaultOffsetY;
    in.variant = m_state.variant;
    in.tail = m_state.tail;
    return in;
}

void SignatureDocument::announce() {
    // The size a drawing uses is remembered when it is drawn, so a later unusable text keeps it.
    m_drawnSize.sizeFor(m_state.sizeText);
    if (m_state == m_announced)
        return;
    m_announced = m_state;
    emit changed();
}

void SignatureDocument::chooseStyle(int index) {
    m_state.style = index;
    // A new style always drops a dragged place, even when the index is the one in use.
    m_state.at = TextPlacement::atDefault();
    // With no style offered the ordinary rule applies.
    const StyleRule rule = styleRuleFor(style() ? style()->kind : StyleKind::ThreeFont);
    const QString capped = cappedSizeText(m_state.sizeText, rule.sizeCap);
    if (capped != m_state.sizeText) {
        m_state.sizeText = capped;
        emit sizeTextChanged(capped);
    }
    // The remembered size is capped too, so falling back on it never goes over the style's limit.
    m_drawnSize.cap(rule.sizeCap);
    if (rule.ink != m_state.ink) {
        m_state.ink = rule.ink;
        emit inkChanged(rule.ink);
    }
    announce();
}

void SignatureDocument::chooseBackground(int index) {
    m_state.background = index;
    returnToDefaultPlace();
}

void SignatureDocument::editSizeText(const QString& text) {
    // No announce: the text only takes effect with the next drawing some other change asks for.
    m_state.sizeText = text;
}

void SignatureDocument::confirmSizeText(const QString& text) {
    m_state.sizeText = text;
    // An unusable size draws at the one in use; saying so keeps the box from showing another.
    if (!parseFontSize(text)) {
        // Writes back the size in use, for example "72" when "abc" is confirmed while drawing at
        // 72 points.
        m_state.sizeText = QString::number(pointSize());
        emit sizeTextChanged(m_state.sizeText);
    }
    returnToDefaultPlace();
}

void SignatureDocument::setInk(const QColor& ink) {
    if (ink != m_state.ink) {
        m_state.ink = ink;
        emit inkChanged(ink);
    }
    returnToDefaultPlace();
}

void SignatureDocument::returnToDefaultPlace() {
    m_state.at = TextPlacement::atDefault();
    announce();
}

void SignatureDocument::setChineseName(const QString& name) {
    m_state.chineseName = name;
    // An emptied box announces nothing, so the last drawing stays until the next change.
    if (!name.isEmpty())
        returnToDefaultPlace();
}

void SignatureDocument::setLatinName(const QString& name) {
    m_state.latinName = name;
    // An emptied box hands the drawing to the pinyin name, when there is one to draw.
    if (!name.isEmpty() || !chineseNameInPinyin().isEmpty())
        returnToDefaultPlace();
}

void SignatureDocument::moveTextTo(QPoint topLeftTwips) {
    // Unlike the option setters this keeps the new place and announces it directly.
    m_state.at = TextPlacement::at(topLeftTwips.x(), topLeftTwips.y());
    announce();
}

void SignatureDocument::chooseVariant(int variant) {
    // Choosing the variant already in use leaves a dragged place where it is.
    if (variant == m_state.variant)
        return;
    m_state.variant = variant;
    returnToDefaultPlace();
}

void SignatureDocument::nextVariant() {
    // Wraps rather than overflows; the variant only seeds the writing, so any number will do.
    chooseVariant(m_state.variant == std::numeric_limits<int>::max() ? 0 : m_state.variant + 1);
}

void SignatureDocument::chooseTail(TailChoice tail) {
    if (tail == m_state.tail)
        return;
    m_state.tail = tail;
    returnToDefaultPlace();
}

} // namespace moqian
