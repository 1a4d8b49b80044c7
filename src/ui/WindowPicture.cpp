#include "ui/WindowPicture.h"

#include "document/SignatureDocument.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace moqian {

namespace {

#ifdef Q_OS_UNIX
// Each folder's modification time, found with the plain system calls: a few dozen folders cost
// a tenth of what QDirIterator and QFileInfo take, and this runs before the first frame.
void addFolderTree(const QByteArray& folder, QByteArray& stamp, int depth = 0) {
    struct stat info {};
    if (depth > 16 || ::stat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return;
    stamp += folder + '|' + QByteArray::number(qint64(info.st_mtim.tv_sec)) + '.' +
             QByteArray::number(qint64(info.st_mtim.tv_nsec)) + '\n';
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    QList<QByteArray> children;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != ".." &&
            (entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK))
            children << folder + '/' + name;
    }
    ::closedir(dir);
    std::sort(children.begin(), children.end());
    for (const QByteArray& child : std::as_const(children))
        addFolderTree(child, stamp, depth + 1);
}

QByteArray folderTreeStamp(const QString& folder) {
    QByteArray stamp;
    addFolderTree(QFile::encodeName(folder), stamp);
    return stamp;
}
#else
QByteArray folderTreeStamp(const QString& folder) {
    QByteArray stamp = fileStamp(folder);
    QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    QStringList folders;
    while (it.hasNext())
        folders << it.next();
    folders.sort();
    for (const QString& path : std::as_const(folders))
        stamp += fileStamp(path);
    return stamp;
}
#endif

bool isInput(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease ||
           type == QEvent::ShortcutOverride || type == QEvent::InputMethod ||
           type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::Wheel;
}

// Hands input that reached the window before its controls existed to the control it was meant
// for: keys to the one with focus, the pointer's to the one under it.
void handOn(QWidget* window, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint at = wheel->position().toPoint();
        if (QWidget* target = window->childAt(at)) {
            QWheelEvent moved(target->mapFrom(window, at), wheel->globalPosition(),
                              wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                              wheel->modifiers(), wheel->phase(), wheel->inverted());
            QCoreApplication::sendEvent(target, &moved);
        }
    } else if (event->isPointerEvent()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (QWidget* target = window->childAt(at)) {
            QMouseEvent moved(mouse->type(), target->mapFrom(window, at), mouse->scenePosition(),
                              mouse->globalPosition(), mouse->button(), mouse->buttons(),
                              mouse->modifiers());
            QCoreApplication::sendEvent(target, &moved);
        }
    } else if (QWidget* target = window->focusWidget()) {
        QCoreApplication::sendEvent(target, event);
    }
}

} // namespace

PictureKey windowPictureKey(const WindowPictureInputs& inputs) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << inputs.program << inputs.devicePixelRatio << inputs.size << inputs.styles
        << inputs.backgrounds << inputs.firstDrawing << inputs.fontSetup << inputs.look;
    const qreal dpr = inputs.devicePixelRatio > 0 ? inputs.devicePixelRatio : 1.0;
    return {QStringLiteral("window"), inputs.size, dpr,
            QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()};
}

WindowPictureInputs windowPictureInputs(const SignatureDocument& document, qreal ratio,
                                        QSize size) {
    WindowPictureInputs inputs;
    inputs.program = programStamp();
    inputs.devicePixelRatio = ratio;
    inputs.size = size;
    inputs.styles = document.catalog().styleNames();
    inputs.backgrounds = document.catalog().backgroundNames();

    const DrawingInputs drawing = document.drawingInputs();
    QDataStream first(&inputs.firstDrawing, QIODevice::WriteOnly);
    first.setVersion(QDataStream::Qt_6_0);
    if (drawing.style) {
        first << drawing.style->name << int(drawing.style->kind) << drawing.style->faces;
        for (const QString& file : drawing.style->files)
            first << fileStamp(file);
    }
    first << fileStamp(drawing.backgroundPath) << drawing.pointSize << drawing.ink
          << drawing.chineseName << drawing.latinName << drawing.compoundSurnames
          << drawing.at.x.value_or(-1) << drawing.at.y.value_or(-1) << drawing.defaultOffsetX
          << drawing.defaultOffsetY << document.sizeText() << document.styleIndex()
          << document.backgroundIndex();

    inputs.fontSetup = fontSetupStamp();

    QDataStream look(&inputs.look, QIODevice::WriteOnly);
    look.setVersion(QDataStream::Qt_6_0);
    look << QApplication::style()->name() << QApplication::palette()
         << QApplication::font().toString() << QGuiApplication::platformName();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        look << screen->logicalDotsPerInch();
    return inputs;
}

QByteArray fileStamp(const QString& path) {
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    return path.toUtf8() + '|' +
           (info.exists() ? QByteArray::number(info.size()) + '|' +
                                QByteArray::number(info.lastModified().toMSecsSinceEpoch())
                          : QByteArray("-")) +
           '\n';
}

