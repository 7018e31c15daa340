/*
 * Drives the page chooser through a real window over a small sample site and checks what it
 * selects, expands, remembers and returns. Qt Test runs init and cleanup around each test function
 * and each data row, so a run starts with a new temporary profile. Tests that need a remembered
 * folder write it first, then call Open, which parses the site, hands it to a dialog and shows it.
 * After that they act on the tree and buttons, and read the outcome from the dialog, its chosen
 * node and the stored setting.
 */
#include "sdk/xmldocument.h"
#include "sitestructure.h"
#include "ui/pagetree.h"
#include "ui/selectpagedialog.h"
#include "uitestsupport.h"

#include <QPushButton>
#include <QSizeGrip>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace corvane::ui;
using corvane::sdk::XmlDocument;

namespace {

// An absent key reads as an empty string, so a fresh profile gives "" here. The key must stay the
// same as in SetLastExpanded.
QString LastExpanded()
{
    QSettings settings;
    return settings.value(QStringLiteral("Settings/LastExpanded")).toString();
}

void SetLastExpanded(const QString& label)
{
    QSettings settings;
    settings.setValue(QStringLiteral("Settings/LastExpanded"), label);
}

// The labels of the expanded entries below the root, depth first.
QStringList ExpandedBelowRoot(const QTreeWidget& tree)
{
    QStringList labels;
    // An explicit stack replaces recursion. The root seeds it and must exist; having no parent, it
    // is kept out of the labels below.
    std::vector<const QTreeWidgetItem*> pending{tree.topLevelItem(0)};
    while (!pending.empty()) {
        const QTreeWidgetItem* item = pending.back();
        pending.pop_back();
        if (item->parent() && item->isExpanded())
            labels.append(item->text(0));
        // Pushed last to first so that the first child is popped next: children A, B, C go on as
        // C, B, A and come off as A, B, C. Collapsed entries are descended into as well, so an
        // expanded folder inside a closed one is still listed.
        for (int i = item->childCount() - 1; i >= 0; --i)
            pending.push_back(item->child(i));
    }
    return labels;
}

// The rectangle is in viewport coordinates, so clicks at this point must go to tree.viewport(),
// not to the tree. The item's ancestors must be expanded, or it has no visible rectangle.
QPoint CentreOf(QTreeWidget& tree, QTreeWidgetItem* item)
{
    return tree.visualItemRect(item).center();
}

} // namespace

class SelectPageDialogTest : public QObject
{
    Q_OBJECT

private:
    // A dialog over the sample site (or over text), shown and ready.
    CSelectPageDialog& Open(const QString& preselect = QString(), const std::u16string& site = kSiteStructure)
    {
        // Call this once per test: a second call would free the document while the earlier dialog
        // still points to it.
        document_ = std::make_unique<XmlDocument>();
        document_->Parse(site);
        dialog_ = std::make_unique<CSelectPageDialog>();
        // The dialog gets a raw pointer and document_ keeps ownership. Both fields are set after
        // construction, so they have to be in place before show().
        dialog_->siteStructure = document_.get();
        dialog_->preselectName = preselect;
        dialog_->show();
        (void)QTest::qWaitForWindowExposed(dialog_.get());
        return *dialog_;
    }

    // Usable only after Open. The result is null when no entry has the label.
    QTreeWidgetItem* Entry(const QString& label) { return dialog_->FindEntryByText(label); }

    std::unique_ptr<testing::TemporaryProfile> profile_;
    std::unique_ptr<XmlDocument> document_;
    std::unique_ptr<CSelectPageDialog> dialog_;

private slots:
    void init() { profile_ = std::make_unique<testing::TemporaryProfile>(); }
    void cleanup()
    {
        // The dialog goes first because it points into the document, and the profile last so that
        // the settings location outlives both.
        dialog_.reset();
        document_.reset();
        profile_.reset();
    }

    void emptySiteShowsOnlyWebSite()
    {
        CSelectPageDialog& dialog = Open(QString(), u"");
        QTreeWidget* tree = dialog.Tree();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Page"));
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Web Site"));
        QCOMPARE(tree->topLevelItem(0)->childCount(), 0);

        // OK with nothing selected and with the root selected does nothing.
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        tree->setCurrentItem(tree->topLevelItem(0));
        QTest::keyClick(tree, Qt::Key_Return);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        // Rejected is also 0, so this value alone would not tell an open dialog from a cancelled
        // one; the visibility check above does.
        QCOMPARE(dialog.result(), 0);
    }

