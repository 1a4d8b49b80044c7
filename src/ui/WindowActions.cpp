#include "ui/WindowActions.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

namespace moqian {

namespace {

QAction* action(QWidget* owner, const QString& text, const char* name, const QKeySequence& keys) {
    auto* created = new QAction(text, owner);
    created->setObjectName(QString::fromLatin1(name));
    created->setShortcut(keys);
    created->setShortcutContext(Qt::WindowShortcut);
    owner->addAction(created);
    return created;
}

} // namespace

WindowActions createWindowActions(QWidget* window, QWidget* canvas) {
    WindowActions actions;
    actions.copy = action(canvas, QStringLiteral("复制"), "copyAction", QKeySequence::Copy);
    actions.exportPicture =
        action(canvas, QStringLiteral("导出高清图片…"), "exportAction", QKeySequence());
    actions.gallery =
        action(canvas, QStringLiteral("全部款式预览…"), "galleryAction", QKeySequence());
    canvas->setContextMenuPolicy(Qt::ActionsContextMenu);
    actions.save = action(window, QStringLiteral("保存图片"), "saveAction", QKeySequence::Save);
    actions.print = action(window, QStringLiteral("打印"), "printAction", QKeySequence::Print);
    return actions;
}

} // namespace moqian
