/*
 * Edits the colour of each entry and the font of each entry group. Choosing an entry in the tree
 * loads its colour into rgb_ and hsb_ and its group's font into font_. Bars and font controls
 * change these working values, and ApplyColour or FontChanged then writes them straight to the
 * model and refreshes the group. A screen pick only previews colours until a left click applies
 * one. Code that shows loaded values in the bars and font controls blocks their signals, so that
 * displaying a value is not taken for an edit.
 */
#include "settings/ui/color_page.h"

#include "settings/ui/color_sample.h"
#include "settings/ui/look_page_support.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace settings {

namespace {

const QString kPickText = QStringLiteral("色を拾ってくる(&U)...");
const QString kPickingText = QStringLiteral("左クリックで取り込み。右クリックで中断");

// The editing mode is kept from one opening of the page to the next while
// the program runs.
ColorPage::Mode& RememberedMode() {
    static ColorPage::Mode mode = ColorPage::Mode::Rgb;
    return mode;
}

// Gives an invalid colour when the point lies on no screen or the grab yields no image; the mouse
// handlers test for that.
QColor ScreenPixel(QPoint global) {
    QScreen* screen = QGuiApplication::screenAt(global);
    if (!screen) return {};
    // The grab counts from the screen's own corner: global x 2000 on a screen that starts at 1920
    // is x 80 there.
    const QPoint at = global - screen->geometry().topLeft();
    const QImage image = screen->grabWindow(0, at.x(), at.y(), 1, 1).toImage();
    if (image.isNull()) return {};
    return image.pixelColor(0, 0);
}

// Keeps the low eight bits of each channel, so any stored number lands in 0-255: 256 becomes 0 and
// -1 becomes 255.
RgbValue FromSettings(const SettingsColor& c) { return {c.r & 0xFF, c.g & 0xFF, c.b & 0xFF}; }

QIcon Swatch(const SettingsColor& c, int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(QColor(c.r & 0xFF, c.g & 0xFF, c.b & 0xFF));
    // The one-pixel outline makes the square one pixel larger than the given width: at size 16 it
    // covers pixels 1 to 14 and leaves a clear pixel on each side.
    p.drawRect(1, 1, size - 3, size - 3);
    return QIcon(pm);
}

QIcon GroupIcon(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const int third = size / 3;
    const QColor colours[] = {QColor(220, 60, 60), QColor(60, 170, 60), QColor(60, 90, 220)};
    for (int i = 0; i < 3; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(colours[i]);
        // At size 16 the circles are 8.8 wide and start at x 1, 5 and 9, so they overlap; the
        // middle one sits 3 lower.
        p.drawEllipse(QRectF(i * third * 0.8 + 1, (i % 2) * third * 0.6 + 2, size * 0.55, size * 0.55));
    }
    return QIcon(pm);
}

// Scroll bars draw no focus of their own: the name of the bar that has the
// keyboard is shown in the highlight colour instead.
class FocusNameMarker : public QObject {
public:
    FocusNameMarker(QLabel* name, QObject* parent) : QObject(parent), name_(name) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        // The name may already be gone while the page is being destroyed.
        if (name_ && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
            name_->setForegroundRole(e->type() == QEvent::FocusIn ? QPalette::Highlight : QPalette::WindowText);
        // The event is only watched, not consumed, so the bar still handles its focus change.
        return QObject::eventFilter(watched, e);
    }

private:
    // A guarded pointer, which turns null when the label is deleted before the bar that owns this
    // filter.
    QPointer<QLabel> name_;
};

// The tree of entries asks for the width of its widest entry, not for the
// item views' wide default, so that the page fits the dialog's page area; its
// height is what the page gives it, and it scrolls.
class EntryTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    QSize sizeHint() const override { return {ContentWidth(), QTreeWidget::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {ContentWidth(), QTreeWidget::minimumSizeHint().height()}; }

private:
    // Worked out at each call, so it follows the entries BuildTree adds later. Room for the scroll
    // bar is always included, so that its appearance does not cover the widest entry.
    int ContentWidth() const {
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        return sizeHintForColumn(0) + 2 * frameWidth() + bar;
    }
};

}  // namespace

