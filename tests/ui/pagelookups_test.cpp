/*
 * Parses small site structures and checks that the page lookups walk them depth first, match names
 * in any case and list a page's bookmarks in order. FindElementByName yields a node of the parsed
 * document and ElementAttribute reads its url for the comparison, so the document has to live as
 * long as the lookup's result. The data rows run against kSiteStructure, the other tests against
 * text of their own.
 */
#include "sdk/xmldocument.h"
#include "sitestructure.h"
#include "ui/pagelookups.h"

#include <QTest>

using namespace corvane::ui;
using corvane::sdk::XmlDocument;

class PageLookupsTest : public QObject
{
    Q_OBJECT

private slots:
    void findsDepthFirstWithoutRegardToCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        // "contact" sits in Products before the top-level "contact" page.
        QTest::newRow("inside a folder first") << "CONTACT"
                                               << "./products/contact.html";
        QTest::newRow("a folder before a page of its name") << "about"
                                                            << "";
        QTest::newRow("a page inside another element") << "inside an asset"
                                                       << "./asset.html";
        QTest::newRow("a child after its parent") << "sub page"
                                                  << "./sub.html";
        QTest::newRow("missing") << "nowhere"
                                 << "-";
    }

    void findsDepthFirstWithoutRegardToCase()
    {
        QFETCH(QString, name);
        QFETCH(QString, url);
        XmlDocument site;
        site.Parse(kSiteStructure);
        const auto* element = FindElementByName(site, name);
        // A found element may have an empty url, as in the "about" row, so "-" stands for no
        // element at all.
        QCOMPARE(element ? ElementAttribute(element, u"url") : QStringLiteral("-"), url);
    }

    void bookmarkEntriesAreSortedAfterAnEmptyOne()
    {
        XmlDocument site;
        site.Parse(u"<site><page name=\"p\"><bookmark name=\"team\"/><BOOKMARK name=\"Intro\"/>"
                   u"<anchor name=\"not a bookmark\"/><bookmark name=\"contact\"/>"
                   u"<page name=\"deeper\"><bookmark name=\"inner\"/></page></page></site>");
        const auto* page = FindElementByName(site, QStringLiteral("p"));
        // Sorting ignores case: "Intro" falls between "contact" and "team", where a plain
        // comparison would put the capital first. "inner" belongs to the nested page and is left
        // out.
        QCOMPARE(BookmarkEntries(page), (QStringList{"", "contact", "Intro", "team"}));
        QCOMPARE(BookmarkEntries(nullptr), QStringList{QString()});
    }

    void deepStructureNeedsNoDeepStack()
    {
        std::u16string text;
        // The 900 folders are never closed, so the test also needs a parser that accepts text
        // ending inside them.
        for (int i = 0; i < 900; ++i)
            text += u"<folder name=\"f\">";
        text += u"<page name=\"deep\" url=\"./deep.html\"/>";
        XmlDocument site;
        site.Parse(text);
        QCOMPARE(ElementAttribute(FindElementByName(site, QStringLiteral("deep")), u"url"),
                 QStringLiteral("./deep.html"));
    }
};

QTEST_APPLESS_MAIN(PageLookupsTest)
#include "pagelookups_test.moc"
