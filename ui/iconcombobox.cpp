#include "ui/iconcombobox.h"

#include "iconfont/iconfontnames.h"
#include "iconfont/iconmap.h"
#include "iconfont/icontables.h"
#include "ui/dpi.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QRawFont>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace corvane::ui {
namespace {

// Rows of the list, drawn by the control itself.
class IconRowDelegate final : public QStyledItemDelegate
{
public:
    // The combo box is passed as parent too, so Qt deletes the delegate with it and combo_ does
    // not outlive its target.
    explicit IconRowDelegate(CIconComboBox* combo) : QStyledItemDelegate(combo), combo_(combo) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The added 24 units are the column in front of the name, the same offset at which
        // PaintRow starts the label.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width() + ScaleForDpi(24, combo_->Dpi()),
                     combo_->RowHeight());
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // PaintRow changes the pen, font and background mode of a painter the view goes on using,
        // hence the save and restore.
        painter->save();
        combo_->PaintRow(*painter, option.rect, index.row(), option.state & QStyle::State_Selected);
        painter->restore();
    }

private:
    CIconComboBox* combo_;
};

// The words of text in case-folded form: its runs of letters and digits.
QStringList WordsOf(const QString& text)
{
    QStringList words;
    QString word;
    for (const QChar c : text) {
        if (c.isLetterOrNumber()) {
            word += c.toCaseFolded();
        } else if (!word.isEmpty()) {
            words.append(word);
            word.clear();
        }
    }
    if (!word.isEmpty())
        words.append(word);
    return words;
}

// A key typed as text that a search takes: printable, without Ctrl, Alt or Meta.
bool IsSearchKey(const QKeyEvent& key)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

// glyph drawn at the left of box, vertically centred. raw is the icon font at the painter's resolution:
// an icon is a character that the font maps to a glyph of its own, so the glyph is looked up in the
// font's character map and drawn as it is, without laying the text out or shaping it, and the raster
// engine draws it from its cache of rendered glyphs, kept per font, size and pixel ratio. A character the
// font lacks is drawn as text, in the substitute font that text drawing finds.
void DrawGlyph(QPainter& painter, const QFont& font, const QRawFont& raw, const QRect& box,
               const QString& glyph)
{
    const QList<quint32> indexes = raw.isValid() ? raw.glyphIndexesForString(glyph) : QList<quint32>();
    if (indexes.isEmpty() || indexes.contains(0u)) {
        painter.setFont(font);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, glyph);
        return;
    }
    QPointF pen(box.left(), box.top() + (box.height() - raw.ascent() - raw.descent()) / 2 + raw.ascent());
    QList<QPointF> positions{pen};
    // One glyph is the rule; the advances of more cost a glyph load each.
    if (indexes.size() > 1) {
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(indexes);
        for (qsizetype i = 1; i < indexes.size(); ++i) {
            pen += advances[i - 1];
            positions.append(pen);
        }
    }
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.drawGlyphRun(QPointF(), run);
    painter.restore();
}

} // namespace

IconMatch MatchIconName(const QString& name, const QString& query)
{
    const QStringList asked = WordsOf(query);
    if (asked.isEmpty())
        return IconMatch::None;
    const QStringList words = WordsOf(name);
    const QString joined = words.join(QLatin1Char(' '));
    if (joined.startsWith(asked.join(QLatin1Char(' '))))
        return IconMatch::Start;
    const auto beginsAWord = [&words](const QString& part) {
        return std::any_of(words.begin(), words.end(),
                           [&part](const QString& word) { return word.startsWith(part); });
    };
    if (std::all_of(asked.begin(), asked.end(), beginsAWord))
        return IconMatch::Words;
    if (std::all_of(asked.begin(), asked.end(),
                    [&joined](const QString& part) { return joined.contains(part); }))
        return IconMatch::Inside;
    return IconMatch::None;
}

