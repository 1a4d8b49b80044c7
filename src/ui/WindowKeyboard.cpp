#include "ui/WindowKeyboard.h"

#include "ui/HotArea.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace moqian {

namespace {

// Lets Ctrl+C pass a text box that has nothing selected, so the window's copy takes it.
class CopyPassesEmptySelection : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride ||
            !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
            return false;
        // An editable list hands the event straight to its line edit, past any filter there.
        QLineEdit* edit = qobject_cast<QLineEdit*>(watched);
        if (auto* box = qobject_cast<QComboBox*>(watched))
            edit = box->lineEdit();
        if (!edit || edit->hasSelectedText())
            return false;
        event->ignore();
        return true;
    }
};

void describe(QWidget* control, const QString& name, const QString& description) {
    control->setAccessibleName(name);
    control->setAccessibleDescription(description);
    // Assistive technology on Linux names a list by the label that points at it (its own name is
    // the entry shown): the caption painted on the skin, as a label that is never shown.
    if (qobject_cast<QComboBox*>(control)) {
        auto* label = new QLabel(name, control->parentWidget());
        label->setBuddy(control);
        label->hide();
    }
}

} // namespace

void setUpKeyboard(QWidget* window, const KeyboardControls& c) {
    describe(c.chineseName, QStringLiteral("姓名"), QStringLiteral("输入中文姓名，签名随之画出"));
    describe(c.latinName, QStringLiteral("英文"),
             QStringLiteral("输入英文名；空着时英文款式写姓名的拼音"));
    describe(c.canvas, QStringLiteral("签名画布"),
             QStringLiteral("显示签名。方向键移动签名一个像素，按住 Shift 移动十个像素；"
                            "Ctrl+C 复制签名图片；菜单键打开复制和导出菜单"));
    describe(c.style, QStringLiteral("款式"), QStringLiteral("选择签名的字体款式"));
    describe(c.background, QStringLiteral("背景"), QStringLiteral("选择画布的背景图片"));
    describe(c.inkSwatch, QStringLiteral("字颜色"),
             QStringLiteral("签名的颜色，按回车或空格选择别的颜色"));
    describe(c.size, QStringLiteral("字大小"),
             QStringLiteral("选择或输入字的大小，输入后按回车；上下方向键换到相邻的大小"));
    describe(c.save, QStringLiteral("保存签名"), QStringLiteral("把签名保存为图片 (Ctrl+S)"));
    describe(c.print, QStringLiteral("打印签名"), QStringLiteral("打印签名 (Ctrl+P)"));
    describe(c.about, QStringLiteral("关于墨签"), QStringLiteral("打开墨签的介绍和更多款式"));
    describe(c.help, QStringLiteral("使用帮助"), QStringLiteral("打开使用帮助"));
    describe(c.banner, QStringLiteral("墨签"), QStringLiteral("打开墨签的介绍和更多款式"));
    for (HotArea* link : {c.about, c.help, c.banner})
        link->setLink(true);
    c.banner->setFocusPolicy(Qt::NoFocus);

    const QList<QWidget*> chain{c.chineseName, c.latinName, c.canvas, c.style,
                                c.background,  c.inkSwatch, c.size,   c.save,
                                c.print,       c.about,     c.help};
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);

    auto* filter = new CopyPassesEmptySelection(window);
    for (QObject* box : {static_cast<QObject*>(c.chineseName), static_cast<QObject*>(c.latinName),
                         static_cast<QObject*>(c.size), static_cast<QObject*>(c.size->lineEdit())})
        box->installEventFilter(filter);
}

} // namespace moqian