ColorPage::ColorPage(SettingsSession& session, QWidget* parent) : SettingsPage(session, parent) {
    // Both pick handlers read the screen through this member, so replacing it changes the source
    // of the picked colour.
    pixelAt_ = ScreenPixel;
    mode_ = RememberedMode();
    faceNames_ = FontFaces(false);

    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* treeLabel = new QLabel(QStringLiteral("選択(&S):"), this);
    tree_ = new EntryTree(this);
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    treeLabel->setBuddy(tree_);
    sample_ = new ColorSample(settings(), this);
    left->addWidget(treeLabel);
    left->addWidget(tree_, 1);
    left->addWidget(sample_);
    // With the colour art on, the art paints over the clock's colours: a
    // change of one says so and offers to turn the art off (on the art
    // page's working copy, which "OK" commits).
    artNote_ = new QLabel(QStringLiteral("カラー・アートが時計の色を塗り替えます。"), this);
    artNote_->setObjectName(QStringLiteral("artNote"));
    artOff_ = new QCheckBox(QStringLiteral("カラー・アートを使わない(&A)"), this);
    artOff_->setObjectName(QStringLiteral("artOff"));
    left->addWidget(artNote_);
    left->addWidget(artOff_);
    artNote_->hide();
    artOff_->hide();
    connect(artOff_, &QCheckBox::toggled, this, [this](bool off) {
        // Bit 0 switches the art on and the other bits are kept: ticking the box turns 3 into 2,
        // clearing it turns 2 back into 3.
        session_.copies.ColorArt = static_cast<std::int16_t>(off ? session_.copies.ColorArt & ~1 : session_.copies.ColorArt | 1);
    });
    top->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* colourBox = new QGroupBox(QStringLiteral("色"), this);
    auto* grid = new QGridLayout(colourBox);
    rgbMode_ = new QRadioButton(QStringLiteral("RGB"), colourBox);
    hsbMode_ = new QRadioButton(QStringLiteral("HSB"), colourBox);
    auto* modes = new QButtonGroup(this);
    modes->addButton(rgbMode_);
    modes->addButton(hsbMode_);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(rgbMode_);
    modeRow->addWidget(hsbMode_);
    modeRow->addStretch(1);
    grid->addLayout(modeRow, 0, 0, 1, 2);
    for (int i = 0; i < 3; ++i) {
        barNames_[i] = new QLabel(colourBox);
        bars_[i] = new QScrollBar(Qt::Horizontal, colourBox);
        bars_[i]->setSingleStep(1);
        bars_[i]->setTracking(true);
        // Scroll bars take no focus by default; the editor's bars are
        // reached with Tab and moved by the arrows, page keys, Home and End.
        bars_[i]->setFocusPolicy(Qt::StrongFocus);
        // A scroll bar's keys are inverted by default (Down scrolls a
        // vertical bar down); a value bar raises with Right, Up and Page Up.
        bars_[i]->setInvertedControls(false);
        // The bar owns its marker, so the two go together.
        bars_[i]->installEventFilter(new FocusNameMarker(barNames_[i], bars_[i]));
        bars_[i]->setMinimumWidth(180);
        grid->addWidget(barNames_[i], i + 1, 0);
        grid->addWidget(bars_[i], i + 1, 1);
        connect(bars_[i], &QScrollBar::valueChanged, this, [this, i](int v) { SetBar(i, v); });
    }
    values_ = new QLabel(colourBox);
    grid->addWidget(values_, 4, 0, 1, 2);
    // The button shows the longer hint while a pick runs: it is laid out wide
    // enough for both texts.
    pick_ = new QPushButton(kPickingText, colourBox);
    pick_->setMinimumWidth(pick_->sizeHint().width());
    pick_->setText(kPickText);
    grid->addWidget(pick_, 5, 0, 1, 2);
    right->addWidget(colourBox);

    auto* fontBox = new QGroupBox(this);
    auto* fontGrid = new QGridLayout(fontBox);
    auto* faceLabel = new QLabel(QStringLiteral("文字設定(&F):"), fontBox);
    faces_ = new QComboBox(fontBox);
    faces_->setMinimumContentsLength(16);
    // Keeps a long font name from widening the box, and with it the page.
    faces_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    faceLabel->setBuddy(faces_);
    vertical_ = new QCheckBox(QStringLiteral("縦フォントも選択する (@～)"), fontBox);
    underline_ = new QCheckBox(QStringLiteral("アンダーライン(&U)"), fontBox);
    italic_ = new QCheckBox(QStringLiteral("イタリック(&I) "), fontBox);
    bold_ = new QCheckBox(QStringLiteral("太文字(&B) "), fontBox);
    auto* sizeLabel = new QLabel(QStringLiteral("大きさ(&S)"), fontBox);
    size_ = new QSpinBox(fontBox);
    size_->setRange(kFontSizeMin, kFontSizeMax);
    sizeLabel->setBuddy(size_);
    fontGrid->addWidget(faceLabel, 0, 0, 1, 2);
    fontGrid->addWidget(faces_, 1, 0, 1, 2);
    fontGrid->addWidget(vertical_, 2, 0, 1, 2);
    fontGrid->addWidget(underline_, 3, 0);
    fontGrid->addWidget(italic_, 3, 1);
    fontGrid->addWidget(bold_, 4, 0);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(sizeLabel);
    sizeRow->addWidget(size_);
    sizeRow->addStretch(1);
    fontGrid->addLayout(sizeRow, 4, 1);
    right->addWidget(fontBox);
    right->addStretch(1);
    top->addLayout(right, 1);

    BuildTree();
    // Only a first choice; SelectEntry(0) at the end puts the font of that entry's group in its
    // place.
    FillFaceList(faces_, faceNames_, settings().FontName);
    // Vertical faces exist only where a font offers them.
    vertical_->setEnabled(FontFaces(true).size() != faceNames_.size());

    // The tree and the face list are filled before these connections, so filling them neither
    // selects an entry nor writes a font. buttonClicked comes from clicks only, so the setChecked
    // calls in SetMode do not lead back here.
    connect(modes, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton* b) { SetMode(b == hsbMode_ ? Mode::Hsb : Mode::Rgb); });
    connect(pick_, &QPushButton::clicked, this, [this] { StartPick(); });
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!item) return;
        const int index = item->data(0, Qt::UserRole).toInt();
        if (index >= 0) SelectEntry(index);
        else if (item->childCount() > 0) tree_->setCurrentItem(item->child(0));
    });
    connect(faces_, &QComboBox::currentTextChanged, this, [this](const QString& face) {
        if (face.isEmpty()) return;
        font_.face = face;
        FontChanged();
    });
    connect(vertical_, &QCheckBox::toggled, this, [this](bool on) {
        faceNames_ = FontFaces(on);
        FillFaceList(faces_, faceNames_, font_.face);
        ShowSample();
    });
    connect(underline_, &QCheckBox::toggled, this, [this](bool on) { font_.underline = on; FontChanged(); });
    connect(italic_, &QCheckBox::toggled, this, [this](bool on) { font_.italic = on; FontChanged(); });
    connect(bold_, &QCheckBox::toggled, this, [this](bool on) { font_.bold = on; FontChanged(); });
    connect(size_, &QSpinBox::valueChanged, this, [this](int v) { font_.size = v; FontChanged(); });

    // The world clock's font lives with its zone list, outside the settings
    // record that キャンセル puts back, so the page puts it back itself. The
    // hook goes first: when the page is opened again within one dialog, the
    // hook of the first opening, which holds the values from before the
    // dialog, then runs last.
    SettingsSession* s = &session_;
    // Holds the session and copies of the two values instead of the page, so it does not depend on
    // the page still existing when the dialog is cancelled.
    session_.onReject.insert(session_.onReject.begin(),
                             [s, face = model().zones.FontZoneName, size = model().zones.FontZoneSize] {
                                 s->app.model.zones.FontZoneName = face;
                                 s->app.model.zones.FontZoneSize = size;
                                 RefreshGroup(*s, ColorGroupId::WorldClock, Group(ColorGroupId::WorldClock).fontCommand);
                             });

    // The mode comes first because it sets the bars' ranges; values shown before that would be
    // clamped to the wrong limits.
    SetMode(mode_);
    SelectEntry(0);
}