sdk::String IconGlyph(const iconfont::IconFontLibrary& library, const sdk::String& iconFont,
                      const sdk::String& iconName)
{
    switch (iconfont::KindOfIconFont(iconFont)) {
    case iconfont::IconFontKind::FontAwesome:
        return iconfont::FontAwesomeGlyph(iconName);
    case iconfont::IconFontKind::MaterialIcons:
        return iconfont::MaterialIconGlyph(iconName);
    case iconfont::IconFontKind::Library:
        break;
    }
    return iconfont::GetIconFontGlyph(library, iconFont, iconName);
}

CIconComboBox::CIconComboBox(QWidget* parent) : QComboBox(parent), dpi_(ScreenDpiX())
{
    setEditable(false);
    setItemDelegate(new IconRowDelegate(this));
    // Every row has the same height: the list lays itself out without asking each row.
    if (auto* rows = qobject_cast<QListView*>(view()))
        rows->setUniformItemSizes(true);
    view()->installEventFilter(this);
}

CIconComboBox::~CIconComboBox()
{
    ReleaseFont();
}

void CIconComboBox::ReleaseFont()
{
    // Qt's font ids start at 0, so -1 marks that nothing is registered. Resetting to it lets
    // SetIconFont and the destructor both call this without removing a font twice.
    if (registeredFont_ >= 0)
        QFontDatabase::removeApplicationFont(registeredFont_);
    registeredFont_ = -1;
}

void CIconComboBox::SetIconFont(const QString& iconFontName, const QString& libraryFolder,
                                const QString& fontAwesomeFolder)
{
    iconFontName_ = iconFontName;
    libraryFolderText_ = libraryFolder.toStdU16String();
    fontAwesomeFolderText_ = fontAwesomeFolder.toStdU16String();

    ReleaseFont();
    const sdk::String name = iconFontName.toStdU16String();
    const QString file = QString::fromStdU16String(iconfont::IsFontAwesome(name)
                                                       ? iconfont::GetFontAwesomeFileName(Library())
                                                       : iconfont::GetIconFontFileName(Library(), name));
    if (!file.isEmpty() && QFileInfo(file).isFile())
        registeredFont_ = QFontDatabase::addApplicationFont(file);

    // 12 points at the screen's vertical resolution, plain.
    QFont font(QString::fromStdU16String(iconfont::GetFamilyName(Library(), name)));
    font.setPointSize(12);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    glyphFont_ = font;
    glyphs_.clear();
    rawFont_ = QRawFont();
    rawFontDpi_ = 0;
    update();
}

int CIconComboBox::RowHeight() const
{
    return ScaleForDpi(24, dpi_);
}

void CIconComboBox::PaintRow(QPainter& painter, const QRect& rect, int row, bool selected)
{
    const QPalette& colors = palette();
    painter.fillRect(rect, colors.color(selected ? QPalette::Highlight : QPalette::Base));
    if (row < 0 || row >= count()) {
        if (!hasFocus())
            return;
        QStyleOption focus;
        focus.initFrom(this);
        focus.rect = rect;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        return;
    }
    const QColor ink = colors.color(selected ? QPalette::HighlightedText : QPalette::Text);
    const QString name = itemText(row);
    if (row > 0) {
        const QString& glyph = GlyphOf(name);
        const QRect box(rect.left() + ScaleForDpi(2, dpi_), rect.top(), ScaleForDpi(18, dpi_), rect.height());
        if (!glyph.isEmpty() && painter.device()) {
            const QPaintDevice& device = *painter.device();
            if (rawFontDpi_ != device.logicalDpiY()) {
                rawFontDpi_ = device.logicalDpiY();
                rawFont_ = QRawFont::fromFont(QFont(glyphFont_, &device));
            }
            painter.setPen(ink);
            DrawGlyph(painter, glyphFont_, rawFont_, box, glyph);
        }
    }
    painter.setPen(ink);
    painter.setBackgroundMode(Qt::TransparentMode);
    const QRect label(QPoint(rect.left() + ScaleForDpi(24, dpi_), rect.top()), rect.bottomRight());
    painter.setFont(font());
    // The name on one line from its baseline, clipped to its place: drawing it into a rectangle would lay
    // it out as a paragraph first, which costs as much again.
    const QFontMetrics metrics = painter.fontMetrics();
    const int baseline = label.top() + (label.height() - metrics.height() + 1) / 2 + metrics.ascent();
    const bool clip = painter.hasClipping();
    const QRegion shown = painter.clipRegion();
    painter.setClipRect(label, clip ? Qt::IntersectClip : Qt::ReplaceClip);
    painter.drawText(QPoint(label.left(), baseline), name);
    if (clip)
        painter.setClipRegion(shown);
    else
        painter.setClipping(false);
}

