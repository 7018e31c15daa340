#include "bench/benchsupport.h"
#include "extension/vantrelextension.h"
#include "tests/support/fontlibrary.h"
#include "ui/iconcombobox.h"
#include "ui/menuitemdialog.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>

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
    const QString library = QString::fromStdU16String(test::FolderText(test::RealFontLibrary()));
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

// A library font whose names come from its map file: the Material Icons font beside the generated
// map of 2,000 icons, in a library folder of its own that goes when the program ends. The map is read
// as an installed one is, whose file has not changed for longer than the readers' two seconds.
class IconListLibrary : public test::FontLibrary
{
public:
    IconListLibrary()
    {
        Copy("Bench Icons/BenchIcons.ttf", test::MaterialIconsTtf());
        Copy("Bench Icons/BenchIcons.ijmap", corvane::bench::InputFile("iconlist2000.ijmap"));
        WaitUntilSettled();
    }
};

// That library, made on first use and kept until the program ends.
QString IconListFolder()
{
    static const IconListLibrary iconList;
    return QString::fromStdU16String(iconList.Text());
}

// The names of that font's 2,000 icons after "(none)", as the dialog lists them; empty, with the
// benchmark skipped, when the generated map is missing.
QStringList IconListNames(benchmark::State& state, const QString& library, const sdk::String& font)
{
    sdk::StringList map;
    extension::CVantrelExtension lookup;
    lookup.fontLibraryFolder = library.toStdU16String();
    lookup.GetIconFontMap(font, map);
    if (map.size() != 2000 || lookup.GetIconFontGlyph(font, u"Catalogue 4") != u"\xE004") {
        state.SkipWithError("the generated map of 2,000 icons is missing");
        return {};
    }
    QStringList names{QStringLiteral("(none)")};
    for (const sdk::String& entry : map)
        names.append(QString::fromStdU16String(entry.substr(0, entry.find(u'|'))));
    return names;
}

// The icon list of the menu item dialog for that font, drawn for the first time: a new control, whose
// font is registered anew, so that no glyph of it is rendered yet, and every one of its 2,001 rows drawn
// once, as scrolling through the whole list draws them. Making and filling the control is left out of the
// time.
void BM_IconListLibraryFont2000(benchmark::State& state)
{
    Application();
    const QString library = IconListFolder();
    const sdk::String font = u"Bench Icons";
    const QStringList names = IconListNames(state, library, font);
    if (names.isEmpty())
        return;
    for (auto _ : state) {
        state.PauseTiming();
        auto combo = std::make_unique<CIconComboBox>();
        combo->SetIconFont(QString::fromStdU16String(font), library);
        combo->addItems(names);
        const int height = combo->RowHeight();
        QImage row(240, height, QImage::Format_ARGB32_Premultiplied);
        state.ResumeTiming();
        corvane::bench::ReleaseFreedPages(state);
        for (int i = 0; i < combo->count(); ++i) {
            QPainter painter(&row);
            combo->PaintRow(painter, QRect(0, 0, row.width(), height), i, false);
        }
        state.PauseTiming();
        combo.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_IconListLibraryFont2000)->Unit(benchmark::kMillisecond);

// The same list opened for the first time and painted as the screen shows it: the pop-up laid out and
// shown, and its visible rows drawn, with no glyph of the font rendered before. Making and filling the
// control is left out of the time.
void BM_IconListLibraryFont2000FirstPaint(benchmark::State& state)
{
    Application();
    const QString library = IconListFolder();
    const sdk::String font = u"Bench Icons";
    const QStringList names = IconListNames(state, library, font);
    if (names.isEmpty())
        return;
    QWidget window;
    window.resize(300, 80);
    window.show();
    for (auto _ : state) {
        state.PauseTiming();
        auto* combo = new CIconComboBox(&window);
        combo->setGeometry(10, 10, 240, 30);
        combo->SetIconFont(QString::fromStdU16String(font), library);
        combo->addItems(names);
        combo->setCurrentIndex(1);
        combo->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        corvane::bench::ReleaseFreedPages(state);
        combo->showPopup();
        combo->view()->viewport()->repaint();
        state.PauseTiming();
        if (!combo->view()->isVisible()) {
            state.SkipWithError("the icon list did not open");
            break;
        }
        combo->hidePopup();
        delete combo;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_IconListLibraryFont2000FirstPaint)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace corvane::ui
