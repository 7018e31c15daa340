/*
 * Checks the address history on two levels: the list rules of UrlHistory, and the combo box that
 * loads and stores the list through QSettings. Each entry is stored as its text, a "|" and its
 * data, under keys numbered from 0. Tests that touch the settings create a TemporaryProfile first,
 * because each QSettings made afterwards takes its names and folder from it. StoredValues and
 * Store access the keys directly, so the stored form is checked without relying on the combo box.
 */
#include "ui/urlhistory.h"
#include "ui/urlhistorycombobox.h"
#include "uitestsupport.h"

#include <QFile>
#include <QTest>

using namespace corvane::ui;

namespace {

// Serves both as the group and as the start of each key, so the first value is
// URL_History/URL_History0.
const QString kSection = QStringLiteral("URL_History");

// The stored values of the section in index order, read the way another run of the host reads them.
QStringList StoredValues()
{
    QSettings settings;
    settings.beginGroup(kSection);
    QStringList values;
    // Ends at the first missing number. A key that exists with an empty value does not end it.
    for (int i = 0; settings.contains(kSection + QString::number(i)); ++i)
        values.append(settings.value(kSection + QString::number(i)).toString());
    return values;
}

// Writes the values exactly as given, without adding "|", so a test can set up forms the combo box
// would not save. Keys beyond the given values are left as they are.
void Store(const QStringList& values)
{
    QSettings settings;
    settings.beginGroup(kSection);
    for (int i = 0; i < values.size(); ++i)
        settings.setValue(kSection + QString::number(i), values[i]);
}

QStringList Texts(const QComboBox& combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts.append(combo.itemText(i));
    return texts;
}

} // namespace

