#include "host/menu/propertiescommand.h"

#include "host/common/files.h"
#include "host/common/hosterror.h"
#include "host/menu/session.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdlib>
#include <memory>

namespace corvane::host {

namespace {

// Qt keeps a reference to the argument count for the application's lifetime.
int applicationArgc = 1;
char applicationName[] = "corvane-host";
char* applicationArgv[] = {applicationName, nullptr};

bool HasEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

} // namespace

void RunProperties(Session& session, const std::vector<std::string>&)
{
    const auto& project = session.GetOptions().project;
    if (!project) {
        throw HostError("properties writes the project back, so it needs --project FILE");
    }
    // Said before the sheet opens, so that no edit made in it is lost to a file that cannot take it.
    if (const std::string problem = WriteProblem(*project); !problem.empty()) {
        throw HostError(problem);
    }
    // Qt ends the process when it finds no display; say so instead.
    if (!QApplication::instance() && !HasEnvironment("QT_QPA_PLATFORM") && !HasEnvironment("DISPLAY") &&
        !HasEnvironment("WAYLAND_DISPLAY")) {
        throw HostError("properties needs a display (or QT_QPA_PLATFORM=offscreen)");
    }
    std::unique_ptr<QApplication> application;
    if (!QApplication::instance()) {
        application = std::make_unique<QApplication>(applicationArgc, applicationArgv);
    }
    // The module keeps its per-user values in the host's profile, named by these two.
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("corvane-host"));

    QWidget window;
    window.setWindowTitle(QStringLiteral("corvane-host - ") +
                          QString::fromStdString(project->filename().string()));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(
        QStringLiteral("Editing the menu of %1").arg(QString::fromStdString(project->string())), &window));
    window.resize(360, 120);
    window.show();

    const std::vector<std::uint8_t> before = session.SaveBytes();
    session.Object().Properties(static_cast<QWidget*>(&window));
    const std::vector<std::uint8_t> after = session.SaveBytes();
    // The host is not told how the sheet ended; a changed state is what OK leaves behind.
    if (after != before) {
        session.RefreshState();
        WriteFileAtomically(*project, after);
    }
}

} // namespace corvane::host
