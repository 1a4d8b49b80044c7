/*
 * Creates the window's QActions and ties the writing ones to a SignatureDocument.
 * createWindowActions adds most actions to the canvas, so they fill its context menu in the order
 * created, and adds save and print to the window itself, outside that menu. bindWritingActions
 * takes the returned struct and, on each changed signal of the document, brings the 尾笔 check marks
 * and the enabled state and tool tips of 换一种写法 and 演示写法 into line with it.
 */
#include "ui/WindowActions.h"

#include "desktop/ExportChoice.h"
#include "document/SignatureDocument.h"
#include "render/RenderSignature.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>
#include <array>
#include <utility>

namespace moqian {

namespace {

QAction* action(QWidget* owner, const QString& text, const char* name, const QKeySequence& keys) {
    auto* created = new QAction(text, owner);
    created->setObjectName(QString::fromLatin1(name));
    created->setShortcut(keys);
    // WindowShortcut lets the key fire while focus is anywhere in the owner's window, not only on
    // the owner.
    created->setShortcutContext(Qt::WindowShortcut);
    owner->addAction(created);
    return created;
}

// 尾笔 as a submenu of the canvas's menu, one checkable item per choice, 自动 checked.
QActionGroup* tailMenu(QWidget* canvas) {
    // Menu order of the five tail choices; each item stores its TailChoice as an int, which
    // bindWritingActions reads back.
    static const std::array<std::pair<TailChoice, const char*>, 5> kTails{{
        {TailChoice::Auto, "自动"},
        {TailChoice::None, "无"},
        {TailChoice::Sweep, "横扫"},
        {TailChoice::Flick, "上挑"},
        {TailChoice::Loop, "回环"},
    }};
    auto* menu = new QMenu(QStringLiteral("尾笔"), canvas);
    menu->setObjectName(QStringLiteral("tailMenu"));
    menu->menuAction()->setObjectName(QStringLiteral("tailMenuAction"));
    auto* group = new QActionGroup(menu);
    // Exclusive, so checking one item unchecks the one checked before.
    group->setExclusive(true);
    for (const auto& [choice, text] : kTails) {
        QAction* item = menu->addAction(QString::fromUtf8(text));
        item->setCheckable(true);
        item->setChecked(choice == TailChoice::Auto);
        item->setData(int(choice));
        group->addAction(item);
    }
    // Adding the submenu's action puts 尾笔 into the canvas's action list between 换一种写法 and 演示写法.
    canvas->addAction(menu->menuAction());
    return group;
}

} // namespace

// The order of the calls below is the order of the context menu, with the separator between
// 全部款式预览… and 换一种写法.
WindowActions createWindowActions(QWidget* window, QWidget* canvas) {
    WindowActions actions;
    actions.copy = action(canvas, QStringLiteral("复制"), "copyAction", QKeySequence::Copy);
    actions.exportPicture =
        action(canvas, QStringLiteral("导出高清图片…"), "exportAction", QKeySequence());
    actions.printPractice =
        action(canvas, QStringLiteral("打印练习帖…"), "printPracticeAction", QKeySequence());
    actions.savePractice =
        action(canvas, QStringLiteral("保存练习帖…"), "savePracticeAction", QKeySequence());
    actions.gallery =
        action(canvas, QStringLiteral("全部款式预览…"), "galleryAction", QKeySequence());
    auto* separator = new QAction(canvas);
    separator->setSeparator(true);
    canvas->addAction(separator);
    actions.nextVariant = action(canvas, QStringLiteral("换一种写法"), "nextVariantAction",
                                 QKeySequence(Qt::CTRL | Qt::Key_R));
    actions.tails = tailMenu(canvas);
    actions.play =
        action(canvas, QStringLiteral("演示写法"), "playAction", QKeySequence(Qt::Key_F5));
    // A menu of its own, so that a disabled entry's tool tip says why.
    canvas->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is rebuilt from the canvas's actions on each request, and exec blocks until it
    // closes; the menu only lists the actions and does not own them.
    QObject::connect(canvas, &QWidget::customContextMenuRequested, canvas, [canvas](QPoint at) {
        QMenu menu(canvas);
        menu.setToolTipsVisible(true);
        menu.addActions(canvas->actions());
        menu.exec(canvas->mapToGlobal(at));
    });
    // Added to the window rather than the canvas, so they stay out of the canvas's menu.
    actions.save = action(window, QStringLiteral("保存签名"), "saveAction", QKeySequence::Save);
    actions.print = action(window, QStringLiteral("打印签名"), "printAction", QKeySequence::Print);
    return actions;
}

// The lambdas connected with tails, next and play as context hold the document by reference, so
// the document must outlive those actions.
void bindWritingActions(const WindowActions& actions, SignatureDocument& document) {
    QObject::connect(actions.nextVariant, &QAction::triggered, &document,
                     &SignatureDocument::nextVariant);
    QActionGroup* tails = actions.tails;
    QObject::connect(tails, &QActionGroup::triggered, &document, [&document](QAction* item) {
        document.chooseTail(TailChoice(item->data().toInt()));
    });
    auto showTail = [tails, &document] {
        // Checks only the item whose stored choice equals the document's tail. Calling it right
        // away replaces the 自动 mark set at creation with the document's own tail.
        for (QAction* item : tails->actions())
            item->setChecked(TailChoice(item->data().toInt()) == document.tail());
    };
    QObject::connect(&document, &SignatureDocument::changed, tails, showTail);
    showTail();

    // 换一种写法 is open where a variant changes the drawing, its tool tip saying why otherwise.
    QAction* next = actions.nextVariant;
    // Built once, here, and reused by every refresh.
    const QString nextNeedsPen = needsPenStyle(QStringLiteral("换一种写法"), document.catalog());
    // With no style, a seal or a silent style, the tool tip names only the pen styles; another
    // style that draws no variant also gets a hint to pick one of the moving tails.
    auto showNextVariant = [next, nextNeedsPen, &document] {
        const Style* style = document.style();
        const bool varies = style && drawsVariant(*style, document.tail());
        next->setEnabled(varies);
        if (varies)
            next->setToolTip(QStringLiteral("同一个名字换一种写法 (Ctrl+R)"));
        else if (!style || isSeal(style->kind) || style->kind == StyleKind::Silent)
            next->setToolTip(nextNeedsPen);
        else
            next->setToolTip(nextNeedsPen + QStringLiteral("，或在“尾笔”里选横扫、上挑或回环"));
    };
    QObject::connect(&document, &SignatureDocument::changed, next, showNextVariant);
    showNextVariant();

    QAction* play = actions.play;
    const QString needsPen = needsPenStyle(QStringLiteral("演示写法"), document.catalog());
    auto showPlayable = [play, needsPen, &document] {
        // 演示写法 is enabled only for a style whose kind is Pen.
        const bool pen = document.style() && document.style()->kind == StyleKind::Pen;
        play->setEnabled(pen);
        play->setToolTip(pen ? QStringLiteral("看签名一笔一笔写出来 (F5)") : needsPen);
    };
    QObject::connect(&document, &SignatureDocument::changed, play, showPlayable);
    showPlayable();
}

} // namespace moqian