    void opening_data()
    {
        QTest::addColumn<QString>("preselect");
        QTest::addColumn<QString>("lastExpanded");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("expanded");

        // "contact" finds "Contact", so case is ignored. About stays closed: a preselection that
        // is found overrides the remembered folder.
        QTest::newRow("preselected page opens its folder") << "contact"
                                                           << "About"
                                                           << "Contact" << QStringList{"Products"};
        QTest::newRow("placeholder: the remembered folder reopens")
            << CSelectPageDialog::kNoPagePlaceholder << "Products"
            << "" << QStringList{"Products"};
        QTest::newRow("no preselection: remembered label in any case") << ""
                                                                       << "about"
                                                                       << "" << QStringList{"About"};
        // A name that matches no page still suppresses the remembered folder, so Products stays
        // closed.
        QTest::newRow("unknown preselection: nothing more") << "Missing page"
                                                            << "Products"
                                                            << "" << QStringList{};
    }

    void opening()
    {
        QFETCH(QString, preselect);
        QFETCH(QString, lastExpanded);
        QFETCH(QString, selected);
        QFETCH(QStringList, expanded);
        // Must precede Open, since the remembered label is applied while the dialog opens.
        SetLastExpanded(lastExpanded);
        CSelectPageDialog& dialog = Open(preselect);

        QVERIFY(dialog.Tree()->topLevelItem(0)->isExpanded());
        const QList<QTreeWidgetItem*> selection = dialog.Tree()->selectedItems();
        QCOMPARE(selection.isEmpty() ? QString() : selection.first()->text(0), selected);
        if (!selected.isEmpty())
            QCOMPARE(selection.first()->parent()->text(0), QStringLiteral("Products"));
        QCOMPARE(ExpandedBelowRoot(*dialog.Tree()), expanded);
        // Opening itself records nothing.
        QCOMPARE(LastExpanded(), lastExpanded);
    }

    void okAcceptsPagesOnly()
    {
        CSelectPageDialog& dialog = Open();
        QTreeWidget* tree = dialog.Tree();
        tree->setCurrentItem(Entry("Products"));
        QVERIFY(!dialog.OkButton()->isEnabled());
        // Moving to the root leaves the button as it was: still disabled after the folder
        // Products, and still enabled after the page Team further down.
        tree->setCurrentItem(tree->topLevelItem(0));
        QVERIFY(!dialog.OkButton()->isEnabled());
        tree->setCurrentItem(Entry("Team"));
        QVERIFY(dialog.OkButton()->isEnabled());
        tree->setCurrentItem(tree->topLevelItem(0));
        QVERIFY(dialog.OkButton()->isEnabled());

        // Back to a page before the click, because OK does nothing while the root is selected.
        tree->setCurrentItem(Entry("Team"));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(XmlDocument::GetAttribute(dialog.chosenNode, u"url"), std::u16string(u"./about/team.html"));
    }

    void cancelEndsWithoutResult()
    {
        CSelectPageDialog& dialog = Open(QStringLiteral("Team"));
        QTest::keyClick(dialog.Tree(), Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void doubleClick_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("ends");
        QTest::newRow("folder toggles and stays") << "Products" << false;
        QTest::newRow("page ends the dialog") << "Widgets" << true;
    }

    void doubleClick()
    {
        QFETCH(QString, label);
        QFETCH(bool, ends);
        CSelectPageDialog& dialog = Open(QStringLiteral("Widgets"));
        QTreeWidget* tree = dialog.Tree();
        QTreeWidgetItem* entry = Entry(label);
        // Taken before the clicks. Preselecting Widgets has already opened its folder, which also
        // gives both rows a visible rectangle to click.
        const bool wasExpanded = entry->isExpanded();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, CentreOf(*tree, entry));
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, CentreOf(*tree, entry));

