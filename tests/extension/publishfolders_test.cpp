/*
 * Checks how GetPublishSubFolder picks a sub-folder from a table of entries written as
 * extension|folder. SetPublishFolders stores the table; the lookup takes what follows the last dot
 * in the last path component and compares it without regard to case. A lookup can change the
 * stored table, which is why two tests look at it afterwards.
 */
#include "extension/vantrelextension.h"

#include <gtest/gtest.h>

namespace corvane::extension {
namespace {

TEST(PublishFolderTest, LooksUpTheExtensionOfTheLastComponent)
{
    struct Case
    {
        const char* name;
        StringList table;
        String path;
        String expected;
    };
    // An extension may be empty: /tmp/a. has such a one and matches |nameless, while README has
    // none at all and gives an empty result. In a.tar.gz it is gz, so the tar entry does not
    // match.
    const Case cases[] = {
        {"plain match", {u"png|images"}, u"C:\\x\\logo.png", u"images"},
        {"folder name lower-cased", {u"png|Images"}, u"C:\\x\\logo.png", u"images"},
        {"later entry wins", {u"PNG|Images", u"png|pics"}, u"C:\\x\\logo.PNG", u"pics"},
        {"first of two matches is not kept",
         {u"png|pics", u"jpg|photos", u"png|images"},
         u"a.png",
         u"images"},
        {"no extension", {u"png|images"}, u"C:\\x\\README", u""},
        {"dot only in a folder", {u"png|images"}, u"C:\\x.y\\file", u""},
        {"dot only in a slash folder", {u"png|images"}, u"/x.png/file", u""},
        {"empty table", {}, u"C:\\x\\logo.png", u""},
        {"whole file link", {u"png|images"}, u"file://C:\\My Files\\logo.png", u"images"},
        {"slash paths", {u"pdf|docs"}, u"file:///home/me/Guide.PDF", u"docs"},
        {"last dot counts", {u"gz|archives", u"tar|tarballs"}, u"/tmp/a.tar.gz", u"archives"},
        {"unknown extension", {u"png|images"}, u"/tmp/a.gif", u""},
        {"trailing dot", {u"|nameless"}, u"/tmp/a.", u"nameless"},
        {"entry without a folder", {u"png"}, u"/tmp/a.png", u""},
        // The extension runs from the last dot, even when the name is nothing else.
        {"name that is an extension", {u"pdf|files"}, u"/tmp/.pdf", u"files"},
        {"fields after the folder", {u"png|images|x"}, u"/tmp/a.png", u"images"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new object, as a lookup can leave its table in lower case.
        CVantrelExtension object;
        object.SetPublishFolders(c.table);
        EXPECT_EQ(object.GetPublishSubFolder(c.path), c.expected);
    }
}

TEST(PublishFolderTest, LowerCasesTheStoredTableInPlace)
{
    CVantrelExtension object;
    object.SetPublishFolders({u"PNG|Images", u"png|pics", u"Pdf|Docs"});
    object.GetPublishSubFolder(u"C:\\x\\logo.PNG");
    // The Pdf entry is in lower case too, though the path ends in PNG: the whole table is changed,
    // not just the matching entries.
    EXPECT_EQ(object.publishFolders, (StringList{u"png|images", u"png|pics", u"pdf|docs"}));
}

TEST(PublishFolderTest, PathWithoutExtensionLeavesTheTableAlone)
{
    CVantrelExtension object;
    object.SetPublishFolders({u"PNG|Images"});
    object.GetPublishSubFolder(u"C:\\x\\README");
    // Without an extension the lookup ends before it touches the table.
    EXPECT_EQ(object.publishFolders, StringList{u"PNG|Images"});
}

} // namespace
} // namespace corvane::extension