ColorPage::~ColorPage() {
    // A pick in progress ends with the page.
    if (picking_) releaseMouse();
}

// Each entry item carries its index into settings().Colors, by which SelectEntry and UpdateSwatch
// find it again. Headings carry -1, which matches no entry.
void ColorPage::BuildTree() {
    const int icon = model().run.DpiClass >= 2 ? 24 : 16;
    tree_->setIconSize(QSize(icon, icon));
    for (const ColorGroup& g : ColorGroups()) {
        auto* root = new QTreeWidgetItem(tree_, {QString::fromUtf8(g.name)});
        root->setData(0, Qt::UserRole, -1);
        root->setIcon(0, GroupIcon(icon));
        for (const ColorEntryLabel& e : g.entries) {
            auto* item = new QTreeWidgetItem(root, {QString::fromUtf8(e.label)});
            item->setData(0, Qt::UserRole, e.index);
            item->setIcon(0, Swatch(settings().Colors[e.index], icon));
        }
    }
    tree_->expandAll();
}

QString ColorPage::ValueText() const {
    if (mode_ == Mode::Rgb) return QStringLiteral("赤:%1、緑:%2、青:%3 ").arg(rgb_.r).arg(rgb_.g).arg(rgb_.b);
    return QStringLiteral("色相:%1、彩度:%2、明度:%3、").arg(hsb_.h).arg(hsb_.s).arg(hsb_.v);
}