QByteArray fontSetupStamp() {
    const QString home = QDir::homePath();
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QByteArray stamp = qgetenv("FONTCONFIG_FILE") + '|' + qgetenv("FONTCONFIG_PATH") + '\n';
    for (const QString& path :
         {QStringLiteral("/etc/fonts/fonts.conf"), QStringLiteral("/etc/fonts/local.conf"),
          QStringLiteral("/etc/fonts/conf.d"), config + QStringLiteral("/fontconfig"),
          config + QStringLiteral("/fontconfig/fonts.conf"),
          config + QStringLiteral("/fontconfig/conf.d"), home + QStringLiteral("/.fonts.conf"),
          QStringLiteral("/var/cache/fontconfig")})
        stamp += fileStamp(path);
    for (const QString& folder :
         {QStringLiteral("/usr/share/fonts"), QStringLiteral("/usr/local/share/fonts"),
          home + QStringLiteral("/.fonts"), data + QStringLiteral("/fonts")})
        stamp += folderTreeStamp(folder);
#ifdef Q_OS_WIN
    // Windows keeps its fonts, the system's and the user's, in two folders of its own.
    stamp += fileStamp(qEnvironmentVariable("WINDIR") + QStringLiteral("/Fonts"));
    stamp += fileStamp(qEnvironmentVariable("LOCALAPPDATA") +
                       QStringLiteral("/Microsoft/Windows/Fonts"));
#endif
    return stamp;
}

std::unique_ptr<WindowFacade> WindowFacade::create(QWidget* window,
                                                   const SignatureDocument& document,
                                                   std::function<QWidget*()> build) {
    const QString folder = pictureCacheFolder();
    if (folder.isEmpty())
        return nullptr;
    const PictureKey key = windowPictureKey(
        windowPictureInputs(document, window->devicePixelRatioF(), window->size()));
    return std::make_unique<WindowFacade>(window, document, key, PictureCache(folder).find(key),
                                          std::move(build));
}

WindowFacade::WindowFacade(QWidget* window, const SignatureDocument& document,
                           const PictureKey& key, QImage picture, std::function<QWidget*()> build)
    : m_window(window), m_key(key), m_picture(std::move(picture)), m_build(std::move(build)),
      m_built(m_picture.isNull()) {
    m_window->installEventFilter(this);
    // A name typed (even if rubbed out again), a choice made or the text moved: the picture would
    // show the next start what this user did, so it is not kept in this run.
    const auto touched = [this] { m_touched = true; };
    connect(&document, &SignatureDocument::changed, this, touched);
    connect(&document, &SignatureDocument::sizeTextChanged, this, touched);
    connect(&document, &SignatureDocument::inkChanged, this, touched);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (m_built && !m_kept && (!now || now->window() != m_window))
            keepWhenSettled();
    });
}

bool WindowFacade::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window)
        return false;
    const QEvent::Type type = event->type();
    if (!m_built && type == QEvent::Paint) {
        // A window placed on a screen of another density than foreseen is built at once.
        if (!qFuzzyCompare(m_window->devicePixelRatioF(), m_picture.devicePixelRatio())) {
            buildControls();
            return false;
        }
        QPainter(m_window).drawImage(0, 0, m_picture);
        // The very next turn of the event loop: nothing the user does can come in between.
        QTimer::singleShot(0, this, &WindowFacade::buildControls);
        return true;
    }
    // Should input come first after all, the controls are built at once and given it.
    if (!m_built && isInput(type)) {
        buildControls();
        handOn(m_window, event);
        return true;
    }
    if (m_built && !m_kept &&
        (type == QEvent::Paint || type == QEvent::WindowDeactivate || type == QEvent::Leave))
        keepWhenSettled();
    return false;
}

void WindowFacade::buildControls() {
    if (m_built)
        return;
    m_built = true;
    const QList<QWidget*> before = m_window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QWidget* focus = m_build();
    // Children added to a window already on the screen are shown explicitly.
    for (QWidget* child : m_window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!before.contains(child) && !child->testAttribute(Qt::WA_WState_ExplicitShowHide))
            child->show();
    // Set once they are shown: the first one shown in an active window would take it otherwise.
    if (focus && m_window->isVisible())
        focus->setFocus();
    m_window->update();
}

void WindowFacade::keepWhenSettled() {
    if (m_keepPending)
        return;
    m_keepPending = true;
    QTimer::singleShot(0, this, &WindowFacade::keep);
}

void WindowFacade::keep() {
    m_keepPending = false;
    // Tried again when the window loses focus or the pointer.
    if (m_kept)
        return;
    // Once touched, no later moment of this run can be kept either: stop trying.
    if (m_touched) {
        m_kept = true;
        m_picture = {};
        return;
    }
    if (!showsOnlyItsResting())
        return;
    m_kept = true;
    const QImage settled = m_window->grab().toImage();
    // A served picture is checked against the window it stood for, and replaced if it differs.
    if (settled != m_picture)
        PictureCache(pictureCacheFolder()).store(m_key, settled);
    m_picture = {};
}

bool WindowFacade::showsOnlyItsResting() const {
    // The picture must be what a fresh window shows before it is touched: no caret, no hover.
    if (const QWidget* focus = QApplication::focusWidget(); focus && focus->window() == m_window)
        return false;
    const QList<QWidget*> all = m_window->findChildren<QWidget*>();
    return std::none_of(all.begin(), all.end(), [](const QWidget* widget) {
        return widget->testAttribute(Qt::WA_UnderMouse) && widget->testAttribute(Qt::WA_Hover);
    });
}

} // namespace moqian