const QString& CIconComboBox::GlyphOf(const QString& name)
{
    auto found = glyphs_.constFind(name);
    if (found == glyphs_.constEnd())
        found = glyphs_.insert(name, QString::fromStdU16String(IconGlyph(
                                         Library(), iconFontName_.toStdU16String(), name.toStdU16String())));
    return *found;
}

int CIconComboBox::FindIcon(const QString& query) const
{
    int best = -1;
    IconMatch bestMatch = IconMatch::None;
    for (int row = 1; row < count() && bestMatch != IconMatch::Start; ++row) {
        const IconMatch match = MatchIconName(itemText(row), query);
        if (match > bestMatch) {
            best = row;
            bestMatch = match;
        }
    }
    return best;
}

bool CIconComboBox::SetFilter(const QString& filter)
{
    auto* rows = qobject_cast<QListView*>(view());
    if (!rows)
        return false;
    if (filter.isEmpty()) {
        for (int row = 0; row < count(); ++row)
            rows->setRowHidden(row, false);
    } else {
        const int best = FindIcon(filter);
        if (best < 0)
            return false;
        for (int row = 0; row < count(); ++row)
            rows->setRowHidden(row, row == 0 || MatchIconName(itemText(row), filter) == IconMatch::None);
        rows->setCurrentIndex(model()->index(best, modelColumn(), rootModelIndex()));
    }
    filter_ = filter;
    rows->scrollTo(rows->currentIndex());
    return true;
}

void CIconComboBox::hidePopup()
{
    QComboBox::hidePopup();
    if (!filter_.isEmpty())
        SetFilter(QString());
}

bool CIconComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != view() || event->type() != QEvent::KeyPress)
        return QComboBox::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Backspace && !filter_.isEmpty() && !(key->modifiers() & ~Qt::KeypadModifier)) {
        SetFilter(filter_.chopped(1));
        return true;
    }
    // A blank separates words once something is typed; before, it stays the list's own key.
    if (!IsSearchKey(*key) || (filter_.isEmpty() && key->text().at(0).isSpace()))
        return QComboBox::eventFilter(watched, event);
    if (!SetFilter(filter_ + key->text()))
        QApplication::beep();
    return true;
}

void CIconComboBox::keyPressEvent(QKeyEvent* event)
{
    const bool searching = !search_.isEmpty() && searchTyped_.isValid() &&
                           searchTyped_.elapsed() < QApplication::keyboardInputInterval();
    // Space opens the list unless it separates the words of a search.
    if (!IsSearchKey(*event) || (!searching && event->text().at(0).isSpace())) {
        QComboBox::keyPressEvent(event);
        return;
    }
    QString query = searching ? search_ + event->text() : event->text();
    int row = FindIcon(query);
    if (row < 0 && searching && !event->text().at(0).isSpace()) {
        // As a keyboard jump does: letters that find nothing together start a new search.
        query = event->text();
        row = FindIcon(query);
    }
    search_ = query;
    searchTyped_.start();
    if (row >= 0 && row != currentIndex()) {
        setCurrentIndex(row);
        emit activated(row);
        emit textActivated(itemText(row));
    }
}

void CIconComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are taken out of the option so that the style has none to draw; PaintRow fills
    // the field afterwards.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // While the list is open the highlight belongs to a row there, so the closed field is drawn
    // unselected.
    PaintRow(painter, field, currentIndex(), hasFocus() && !view()->isVisible());
}

} // namespace corvane::ui
