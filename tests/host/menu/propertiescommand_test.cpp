/*
 * Runs the properties command inside the test process and plays the user on its modal sheet. The
 * fixture makes a QApplication and a project file holding a new menu, and keeps that file's bytes
 * for comparison. A test opens a Session, registers its clicks with WhenSheetOpens and only then
 * calls RunProperties, which returns once the sheet is closed. The result is read from the file or
 * from a running serve process, not from the session.
 */
#include "host/common/files.h"
#include "host/common/hosterror.h"
#include "host/common/options.h"
#include "host/menu/projectstate.h"
#include "host/menu/propertiescommand.h"
#include "host/menu/session.h"
#include "hostprocess.h"
#include "serveprocess.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <csignal>
#include <functional>
#include <memory>

namespace corvane::host::testing {
namespace {

namespace fs = std::filesystem;

// Acts on the sheet as soon as it is up; the sheet is the module's own class, so it is found by
// its caption.
void WhenSheetOpens(const std::function<void(QDialog&)>& act)
{
    // Owned by the application, so that a poll never answered goes with it.
    auto* poll = new QTimer(QCoreApplication::instance());
    // RunProperties does not return while the sheet is up, so the test cannot act after calling
    // it. The timer fires in the event loop that the sheet runs, which is why it must be started
    // beforehand.
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        auto* sheet = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!sheet || sheet->windowTitle() != QStringLiteral("Corvane Menu"))
            return;
        // Stopped before act, so that an event loop run by a click cannot enter this code a second
        // time. The deletion is deferred because the timer is still emitting the signal that runs
        // this.
        poll->stop();
        poll->deleteLater();
        act(*sheet);
        // A failed ASSERT in act returns from act alone. Without this the sheet would then stay
        // open and RunProperties would not return.
        if (sheet->isVisible())
            sheet->reject();
    });
    poll->start(10);
}

QAbstractButton* SheetButton(QDialog& sheet, QDialogButtonBox::StandardButton which)
{
    return sheet.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which);
}

class PropertiesCommand : public ::testing::Test
{
protected:
    // The host's application, made as a host makes it at start and gone before the process ends.
    void SetUp() override
    {
        // QApplication keeps a reference to argc and the pointer argv, so both must outlive it.
        static int argc = 1;
        static char name[] = "corvane_host_tests";
        static char* argv[] = {name, nullptr};
        // Must come before the application is made, since the platform is chosen then. A value
        // already set is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application_ = std::make_unique<QApplication>(argc, argv);
        options_.module = fs::path(CORVANE_MODULE_FILE);
        options_.project = folder_ / "menu.bin";
        options_.command = "properties";
        // A new menu's project file, as "save" writes it.
        Options fresh = options_;
        // options_ already names menu.bin, which does not exist yet, so the copy drops it and the
        // session starts with a new menu.
        fresh.project.reset();
        WriteFileAtomically(*options_.project, Session(fresh).SaveBytes());
        original_ = ReadFileBytes(*options_.project);
    }

    void TearDown() override { application_.reset(); }

    std::unique_ptr<QApplication> application_;
    TempFolder folder_;
    Options options_;
    std::vector<std::uint8_t> original_;
};

// Deletes the item "Email" and ends the sheet with OK.
void DeleteEmailWithOk(QDialog& sheet)
{
    auto* tree = sheet.findChild<QTreeWidget*>(QStringLiteral("itemTree"));
    ASSERT_NE(tree, nullptr);
    // The delete button works on the current item. The items lie below a top-level entry, so the
    // search has to be recursive.
    tree->setCurrentItem(
        tree->findItems(QStringLiteral("Email"), Qt::MatchExactly | Qt::MatchRecursive).value(0));
    sheet.findChild<QAbstractButton*>(QStringLiteral("deleteButton"))->click();
    SheetButton(sheet, QDialogButtonBox::Ok)->click();
}

TEST_F(PropertiesCommand, OkWritesTheEditedMenuBack)
{
    Session session(options_);
    WhenSheetOpens(DeleteEmailWithOk);
    RunProperties(session, {});
    const ProjectState state = ReadProjectState(ReadFileBytes(*options_.project));
    ASSERT_EQ(state.items.size(), 4u);
    EXPECT_EQ(state.items[0].text, u"Facebook");
}

TEST_F(PropertiesCommand, CancelLeavesTheFileAlone)
{
    Session session(options_);
    WhenSheetOpens([](QDialog& sheet) {
        auto* tree = sheet.findChild<QTreeWidget*>(QStringLiteral("itemTree"));
        tree->setCurrentItem(tree->topLevelItem(0)->child(0));
        sheet.findChild<QAbstractButton*>(QStringLiteral("deleteButton"))->click();
        SheetButton(sheet, QDialogButtonBox::Cancel)->click();
    });
    RunProperties(session, {});
    EXPECT_EQ(ReadFileBytes(*options_.project), original_);
}

TEST_F(PropertiesCommand, OkReachesARunningServeWithinASecond)
{
    fs::create_directories(folder_ / "tmp");
    ServeProcess serve({"--project", options_.project->string()}, folder_ / "tmp");
    const auto hasEmail = [](const HttpReply& reply) {
        return reply.body.find("title=\"Email\"") != std::string::npos;
    };
    // Without this check, a page that never held the item would satisfy the wait below at once.
    ASSERT_TRUE(hasEmail(serve.Get()));
    Session session(options_);
    WhenSheetOpens(DeleteEmailWithOk);
    RunProperties(session, {});
    // The status is part of the condition because an error page would lack the item too.
    const HttpReply after =
        serve.WaitFor([&](const HttpReply& reply) { return reply.status == 200 && !hasEmail(reply); });
    EXPECT_EQ(after.status, 200);
    EXPECT_FALSE(hasEmail(after));
    EXPECT_NE(after.body.find("title=\"Facebook\""), std::string::npos);
    EXPECT_EQ(serve.Stop(SIGTERM), 0) << serve.Err();
}

// A project that cannot be written back is refused before the sheet opens, so no edit is made in vain.
TEST_F(PropertiesCommand, AReadOnlyProjectIsRefusedBeforeTheSheetOpens)
{
    fs::permissions(*options_.project,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Session session(options_);
    bool opened = false;
    WhenSheetOpens([&](QDialog& sheet) {
        opened = true;
        DeleteEmailWithOk(sheet);
    });
    try {
        RunProperties(session, {});
        ADD_FAILURE() << "no refusal";
    } catch (const HostError& error) {
        EXPECT_EQ(error.what(),
                  options_.project->string() + ": the file is read-only, so it is left as it was");
    }
    EXPECT_FALSE(opened);
    EXPECT_EQ(ReadFileBytes(*options_.project), original_);
}

TEST_F(PropertiesCommand, NeedsAProjectToWriteBack)
{
    options_.project.reset();
    Session session(options_);
    // No poll is set up here, so the refusal must come before a sheet opens: nothing would close
    // one.
    EXPECT_THROW(RunProperties(session, {}), HostError);
}

} // namespace
} // namespace corvane::host::testing
