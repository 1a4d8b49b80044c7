#pragma once

#include "app/ProcessValues.h"
#include "app/SizeText.h"
#include "catalog/Catalog.h"
#include "render/DrawingInputs.h"

#include <QColor>
#include <QObject>
#include <QPoint>

namespace moqian {

// The user's choices for one signature: style, background, size, ink, the two names, where the
// text goes, the way of writing (variant) and the tail. Choosing a style applies its size cap and
// ink colour. `changed` is emitted when
// what should be drawn changes; a typed size waits for confirmation and an emptied name box keeps
// the last drawing until the next change, unless the pinyin name takes the 英文 box's place.
class SignatureDocument : public QObject {
    Q_OBJECT
  public:
    SignatureDocument(Catalog catalog, ProcessValues values, QObject* parent = nullptr);

    const Catalog& catalog() const { return m_catalog; }
    int styleIndex() const { return m_state.style; }
    const Style* style() const;
    int backgroundIndex() const { return m_state.background; }
    QString sizeText() const { return m_state.sizeText; }
    QColor ink() const { return m_state.ink; }
    QString chineseName() const { return m_state.chineseName; }
    // The English name as typed; empty when the 英文 box is.
    QString latinName() const { return m_state.latinName; }
    // The Chinese name spelt in pinyin ("Zhang Sanfeng"): the English styles draw it while the
    // 英文 box is empty.
    QString chineseNameInPinyin() const;
    TextPlacement placement() const { return m_state.at; }
    // Another way of writing the same name, by number; kept while the names are typed.
    int variant() const { return m_state.variant; }
    TailChoice tail() const { return m_state.tail; }
    // The size the drawing uses: the size text's, else the last usable one.
    double pointSize() const;
    DrawingInputs drawingInputs() const;

    void chooseStyle(int index);
    void chooseBackground(int index);
    // The text as it stands in the size box: used by the next drawing, which it does not ask for.
    void editSizeText(const QString& text);
    // A text that is no usable size is replaced by the size in use, announced like a style's cap.
    void confirmSizeText(const QString& text);
    void setInk(const QColor& ink);
    // Gives up a dragged place: every option change puts the text back at its default place.
    void returnToDefaultPlace();
    void setChineseName(const QString& name);
    void setLatinName(const QString& name);
    // A dragged place, honoured whatever its value.
    void moveTextTo(QPoint topLeftTwips);
    // Like the other options, a new variant or tail puts the text back at its default place;
    // choosing the one in use changes nothing.
    void chooseVariant(int variant);
    void nextVariant();
    void chooseTail(TailChoice tail);

  signals:
    void changed();
    // The style rules or a confirmed unusable text rewrite the size text; the size box shows it.
    void sizeTextChanged(const QString& text);
    void inkChanged(const QColor& ink);

  private:
    struct State {
        int style = -1;
        int background = -1;
        QString sizeText = QStringLiteral("72");
        QColor ink = Qt::black;
        QString chineseName;
        QString latinName;
        TextPlacement at;
        int variant = 0;
        TailChoice tail = TailChoice::Auto;
        bool operator==(const State&) const = default;
    };
    // Emits `changed` when the state differs from the one last announced.
    void announce();

    Catalog m_catalog;
    ProcessValues m_values;
    State m_state;
    State m_announced;
    DrawnSize m_drawnSize;
};

} // namespace moqian
