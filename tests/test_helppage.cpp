// 使用帮助 as the program ships it tells the truth: every style it names is in the list the
// build makes, its pen styles are pen styles, every key it names is a shortcut of the window that
// does what the page says, and every shortcut of the window is on the page.
#include "MenuTools.h"
#include "RecordingMessages.h"
#include "catalog/Catalog.h"
#include "document/SignatureDocument.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace moqian;

namespace {

// The texts of the page's matches of a pattern, by capture group.
QList<QStringList> matches(const QString& page, const QString& pattern) {
    QList<QStringList> found;
    QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(page);
    while (it.hasNext())
        found << it.next().capturedTexts();
    return found;
}

} // namespace

class TestHelpPage : public QObject {
    Q_OBJECT
    FontLibrary m_fonts;
    ProcessValues m_values;
    RecordingMessages m_messages;
    QTemporaryDir m_dir;
    QString m_page;

    // The window's actions that have a shortcut.
    static QList<QAction*> shortcutActions(const MainWindow& w) {
        QList<QAction*> actions;
        for (QAction* action : w.findChildren<QAction*>())
            if (!action->shortcut().isEmpty())
                actions << action;
        return actions;
    }

    static QAction* actionFor(const QList<QAction*>& actions, const QKeySequence& keys) {
        for (QAction* action : actions)
            if (action->shortcuts().contains(keys))
                return action;
        return nullptr;
    }

  private slots:
    void initTestCase() {
        m_values = menutools::useHomeIn(m_dir, m_messages);
        QFile page(m_values.appDir + QStringLiteral("pages/help.html"));
        QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
        m_page = QString::fromUtf8(page.readAll());
    }

    // A style is named as <span class="style">, a pen style as <span class="style pen">.
    void everyNamedStyleIsListed() {
        const Catalog catalog = scanCatalog(m_values.appDir);
        const bool pensBuilt = std::any_of(catalog.styles.begin(), catalog.styles.end(),
                                           [](const Style& s) { return s.kind == StyleKind::Pen; });
        const auto named =
            matches(m_page, QStringLiteral("<span class=\"style( pen)?\">([^<]*)</span>"));
        QVERIFY(!named.isEmpty());
        QSet<QString> pens;
        for (const QStringList& match : named) {
            const bool pen = !match[1].isEmpty();
            const QString name = match[2];
            if (pen && !pensBuilt) {
                pens << name;
                continue;
            }
            const qsizetype index = catalog.styleNames().indexOf(name);
            QVERIFY2(index >= 0, qPrintable(QStringLiteral("“%1” is not a style").arg(name)));
            QVERIFY2(!pen || catalog.styles[index].kind == StyleKind::Pen,
                     qPrintable(QStringLiteral("“%1” is not a pen style").arg(name)));
        }
        if (!pens.isEmpty())
            QSKIP("the pen styles were not built here (no stroke data): only the others checked");
    }

    // Every <kbd> is a shortcut of the window, and each shortcut of the window has a row in the
    // shortcut table saying what it does, in the words of the action it triggers.
    void everyNamedShortcutIsTheWindows() {
        SignatureDocument document(scanCatalog(m_values.appDir), m_values);
        MainWindow w(m_values, document, m_messages, m_fonts);
        const QList<QAction*> actions = shortcutActions(w);
        QVERIFY(!actions.isEmpty());

        const auto keys = matches(m_page, QStringLiteral("<kbd>([^<]*)</kbd>"));
        QVERIFY(!keys.isEmpty());
        for (const QStringList& key : keys) {
            const QKeySequence sequence =
                QKeySequence::fromString(key[1], QKeySequence::PortableText);
            QVERIFY2(sequence.count() == 1 && sequence[0].key() != Qt::Key_unknown,
                     qPrintable(QStringLiteral("“%1” is no key").arg(key[1])));
            QVERIFY2(actionFor(actions, sequence),
                     qPrintable(QStringLiteral("%1 is no shortcut of the window").arg(key[1])));
        }

        QSet<QAction*> described;
        const auto rows =
            matches(m_page, QStringLiteral("<tr><td><kbd>([^<]*)</kbd></td><td>([^<]*)</td></tr>"));
        for (const QStringList& row : rows) {
            QAction* action =
                actionFor(actions, QKeySequence::fromString(row[1], QKeySequence::PortableText));
            QVERIFY(action);
            QVERIFY2(
                row[2].contains(action->text()),
                qPrintable(
                    QStringLiteral("%1 does %2, not “%3”").arg(row[1], action->text(), row[2])));
            described << action;
        }
        for (QAction* action : actions)
            QVERIFY2(described.contains(action),
                     qPrintable(QStringLiteral("%1 (%2) is not in the shortcut table")
                                    .arg(action->shortcut().toString(), action->text())));
    }

    // Every link within the page leads to a part of it.
    void everyLinkWithinThePageLands() {
        const auto links = matches(m_page, QStringLiteral("href=\"#([^\"]*)\""));
        QVERIFY(!links.isEmpty());
        for (const QStringList& link : links)
            QVERIFY2(m_page.contains(QStringLiteral("id=\"%1\"").arg(link[1])),
                     qPrintable(link[1]));
    }
};

QTEST_MAIN(TestHelpPage)
#include "test_helppage.moc"