// Makes an entry current without writing anything to the settings. An index that belongs to no
// group is ignored; LoadFont, ShowSample and FontChanged rely on this, as they use the group of
// entry_ without a test.
void ColorPage::SelectEntry(int index) {
    const ColorGroup* group = GroupOfEntry(index);
    if (!group) return;
    // Has to come before the new colour is loaded: cancelling puts the remembered colour of the
    // old entry back into rgb_.
    if (picking_) EndPick(true);
    entry_ = index;
    rgb_ = FromSettings(settings().Colors[index]);
    hsb_ = RgbToHsb(rgb_);
    // Keep the tree's selection on the entry.
    for (int g = 0; g < tree_->topLevelItemCount(); ++g) {
        QTreeWidgetItem* root = tree_->topLevelItem(g);
        for (int c = 0; c < root->childCount(); ++c)
            if (root->child(c)->data(0, Qt::UserRole).toInt() == index && tree_->currentItem() != root->child(c)) {
                // Without the block the tree would report the change and call this method again.
                const QSignalBlocker block(tree_);
                tree_->setCurrentItem(root->child(c));
            }
    }
    ShowEditor();
    LoadFont();
}

void ColorPage::SetMode(Mode mode) {
    // Only what the bars edit changes; the colour stays as it is.
    mode_ = mode;
    RememberedMode() = mode;
    {
        const QSignalBlocker a(rgbMode_), b(hsbMode_);
        rgbMode_->setChecked(mode == Mode::Rgb);
        hsbMode_->setChecked(mode == Mode::Hsb);
    }
    static const char* const kRgbNames[] = {"赤", "緑", "青"};
    static const char* const kHsbNames[] = {"色相", "彩度", "明度"};
    for (int i = 0; i < 3; ++i) {
        // A new range clamps the bar's old value: 255 becomes 100 when the range shrinks to 0-100.
        // Unblocked, that would reach SetBar as an edit and alter the colour. ShowEditor below
        // sets the right value.
        const QSignalBlocker block(bars_[i]);
        if (mode == Mode::Rgb) {
            bars_[i]->setRange(0, 255);
            bars_[i]->setPageStep(15);
        } else {
            // Hue is in degrees, saturation and brightness in percent.
            bars_[i]->setRange(0, i == 0 ? 360 : 100);
            bars_[i]->setPageStep(i == 0 ? 17 : 4);
        }
        barNames_[i]->setText(QString::fromUtf8(mode == Mode::Rgb ? kRgbNames[i] : kHsbNames[i]));
    }
    ShowEditor();
}

// Shows the working colour in the bars and the text line. The signals are blocked because a
// changed value would otherwise go through SetBar to ApplyColour and be stored.
void ColorPage::ShowEditor() {
    const int rgb[3] = {rgb_.r, rgb_.g, rgb_.b};
    const int hsb[3] = {hsb_.h, hsb_.s, hsb_.v};
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker block(bars_[i]);
        bars_[i]->setValue(mode_ == Mode::Rgb ? rgb[i] : hsb[i]);
    }
    values_->setText(ValueText());
}

