#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

// Shared by the widget tests: a per-user profile in a temporary folder, and screenshots.
namespace corvane::ui::testing {

// Points the host profile (organisation and application as the host sets them) at an INI file in
// a fresh temporary folder for as long as the object lives.
class TemporaryProfile
{
public:
    TemporaryProfile()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Corvane Test Host"));
        QCoreApplication::setApplicationName(QStringLiteral("Profile"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_.path());
    }

    // The INI file the profile lives in.
    QString FilePath() const { return QSettings().fileName(); }

private:
    QTemporaryDir folder_;
};

// Saves widget's current look as <build>/screenshots/name.png for a person to look at.
inline QString SaveScreenshot(QWidget& widget, const QString& name)
{
    const QString folder = QStringLiteral(CORVANE_BINARY_DIR "/screenshots");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    widget.grab().save(path);
    return path;
}

} // namespace corvane::ui::testing
