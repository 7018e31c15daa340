/*
 * Builds a new settings object on each call from the names QCoreApplication holds at that moment,
 * in Qt's current default format.
 */
#include "ui/profile.h"

#include <QCoreApplication>

namespace corvane::ui {

std::unique_ptr<QSettings> OpenProfile()
{
    return std::make_unique<QSettings>(QSettings::defaultFormat(), QSettings::UserScope,
                                       QCoreApplication::organizationName(),
                                       QCoreApplication::applicationName());
}

} // namespace corvane::ui
