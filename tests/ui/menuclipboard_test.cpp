/*
 * Checks the byte format in which menu items travel over the clipboard, and how the reader treats
 * data it did not write. Records built from the default items are encoded and compared with bytes
 * put together by hand, then sent through the real clipboard and read back. PutRaw() places chosen
 * bytes under the same format, which lets the later tests feed empty, cut off and foreign blocks
 * to GetMenuData(). Those tests start from a list with one known record, to show that a failed
 * read leaves the caller's list alone.
 */
#include "extension/vantrelextension.h"
#include "sdk/archive.h"
#include "ui/menuclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

using namespace corvane;
using model::CMenuBarItem;
using model::MenuBarItemList;

namespace {

// The clipboard record of each default item, as the General page's Copy makes them.
MenuBarItemList DefaultRecords()
{
    extension::CVantrelExtension object;
    MenuBarItemList records;
    for (const model::CMenuItem& item : object.items)
        records.Append(model::ToMenuBarItem(item));
    return records;
}

// Widens each character to two bytes, low byte first. This holds for ASCII only, since the high
// byte is fixed at zero.
QByteArray Utf16(const char* ascii)
{
    QByteArray bytes;
    for (const char* c = ascii; *c; ++c)
        bytes.append(*c).append('\0');
    return bytes;
}

// A string in the stream is a three-byte prefix, its length in characters in one byte, then the
// characters: "Email" takes 3 + 1 + 10 = 14 bytes. The single length byte limits this helper to
// short texts.
QByteArray String(const char* ascii)
{
    return QByteArray::fromHex("FFFEFF") + char(qstrlen(ascii)) + Utf16(ascii);
}

void PutRaw(const QByteArray& bytes)
{
    // The clipboard takes ownership of the object in setMimeData(), so it must not be deleted
    // here.
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(ui::kClipboardMimeType), bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

// A list the paste must leave alone.
MenuBarItemList Sentinel()
{
    CMenuBarItem record;
    record.text = u"kept";
    MenuBarItemList list;
    list.Append(record);
    return list;
}

} // namespace

class MenuClipboardTest : public QObject
{
    Q_OBJECT

private slots:
    void defaultItemsStream()
    {
        // The stream opens with the record count in two bytes, low byte first: 0500 is five. Each
        // record follows with five strings and a two-byte child count, zero here.
        QByteArray expected = QByteArray::fromHex("0500");
        for (const auto& [text, icon] : {std::pair{"Email", "envelope"},
                                         {"Facebook", "facebook"},
                                         {"Instagram", "instagram"},
                                         {"Twitter", "twitter"},
                                         {"YouTube", "youtube"}})
            expected += String(text) + String("") + String("") + String(icon) + String("") +
                        QByteArray::fromHex("0000");
        const QByteArray stream = ui::EncodeMenuData(DefaultRecords());
        QCOMPARE(stream.toHex(' '), expected.toHex(' '));
        // The first record byte by byte, as another instance reads it.
        QCOMPARE(stream.left(2 + 14 + 4 + 4 + 20 + 4 + 2).toHex(),
                 QByteArray("0500"
                            "fffeff05"
                            "45006d00610069006c00"
                            "fffeff00"
                            "fffeff00"
                            "fffeff08"
                            "65006e00760065006c006f0070006500"
                            "fffeff00"
                            "0000"));
    }

    void copyThenRead()
    {
        QCOMPARE(ui::PutMenuData(DefaultRecords()), 1);
        QVERIFY(ui::HasMenuData());
        // The clipboard offers nothing but the format.
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(),
                 QStringList{QString::fromLatin1(ui::kClipboardMimeType)});
        MenuBarItemList read;
        QVERIFY(ui::GetMenuData(read));
        QVERIFY(read == DefaultRecords());
    }

    void childrenAndTrailingBytesAreRead()
    {
        MenuBarItemList records = DefaultRecords();
        CMenuBarItem child;
        child.text = u"child";
        child.url = u"./child.html";
        records[0].children.Append(child);
        // The child gets a child of its own, so the reader has to descend two levels and come back
        // to the next record at the right byte.
        records[0].children[0].children.Append(child);
        PutRaw(ui::EncodeMenuData(records) + QByteArray(100, '\x7f'));
        MenuBarItemList read;
        QVERIFY(ui::GetMenuData(read));
        QVERIFY(read == records);
    }

    void noRecordsIsNoData()
    {
        // A stream that holds a count of zero is well formed, so GetMenuData() returns false
        // instead of throwing.
        PutRaw(QByteArray::fromHex("0000"));
        QVERIFY(ui::HasMenuData());
        MenuBarItemList read;
        QVERIFY(!ui::GetMenuData(read));
        QVERIFY(read.IsEmpty());
    }

    void clipboardWithoutTheFormat()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("05 00 not menu data"));
        QVERIFY(!ui::HasMenuData());
        // The missing format is reported by a false result, and the list passed in keeps its
        // record.
        MenuBarItemList list = Sentinel();
        QVERIFY(!ui::GetMenuData(list));
        QVERIFY(list == Sentinel());
        QGuiApplication::clipboard()->clear();
        QVERIFY(!ui::HasMenuData());
        QVERIFY(!ui::GetMenuData(list));
        QVERIFY(list == Sentinel());
    }

    void hostileStreams_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray whole = ui::EncodeMenuData(DefaultRecords());
        QTest::newRow("empty block") << QByteArray();
        QTest::newRow("one byte") << QByteArray::fromHex("05");
        QTest::newRow("truncated in a string") << whole.left(20);
        // Only the high byte of the last two-byte child count is missing; a reader that ignored
        // the end of the data would take the block as complete.
        QTest::newRow("truncated before the last child count") << whole.left(whole.size() - 1);
        // A count of 4 G records in seven bytes must be refused before anything is allocated.
        QTest::newRow("huge record count") << QByteArray::fromHex("FFFFFFFFFFFF00");
        QTest::newRow("huge string length") << QByteArray::fromHex("0100FFFEFFFFFFFFFFFFFFFF7F");
        QTest::newRow("foreign: text") << QByteArray("Hello, clipboard");
        QTest::newRow("foreign: PNG header") << QByteArray::fromHex("89504E470D0A1A0A0000000D49484452");
        QByteArray deep;
        // Each turn adds a count of one and five zero bytes for the strings. The next turn's count
        // then stands where the child count belongs, so the records nest 2000 deep instead of
        // lying side by side.
        for (int i = 0; i < 2000; ++i)
            deep += QByteArray::fromHex("0100") + QByteArray(5, '\0');
        QTest::newRow("nested past the limit") << deep;
    }

    void hostileStreams()
    {
        QFETCH(QByteArray, bytes);
        PutRaw(bytes);
        // The format is present in these rows too, as HasMenuData() does not judge the bytes; a
        // caller must still expect GetMenuData() to throw.
        QVERIFY(ui::HasMenuData());
        MenuBarItemList list = Sentinel();
        QVERIFY_THROWS_EXCEPTION(sdk::ArchiveException, ui::GetMenuData(list));
        QVERIFY(list == Sentinel());
    }
};

// The clipboard belongs to the application object, so the tests need a main function that creates
// one.
QTEST_MAIN(MenuClipboardTest)
#include "menuclipboard_test.moc"
