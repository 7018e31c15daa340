/*
 * Checks the functions that take a link text apart and put it together again: scheme, page name,
 * bookmark, file name, smart link type and window target. Most tests run over a data table and
 * feed one text to the functions that belong together, so that a pair such as HasScheme() and
 * LinkScheme() is held to the same input. The functions work on text alone, which is why no page
 * or file named here has to exist.
 */
#include "ui/linkparts.h"

#include <QTest>

using namespace corvane::ui;

class LinkPartsTest : public QObject
{
    Q_OBJECT

private slots:
    void scheme_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("hasScheme");
        QTest::addColumn<QString>("scheme");
        QTest::newRow("mixed case mailto") << "Mailto:someone" << true << "mailto";
        QTest::newRow("file") << "FILE://C:\\docs\\a.pdf" << true << "file";
        // The scheme ends at the first colon, so the one before the port does not count.
        QTest::newRow("first colon only") << "http://a.org:8080/x" << true << "http";
        // LinkScheme() gives an empty text here and also where there is no colon; HasScheme() is
        // what tells the two apart.
        QTest::newRow("empty scheme") << ":x" << true << "";
        QTest::newRow("page link") << "./about.html#team" << false << "";
        QTest::newRow("empty") << "" << false << "";
    }

    void scheme()
    {
        QFETCH(QString, url);
        QFETCH(bool, hasScheme);
        QFETCH(QString, scheme);
        QCOMPARE(HasScheme(url), hasScheme);
        QCOMPARE(LinkScheme(url), scheme);
    }

    void pageName_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("page");
        QTest::newRow("bookmark after the extension") << "./about.html#team"
                                                      << "about";
        QTest::newRow("sub-folder") << "./products/widgets.html"
                                    << "widgets";
        QTest::newRow("last dot only") << "./a.b.html"
                                       << "a.b";
        // The extension is looked for after the last slash. A search over the whole link would
        // find the dot of "v1.2" and cut inside the folder name.
        QTest::newRow("dot in a folder name") << "./v1.2/page"
                                              << "page";
        QTest::newRow("no slash") << "index.html"
                                  << "index";
        // Nothing follows the last slash, so the name is empty rather than "folder".
        QTest::newRow("trailing slash") << "./folder/"
                                        << "";
    }

    void pageName()
    {
        QFETCH(QString, url);
        QFETCH(QString, page);
        QCOMPARE(PageNameOfLink(url), page);
    }

    void bookmarks_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("bookmark");
        QTest::addColumn<QString>("without");
        QTest::addColumn<QString>("withIntro");
        QTest::newRow("with bookmark") << "./about.html#team"
                                       << "team"
                                       << "./about.html"
                                       << "./about.html#intro";
        QTest::newRow("without bookmark") << "./about.html"
                                          << ""
                                          << "./about.html"
                                          << "./about.html#intro";
        // The first hash divides the link and a later one belongs to the bookmark, so "b#c" is cut
        // off or replaced as a whole.
        QTest::newRow("first hash") << "./a.html#b#c"
                                    << "b#c"
                                    << "./a.html"
                                    << "./a.html#intro";
        // A lone hash reads as an empty bookmark, just like no hash, but it is still removed with
        // the bookmark and not doubled when one is added.
        QTest::newRow("empty bookmark") << "./a.html#"
                                        << ""
                                        << "./a.html"
                                        << "./a.html#intro";
    }

    void bookmarks()
    {
        QFETCH(QString, url);
        QFETCH(QString, bookmark);
        QFETCH(QString, without);
        QFETCH(QString, withIntro);
        QCOMPARE(BookmarkOfLink(url), bookmark);
        QCOMPARE(WithoutBookmark(url), without);
        // An existing bookmark is replaced, not extended: "./about.html#team" becomes
        // "./about.html#intro".
        QCOMPARE(WithBookmark(url, QStringLiteral("intro")), withIntro);
    }

    void fileLinks_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("windows path") << "file://C:\\docs\\a.pdf"
                                      << "C:\\docs\\a.pdf";
        QTest::newRow("posix path") << "file:///home/a/b.pdf"
                                    << "/home/a/b.pdf";
        QTest::newRow("bare prefix") << "file://"
                                     << "";
        // The prefix has to be there with both slashes; otherwise the file name is empty instead
        // of a guess at the path.
        QTest::newRow("without the slashes") << "file:C:\\a.pdf"
                                             << "";
    }

    void fileLinks()
    {
        QFETCH(QString, url);
        QFETCH(QString, fileName);
        QCOMPARE(FileNameOfLink(url), fileName);
        // The prefix goes before the path as it is, backslashes included, so that FileNameOfLink()
        // can get the same path back. This check does not depend on the row.
        QCOMPARE(FileLink(QStringLiteral("C:\\docs\\a.pdf")), QStringLiteral("file://C:\\docs\\a.pdf"));
    }

    void smartLinks()
    {
        const QStringList links{"smartlink://parent",   "smartlink://child", "smartlink://next",
                                "smartlink://previous", "smartlink://back",  "smartlink://close",
                                "smartlink://print",    "smartlink://reload"};
        for (int type = 0; type < links.size(); ++type)
            QCOMPARE(SmartLinkType(links[type]), type);
        // Compared exactly: another case or a suffix is no known type.
        QCOMPARE(SmartLinkType(QStringLiteral("smartlink://Next")), 0);
        QCOMPARE(SmartLinkType(QStringLiteral("smartlink://next/")), 0);
        QCOMPARE(SmartLinkTexts().size(), links.size());
        QCOMPARE(SmartLinkTexts()[3], QStringLiteral("Previous Page "));
    }

    void targets_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("kind");
        QTest::newRow("empty") << "" << int(kTargetSame);
        QTest::newRow("_self") << "_self" << int(kTargetSame);
        QTest::newRow("_SELF") << "_SELF" << int(kTargetSame);
        QTest::newRow("_Blank") << "_Blank" << int(kTargetNew);
        QTest::newRow("_top") << "_top" << int(kTargetOther);
        // What is neither the same nor a new window counts as other, be it a reserved name such as
        // "_top" or the name of a frame.
        QTest::newRow("frame name") << "content" << int(kTargetOther);
    }

    void targets()
    {
        QFETCH(QString, value);
        QFETCH(int, kind);
        QCOMPARE(TargetKindOf(value), kind);
    }

    void targetValues()
    {
        QCOMPARE(TargetValueOf(kTargetSame), QStringLiteral("_self"));
        QCOMPARE(TargetValueOf(kTargetNew), QStringLiteral("_blank"));
        // These two kinds have no fixed name. The empty value reads back through TargetKindOf() as
        // the same window, so turning a kind into a value and back does not keep them.
        QCOMPARE(TargetValueOf(kTargetOther), QString());
        QCOMPARE(TargetValueOf(kTargetUnset), QString());
    }
};

QTEST_APPLESS_MAIN(LinkPartsTest)
#include "linkparts_test.moc"