        QCOMPARE(dialog.isVisible(), !ends);
        if (ends) {
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(XmlDocument::GetAttribute(dialog.chosenNode, u"name"), label.toStdU16String());
        } else {
            QCOMPARE(entry->isExpanded(), !wasExpanded);
        }
    }

    void onlyUnselectedExpansionsAreRemembered()
    {
        CSelectPageDialog& dialog = Open(QStringLiteral("Widgets"));
        QTreeWidget* tree = dialog.Tree();
        // Opening the dialog expanded the folder of Widgets in code, and that must not count as a
        // user's expansion.
        QCOMPARE(LastExpanded(), QString());

        // The user opens About with its expand button while Widgets stays selected.
        tree->expandItem(Entry("About"));
        QCOMPARE(LastExpanded(), QStringLiteral("About"));
        // Collapsing writes nothing, and neither does expanding the selected entry.
        tree->collapseItem(Entry("Products"));
        QCOMPARE(LastExpanded(), QStringLiteral("About"));
        tree->setCurrentItem(Entry("Products"));
        tree->expandItem(Entry("Products"));
        QCOMPARE(LastExpanded(), QStringLiteral("About"));
        // The root is expanded while Team is selected, yet its label must not replace About: the
        // root is never remembered, even when unselected.
        tree->collapseItem(tree->topLevelItem(0));
        tree->setCurrentItem(Entry("Team"));
        tree->expandItem(tree->topLevelItem(0));
        QCOMPARE(LastExpanded(), QStringLiteral("About"));
    }

    void resizingFollowsTheLayoutTable()
    {
        CSelectPageDialog& dialog = Open();
        QWidget* tree = dialog.Tree();
        QWidget* ok = dialog.OkButton();
        QWidget* cancel = dialog.findChild<QPushButton*>(QStringLiteral("cancelButton"));
        QSizeGrip* grip = dialog.findChild<QSizeGrip*>();
        QVERIFY(grip && grip->isVisible());
        const QSize opening = dialog.size();
        const QRect treeAt = tree->geometry(), okAt = ok->geometry(), cancelAt = cancel->geometry();
        const QRect gripAt = grip->geometry();
        // QRect::bottomRight() is the last pixel inside the rectangle, hence the minus one: in a
        // 400 by 300 dialog the grip ends at (399, 299).
        QCOMPARE(gripAt.bottomRight(), QPoint(opening.width() - 1, opening.height() - 1));

        dialog.resize(opening + QSize(100, 50));
        // Only the far edges of the tree move, so it grows by 100 by 50, while the buttons and the
        // grip keep their size and shift by the same amount.
        QCOMPARE(tree->geometry(), treeAt.adjusted(0, 0, 100, 50));
        QCOMPARE(ok->geometry(), okAt.translated(100, 50));
        QCOMPARE(cancel->geometry(), cancelAt.translated(100, 50));
        QCOMPARE(grip->geometry(), gripAt.translated(100, 50));

        // Returning to the opening size must restore the exact geometry, so resizing may not
        // accumulate drift.
        dialog.resize(opening);
        QCOMPARE(tree->geometry(), treeAt);
        QCOMPARE(ok->geometry(), okAt);
        QCOMPARE(cancel->geometry(), cancelAt);

        // The opening size is the minimum.
        dialog.resize(opening - QSize(100, 50));
        QCOMPARE(dialog.size(), opening);
        QCOMPARE(tree->geometry(), treeAt);
    }

    void sizeGripHiddenWhileMaximised()
    {
        CSelectPageDialog& dialog = Open();
        dialog.showMaximized();
        // The window system may apply the state change later, so the check polls instead of
        // testing once.
        QTRY_VERIFY(dialog.isMaximized());
        QVERIFY(dialog.findChild<QSizeGrip*>()->isHidden());
        dialog.showNormal();
        QTRY_VERIFY(!dialog.isMaximized());
        QVERIFY(dialog.findChild<QSizeGrip*>()->isVisible());
    }

    void screenshotOfThePageChooser()
    {
        SetLastExpanded(QStringLiteral("About"));
        CSelectPageDialog& dialog = Open(QStringLiteral("Contact"));
        const QString path = testing::SaveScreenshot(dialog, QStringLiteral("selectpagedialog"));
        // An image that cannot be loaded has size 0 by 0, so this also fails when no screenshot
        // was written.
        QCOMPARE(QImage(path).size(), dialog.size());
    }
};

QTEST_MAIN(SelectPageDialogTest)
#include "selectpagedialog_test.moc"
