#pragma once

#include <QString>

// How the menu item dialog reads a stored link and composes a new one. Plain text rules, no widgets.
namespace corvane::ui {

// The kinds of link the dialog offers, in the order of its "Link To:" list.
enum LinkKind : int
{
    kLinkNone = -1, // a smart link: no entry of the list stands for it
    kLinkExternal = 0,
    kLinkPage = 1,
    kLinkEmail = 2,
    kLinkFile = 3,
};

// The window choices of the "Target:" list.
enum TargetKind : int
{
    kTargetUnset = -1,
    kTargetSame = 0,
    kTargetNew = 1,
    kTargetOther = 2,
};

// Whether url names a scheme, and the scheme in lower case: the part before the first ":".
bool HasScheme(const QString& url);
QString LinkScheme(const QString& url);

// The page a link into the project names: the text after the last "/", cut before its last ".".
QString PageNameOfLink(const QString& url);

// The bookmark a link carries: the text after the first "#", empty without one.
QString BookmarkOfLink(const QString& url);

// url without its bookmark (cut before the first "#"); unchanged without one.
QString WithoutBookmark(const QString& url);

// url with its bookmark replaced by bookmark, or bookmark appended with "#" when it has none.
QString WithBookmark(const QString& url, const QString& bookmark);

// The path of a "file" link: what follows "file://", empty when the link lacks it.
QString FileNameOfLink(const QString& url);

// "file://" followed by the path, as stored in the item.
QString FileLink(const QString& fileName);

// Whether text is an email link: its scheme is "mailto" in any case.
bool IsEmailLink(const QString& text);

// The link an email address typed into "To:" stores: the text without blanks around it, with
// "mailto:" put in front unless it starts with that scheme already.
QString EmailLink(const QString& typed);

// The smart link type of a whole "smartlink://" link (compared exactly), 0 when none matches.
int SmartLinkType(const QString& url);

// The texts of the smart link types, in type order.
QStringList SmartLinkTexts();

// The target choice a stored window name stands for: the same window for an empty name or "_self",
// a new one for "_blank" (in any case), otherwise another named window or frame.
int TargetKindOf(const QString& targetValue);

// The window name a target choice stores; kTargetOther and anything else store none.
QString TargetValueOf(int targetKind);

} // namespace corvane::ui
