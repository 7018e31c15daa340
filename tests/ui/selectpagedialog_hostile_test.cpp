// The page chooser over a hostile site structure: 100,000 nested folders (cut by the reader at its
// depth limit), with the deepest page preselected and the deepest folder remembered as expanded.
// The test lowers its own stack limit to 1 MB first, as a host with a small main stack runs.
#include "sdk/xmldocument.h"
#include "ui/selectpagedialog.h"
#include "uitestsupport.h"

#include <QTest>
#include <QTreeWidget>

#include <sys/resource.h>

#include <memory>

using namespace corvane::ui;
using corvane::sdk::XmlDocument;

namespace {

std::u16string NestedSite(int depth)
{
    std::u16string text = u"<site>";
    for (int level = 0; level < depth; ++level)
        text += u"<folder name=\"folder" + std::u16string(level % 7 == 0 ? u"deep" : u"") + u"\">";
    text += u"<page name=\"bottom\" url=\"./bottom.html\"/>";
    for (int level = 0; level < depth; ++level)
        text += u"</folder>";
    return text + u"</site>";
}

int TreeDepth(const QTreeWidget& tree)
{
    int depth = 0;
    for (const QTreeWidgetItem* item = tree.topLevelItem(0); item->childCount() > 0; item = item->child(0))
        ++depth;
    return depth;
}

} // namespace

class SelectPageDialogHostileTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const rlimit limit{1u << 20, RLIM_INFINITY};
        QCOMPARE(setrlimit(RLIMIT_STACK, &limit), 0);
    }

    void deepSiteOpensAndCloses()
    {
        testing::TemporaryProfile profile;
        QSettings().setValue(QStringLiteral("Settings/LastExpanded"), QStringLiteral("folderdeep"));
        auto document = std::make_unique<XmlDocument>();
        document->Parse(NestedSite(100000));
        auto dialog = std::make_unique<CSelectPageDialog>();
        dialog->siteStructure = document.get();
        dialog->preselectName = QStringLiteral("bottom");
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // The reader keeps kMaxDepth levels below the root; the chooser shows them below "Web Site".
        QCOMPARE(TreeDepth(*dialog->Tree()), XmlDocument::kMaxDepth);
        QVERIFY(dialog->FindEntryByText(QStringLiteral("no such page")) == nullptr);
        dialog.reset();
        document.reset();
    }
};

QTEST_MAIN(SelectPageDialogHostileTest)
#include "selectpagedialog_hostile_test.moc"