class UrlHistoryTest : public QObject
{
    Q_OBJECT

private slots:
    void parseValue_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("data");
        QTest::newRow("as saved") << "http://a.org|"
                                  << "http://a.org"
                                  << "";
        QTest::newRow("with data") << "http://a.org|x"
                                   << "http://a.org"
                                   << "x";
        QTest::newRow("no separator") << "http://a.org"
                                      << "http://a.org"
                                      << "";
        // The text ends at the first "|" and the data at the second; whatever follows is lost.
        QTest::newRow("third field dropped") << "a|b|c"
                                             << "a"
                                             << "b";
    }

    void parseValue()
    {
        QFETCH(QString, value);
        QFETCH(QString, text);
        QFETCH(QString, data);
        QCOMPARE(UrlHistory::ParseValue(value), (UrlHistoryEntry{text, data}));
    }

    void addRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("after");
        // The history starts with http://www.example.com/.
        QTest::newRow("new address appended")
            << "http://b.org" << QStringList{"http://www.example.com/", "http://b.org"};
        QTest::newRow("blanks trimmed")
            << "  http://b.org \t" << QStringList{"http://www.example.com/", "http://b.org"};
        QTest::newRow("empty ignored") << "   " << QStringList{"http://www.example.com/"};
        QTest::newRow("project page ignored") << "./products.html" << QStringList{"http://www.example.com/"};
        QTest::newRow("project page deeper ignored")
            << "../a/./b.html" << QStringList{"http://www.example.com/"};
        QTest::newRow("bare http ignored") << "http://" << QStringList{"http://www.example.com/"};
        QTest::newRow("bare http with blanks ignored")
            << " http:// " << QStringList{"http://www.example.com/"};
        QTest::newRow("bare https kept") << "https://" << QStringList{"http://www.example.com/", "https://"};
        // Case is ignored over the whole address, and the spelling already in the list stays.
        QTest::newRow("case-only duplicate ignored")
            << "HTTP://WWW.Example.com/" << QStringList{"http://www.example.com/"};
    }

    void addRules()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, after);
        UrlHistory history;
        // Gives the duplicate row something to collide with, and shows that ignored texts leave
        // existing entries alone.
        history.Add(QStringLiteral("http://www.example.com/"));
        history.Add(text);
        QStringList texts;
        for (const UrlHistoryEntry& entry : history.Entries())
            texts.append(entry.text);
        QCOMPARE(texts, after);
    }

    void seventeenthAddressDropsTheOldest()
    {
        // Declared before the combo box so that it is destroyed after it and the temporary folder
        // outlasts its user.
        testing::TemporaryProfile profile;
        CUrlHistoryComboBox combo;
        combo.LoadHistory(kSection);
        QStringList expected;
        for (int i = 1; i <= 17; ++i) {
            combo.setEditText(QStringLiteral("http://site%1.example/").arg(i));
            combo.AddToHistory();
            // The list holds 16 addresses, so the 17th pushes out site1 and leaves site2 to
            // site17.
            if (i > 1)
                expected.append(QStringLiteral("http://site%1.example/|").arg(i));
        }
        // The stored values are renumbered too: index 0 now holds site2, and no old value remains
        // at the end.
        QCOMPARE(StoredValues(), expected);
        QCOMPARE(Texts(combo).first(), QStringLiteral("http://site2.example/"));
        QCOMPARE(combo.count(), 16);

        // A later dialog sees the same list.
        CUrlHistoryComboBox reopened;
        reopened.LoadHistory(kSection);
        QCOMPARE(Texts(reopened), Texts(combo));
    }

    void confirmedAddressesAreStoredWithSeparator_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("blanks trimmed") << QStringList{"  http://a.org  "} << QStringList{"http://a.org|"};
        // A project page, a bare scheme such as "mailto:" and empty text are all refused, so no
        // key is written.
        QTest::newRow("ignored ones store nothing")
            << QStringList{"./index.html", "http://", "mailto:", ""} << QStringList{};
        QTest::newRow("case-only duplicate leaves the history")
            << QStringList{"http://a.org", "HTTP://A.ORG"} << QStringList{"http://a.org|"};
    }

    void confirmedAddressesAreStoredWithSeparator()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, stored);
        testing::TemporaryProfile profile;
        CUrlHistoryComboBox combo;
        combo.LoadHistory(kSection);
        for (const QString& text : typed) {
            combo.setEditText(text);
            combo.AddToHistory();
        }
        QCOMPARE(StoredValues(), stored);
        // The file is required only when something was stored. It also shows that the values went
        // to the temporary profile.
        QVERIFY(stored.isEmpty() || QFile::exists(profile.FilePath()));
    }

    void loadStopsAtTheFirstGapAndKeepsData()
    {
        testing::TemporaryProfile profile;
        // Index 2 exists but is empty, which ends loading just as a missing key would. Index 3 is
        // therefore not loaded.
        Store({"http://a.org", "http://b.org|note", "", "http://after-gap.org|"});
        CUrlHistoryComboBox combo;
        combo.LoadHistory(kSection);
        QCOMPARE(Texts(combo), (QStringList{"http://a.org", "http://b.org"}));
        // The part after "|" is kept as the item's user data, so it can be written back on saving.
        QCOMPARE(combo.itemData(1).toString(), QStringLiteral("note"));

        // Saving writes the value without "|" back with it; values past the list stay untouched.
        combo.AddToHistory(QStringLiteral("http://c.org"));
        QSettings settings;
        settings.beginGroup(kSection);
        QCOMPARE(settings.value("URL_History0").toString(), QStringLiteral("http://a.org|"));
        QCOMPARE(settings.value("URL_History1").toString(), QStringLiteral("http://b.org|note"));
        // The new address is the third in the list and so takes index 2, replacing the empty
        // value. Index 3 lies past the list and keeps its old value.
        QCOMPARE(settings.value("URL_History2").toString(), QStringLiteral("http://c.org|"));
        QCOMPARE(settings.value("URL_History3").toString(), QStringLiteral("http://after-gap.org|"));
    }

    // A failing profile must not lose the address for the open dialog: it is still added to the
    // list, and the folder blocking the file is not replaced.
    void unopenableProfileKeepsHistoryForTheDialogOnly()
    {
        testing::TemporaryProfile profile;
        // A folder where the settings file should be: nothing can be read or written there.
        QVERIFY(QDir().mkpath(profile.FilePath()));

        CUrlHistoryComboBox combo;
        combo.LoadHistory(kSection);
        combo.AddToHistory(QStringLiteral("http://b.org"));
        QCOMPARE(Texts(combo), QStringList{"http://b.org"});
        QVERIFY(QFileInfo(profile.FilePath()).isDir());
    }
};

// The combo boxes are widgets and need the application object this main creates.
QTEST_MAIN(UrlHistoryTest)
#include "urlhistory_test.moc"
