/*
 * Builds one page tree from kSiteStructure and checks what it shows, which pictures and XML nodes
 * its entries carry, and how a text finds an entry in it. initTestCase parses the document, loads
 * the pictures and fills the tree once; the later tests only read these members, so a new test
 * must not alter them. Shape and PathOf turn entries into strings, which lets one comparison cover
 * a whole branch.
 */
#include "sdk/xmldocument.h"
#include "sitestructure.h"
#include "ui/pagetree.h"

#include <QTest>
#include <QTreeWidget>

using namespace corvane::ui;
using corvane::sdk::XmlDocument;

namespace {

// The entries below item as "label(children...)", children separated by commas.
QString Shape(const QTreeWidgetItem* item)
{
    QString shape = item->text(0);
    if (item->childCount() == 0)
        return shape;
    QStringList children;
    for (int i = 0; i < item->childCount(); ++i)
        children.append(Shape(item->child(i)));
    return shape + QLatin1Char('(') + children.join(QLatin1Char(',')) + QLatin1Char(')');
}

// The labels from the root entry down to item, joined by "/".
QString PathOf(const QTreeWidgetItem* item)
{
    QStringList labels;
    for (; item; item = item->parent())
        labels.prepend(item->text(0));
    return labels.join(QLatin1Char('/'));
}

} // namespace

// The tree is a widget, so the fixture needs the QApplication that QTEST_MAIN creates before it.
// The document is kept as a member because the tests read its nodes through the entries.
class PageTreeTest : public QObject
{
    Q_OBJECT

private:
    XmlDocument document_;
    QTreeWidget tree_;
    // Belongs to tree_, which deletes it.
    QTreeWidgetItem* root_ = nullptr;
    std::array<QIcon, 3> pictures_;

private slots:
    void initTestCase()
    {
        document_.Parse(std::u16string(kSiteStructure));
        pictures_ = TreePictures();
        root_ = new QTreeWidgetItem(&tree_, QStringList{QStringLiteral("Web Site")});
        FillPageTree(root_, document_, document_.GetRoot(), pictures_);
    }

    void treePictureSize_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("side");
        QTest::newRow("96") << 96 << 16;
        // 72 is expected to give 24, like 120 and 191: among these rows only 96 itself gives 16,
        // and 192 is where 32 starts.
        QTest::newRow("below 96") << 72 << 24;
        QTest::newRow("120") << 120 << 24;
        QTest::newRow("191") << 191 << 24;
        QTest::newRow("192") << 192 << 32;
        QTest::newRow("288") << 288 << 32;
    }

    void treePictureSize()
    {
        QFETCH(int, dpi);
        QFETCH(int, side);
        QCOMPARE(TreePictureSize(dpi), side);
    }

    void picturesAreInTheResources()
    {
        // An icon without picture data gives an empty pixmap, so comparing sizes also catches a
        // missing resource.
        for (const QIcon& picture : pictures_)
            for (int side : {16, 24, 32})
                QCOMPARE(picture.pixmap(side).size(), QSize(side, side));
    }

    void fillsFoldersAndPagesOnly()
    {
        // Bookmarks and the asset (with the page inside it) stay out; names match in any case.
        QCOMPARE(Shape(root_), QStringLiteral("Web Site(Products(Widgets,Contact),Home(Sub page),About(Team),"
                                              "contact,About)"));
        const QTreeWidgetItem* products = root_->child(0);
        const QTreeWidgetItem* home = root_->child(1);
        // Copies of a QIcon share its cache key, so equal keys mean that the entry uses the very
        // picture from pictures_.
        QCOMPARE(products->icon(0).cacheKey(), pictures_[kPictureFolder].cacheKey());
        QCOMPARE(home->icon(0).cacheKey(), pictures_[kPicturePage].cacheKey());
        QVERIFY(IsFolderElement(EntryNode(products)));
        QVERIFY(!IsFolderElement(EntryNode(home)));
        QCOMPARE(XmlDocument::GetAttribute(EntryNode(home->child(0)), u"url"), std::u16string(u"./sub.html"));
        // The test made the root entry itself, so no XML node lies behind it.
        QCOMPARE(EntryNode(root_), nullptr);
    }

    void findEntryByText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("path");
        QTest::newRow("in any case, inside a folder") << "CONTACT"
                                                      << "Web Site/Products/Contact";
        QTest::newRow("the root takes part") << "web site"
                                             << "Web Site";
        QTest::newRow("folder before the later page of that label") << "about"
                                                                    << "Web Site/About";
        QTest::newRow("below a page") << "sub page"
                                      << "Web Site/Home/Sub page";
        QTest::newRow("skipped element not found") << "Inside an asset"
                                                   << "";
        QTest::newRow("bookmark not found") << "top"
                                            << "";
        QTest::newRow("empty text finds nothing") << ""
                                                  << "";
    }

    void findEntryByText()
    {
        QFETCH(QString, text);
        QFETCH(QString, path);
        const QTreeWidgetItem* found = FindEntryByText(tree_, text);
        // Finding nothing is turned into an empty path, which the rows with "" expect.
        QCOMPARE(found ? PathOf(found) : QString(), path);
        // Two entries have the path "Web Site/About", a folder and a page, so the path alone
        // cannot tell which was found.
        if (path == QLatin1String("Web Site/About"))
            QVERIFY(IsFolderElement(EntryNode(found)));
    }
};

QTEST_MAIN(PageTreeTest)
#include "pagetree_test.moc"
