#include "bench/benchsupport.h"
#include "ui/iconcombobox.h"
#include "ui/menuitemdialog.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <filesystem>

namespace corvane::ui {
namespace {

// The host's application on the offscreen platform, made on first use and kept until exit, with the
// per-user profile (the URL history the dialog loads) in a folder of its own.
bool Application()
{
    static QApplication* application = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "corvane_bench";
        static char* argv[] = {name, nullptr};
        auto* made = new QApplication(argc, argv);
        static QTemporaryDir profile;
        QCoreApplication::setOrganizationName(QStringLiteral("Corvane Bench Host"));
        QCoreApplication::setApplicationName(QStringLiteral("Profile"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, profile.path());
        return made;
    }();
    return application != nullptr;
}

// Opening the dialog as Edit does for an item with a Material Icons icon: the form, the URL history,
// the link taken apart, the icon font registered and its 932 names listed, the dialog shown.
void BM_MenuItemDialogMaterialIcons(benchmark::State& state)
{
    Application();
    const QString library =
        QString::fromStdString(std::filesystem::path(CORVANE_FONT_LIBRARY).string() + "/");
    for (auto _ : state) {
        corvane::bench::ReleaseFreedPages(state);
        CMenuItemDialog dialog;
        dialog.addMode = false;
        dialog.iconFontName = QStringLiteral("Material Icons");
        dialog.fontLibraryFolder = library;
        dialog.text = QStringLiteral("Home");
        dialog.icon = QStringLiteral("home");
        dialog.url = QStringLiteral("https://example.org/");
        dialog.show();
        QCoreApplication::processEvents();
        const auto* icons = dialog.findChild<QComboBox*>(QStringLiteral("iconCombo"));
        if (icons == nullptr || icons->count() != 933 || icons->currentText() != QLatin1String("home")) {
            state.SkipWithError("the icon list does not hold the Material Icons names");
            break;
        }
        dialog.reject();
    }
}
BENCHMARK(BM_MenuItemDialogMaterialIcons)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace corvane::ui