// Takes a moved bar as an edit of the current mode's channel. Values are clamped, so 300 for green
// in RGB mode becomes 255; a bar number outside 0-2 is ignored.
void ColorPage::SetBar(int bar, int value) {
    if (bar < 0 || bar > 2) return;
    if (mode_ == Mode::Rgb) {
        value = std::clamp(value, 0, 255);
        (bar == 0 ? rgb_.r : bar == 1 ? rgb_.g : rgb_.b) = value;
        hsb_ = RgbToHsb(rgb_);
    } else {
        value = std::clamp(value, 0, bar == 0 ? 360 : 100);
        (bar == 0 ? hsb_.h : bar == 1 ? hsb_.s : hsb_.v) = value;
        // hsb_ is deliberately not derived back from rgb_. At saturation 0 every hue gives the
        // same grey, so a round trip would lose the hue the user has set.
        rgb_ = HsbToRgb(hsb_);
    }
    ShowEditor();
    ApplyColour(false);
}

// Stores rgb_ as the colour of the current entry and brings the swatch, the group and the sample
// up to date. fromPick tells a colour taken from the screen from one set with the bars.
void ColorPage::ApplyColour(bool fromPick) {
    SettingsColor& c = settings().Colors[entry_];
    c = {static_cast<std::int16_t>(rgb_.r), static_cast<std::int16_t>(rgb_.g), static_cast<std::int16_t>(rgb_.b)};
    // A colour taken from the screen for the background replaces the picture.
    if (fromPick && entry_ == Color) settings().BackBitmap = 0;
    UpdateSwatch(entry_);
    const ColorGroup* group = GroupOfEntry(entry_);
    // The note appears at the first change of a clock colour while the art is on. Later changes
    // find it shown and leave it and the check box alone.
    if (group && group->id == ColorGroupId::Clock && (session_.copies.ColorArt & 1) && artOff_->isHidden()) {
        artNote_->show();
        artOff_->show();
    }
    RefreshGroup(session_, group->id, group->colorCommand);
    ShowSample();
}

// Draws the swatch from the stored colour, so the settings have to be written first, as
// ApplyColour does.
void ColorPage::UpdateSwatch(int index) {
    const int icon = tree_->iconSize().width();
    for (int g = 0; g < tree_->topLevelItemCount(); ++g) {
        QTreeWidgetItem* root = tree_->topLevelItem(g);
        for (int c = 0; c < root->childCount(); ++c)
            if (root->child(c)->data(0, Qt::UserRole).toInt() == index)
                root->child(c)->setIcon(0, Swatch(settings().Colors[index], icon));
    }
}

void ColorPage::LoadFont() {
    const ColorGroup& g = *GroupOfEntry(entry_);
    font_ = ReadGroupFont(model(), g.id);
    {
        // Each control would otherwise run FontChanged as it is set, and write the font back while
        // the others still show the previous group.
        const QSignalBlocker a(faces_), b(bold_), c(italic_), d(underline_), e(size_);
        SelectFace(faces_, faceNames_, font_.face);
        bold_->setChecked(font_.bold);
        italic_->setChecked(font_.italic);
        underline_->setChecked(font_.underline);
        // Only the displayed number is clamped. font_.size keeps the stored size until the user
        // changes it, so looking at an entry does not alter it.
        size_->setValue(std::clamp(font_.size, kFontSizeMin, kFontSizeMax));
    }
    // Attributes the group does not offer stay visible but cannot be edited.
    bold_->setEnabled(g.offered.bold);
    italic_->setEnabled(g.offered.italic);
    underline_->setEnabled(g.offered.underline);
    size_->setEnabled(g.offered.size);
    ShowSample();
}

void ColorPage::ShowSample() {
    const ColorGroup& g = *GroupOfEntry(entry_);
    QFont f(faces_->currentText());
    f.setBold(font_.bold);
    f.setItalic(font_.italic);
    f.setUnderline(font_.underline);
    // A group without a size of its own is shown at 16 pixels, and nothing is shown below 10: a
    // stored size of 8 gives a sample of 10.
    f.setPixelSize(std::max(g.offered.size ? font_.size : 16, 10));
    const civil::SystemTime now = model().clock.ClockTime;
    const QString text = GroupSampleText(settings(), g.id, now.wYear, now.wMonth, now.wMinute, now.wSecond);
    // During a pick the live colour is not in the settings yet, so it is handed over separately;
    // otherwise no colour is passed.
    sample_->Show(entry_, text, f, picking_ ? std::optional<RgbValue>(rgb_) : std::nullopt);
}

// Writes the whole of font_, not just the changed attribute, to the group of the current entry;
// the font belongs to the group, so its other entries get it too.
void ColorPage::FontChanged() {
    const ColorGroup& g = *GroupOfEntry(entry_);
    WriteGroupFont(model(), g.id, font_);
    RefreshGroup(session_, g.id, g.fontCommand);
    ShowSample();
}

// Begins a pick and remembers the colour to return to. A second call is ignored, as it would
// replace the remembered colour with a live one.
void ColorPage::StartPick() {
    if (picking_) return;
    picking_ = true;
    remembered_ = rgb_;
    pick_->setText(kPickingText);
    // Moves are otherwise reported only while a button is held.
    setMouseTracking(true);
    // The grab brings in mouse events from outside the page, which a pick anywhere on the screen
    // needs.
    if (!session_.grabbing) grabMouse(Qt::CrossCursor);
}

// Changes the working colour and the display only. The settings keep the old colour, so a
// cancelled pick has nothing to undo there.
void ColorPage::ShowLive(RgbValue c) {
    rgb_ = c;
    hsb_ = RgbToHsb(rgb_);
    ShowEditor();
    ShowSample();
}

// Ends a pick, doing nothing when none runs. With restore the remembered colour comes back;
// without it rgb_ keeps the picked colour for the caller to apply.
void ColorPage::EndPick(bool restore) {
    if (!picking_) return;
    // Cleared before the sample is redrawn, so that ShowSample no longer passes a live colour.
    picking_ = false;
    releaseMouse();
    setMouseTracking(false);
    pick_->setText(kPickText);
    if (restore) ShowLive(remembered_);
    else ShowSample();
}

namespace {
RgbValue FromColour(const QColor& c) { return {c.red(), c.green(), c.blue()}; }
}  // namespace

void ColorPage::mouseMoveEvent(QMouseEvent* e) {
    if (!picking_) return SettingsPage::mouseMoveEvent(e);
    const QColor c = pixelAt_(e->globalPosition().toPoint());
    // Where no colour can be read, the last one stays on show.
    if (c.isValid()) ShowLive(FromColour(c));
}

void ColorPage::mousePressEvent(QMouseEvent* e) {
    if (!picking_) return SettingsPage::mousePressEvent(e);
    if (e->button() == Qt::LeftButton) {
        const QColor c = pixelAt_(e->globalPosition().toPoint());
        // The pixel is read again at the click instead of relying on the last move. If that fails,
        // the colour last shown is the one applied.
        if (c.isValid()) rgb_ = FromColour(c);
        hsb_ = RgbToHsb(rgb_);
        // The pick ends before the colour is applied, so the redraw in ApplyColour already runs in
        // the normal state.
        EndPick(false);
        ShowEditor();
        ApplyColour(true);
    }
    // The right and middle presses are swallowed; their release cancels.
}

void ColorPage::mouseReleaseEvent(QMouseEvent* e) {
    if (!picking_) return SettingsPage::mouseReleaseEvent(e);
    // Cancelling at the release rather than the press keeps both events under the grab, so the
    // release does not reach whatever lies under the pointer. The release of a left click arrives
    // with the pick already over and goes to the base class.
    if (e->button() == Qt::RightButton || e->button() == Qt::MiddleButton) EndPick(true);
}

void ColorPage::keyPressEvent(QKeyEvent* e) {
    // Escape ends only the pick and is not passed on; without a pick it takes its usual way
    // through the base class.
    if (picking_ && e->key() == Qt::Key_Escape) return EndPick(true);
    SettingsPage::keyPressEvent(e);
}

SettingsPage* MakeColorPage(SettingsSession& session, QWidget* parent) { return new ColorPage(session, parent); }

}  // namespace settings
