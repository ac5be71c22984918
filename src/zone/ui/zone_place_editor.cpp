// The place editor: controls over a ZoneWorkingList.
#include "zone/ui/zone_place_editor.h"

#include "app/ui/dialog_helpers.h"
#include "platform/locale_format.h"
#include "zone/ui/zone_now.h"
#include "zone/world_clock_rows.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A view that asks for little room, a few rows of its items: the settings
// page that holds the editor has the dialog's fixed page area, and the views
// grow into whatever the layout gives them and scroll for the rest.
template <class View>
class CompactView : public View {
public:
    // The row count affects the size hint only; it limits neither the items nor the height a
    // layout may give the view.
    CompactView(int rows, QWidget* parent) : View(parent), rows_(rows) {}
    QSize sizeHint() const override {
        // The first row stands for all of them, and an empty view falls back on the font's height.
        // With 4 rows of 18 pixels and a frame 1 pixel wide, the hint is 4 * 18 + 2 = 74 pixels
        // high.
        const int row = this->model()->rowCount() > 0 ? this->sizeHintForRow(0) : this->fontMetrics().height();
        return {160, rows_ * row + 2 * this->frameWidth()};
    }

private:
    int rows_;
};

}  // namespace

// Builds the controls, fills the list of system zones, connects the signals and fills the tree
// last. The handlers share one pattern: change the working list, show the result through FillTree
// or ShowEntry, then report it through Changed.
ZonePlaceEditor::ZonePlaceEditor(AppContext& ctx, std::shared_ptr<ZoneWorkingList> places, QWidget* parent)
    : QWidget(parent), ctx_(ctx), places_(std::move(places)), format_(MakeSystemLocaleFormat()) {
    // Two bands: the tree of places beside the time there now and the name,
    // comment and offset of the current one; below, the system zones beside
    // the daylight saving of the chosen one.
    auto* bands = new QVBoxLayout(this);
    bands->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    auto* bottom = new QHBoxLayout;
    bands->addLayout(top, 1);
    bands->addLayout(bottom, 1);

    // The tree and its toolbar.
    auto* left = new QVBoxLayout;
    tree = new CompactView<QTreeWidget>(4, this);
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(false);
    tree->setFont(DeriveFont(font(), 2, 0, false, false));
    tree->setMinimumWidth(140);
    tree->setMaximumWidth(180);
    left->addWidget(tree, 1);
    auto* bar = new QHBoxLayout;
    auto button = [this, bar](const QString& text, const QString& tip) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(tip);
        b->setAutoRaise(true);
        b->setMinimumSize(30, 28);
        bar->addWidget(b);
        return b;
    };
    addButton = button(QStringLiteral("＋"), QStringLiteral("世界時計を追加"));
    deleteButton = button(QStringLiteral("－"), QStringLiteral("世界時計を消去"));
    bar->addSpacing(8);
    upButton = button(QStringLiteral("▲"), QStringLiteral("一つ上に移動"));
    downButton = button(QStringLiteral("▼"), QStringLiteral("一つ下に移動"));
    bar->addStretch();
    left->addLayout(bar);
    top->addLayout(left);

    // The fields of the current place. The two texts share their captions'
    // column; the offset row, wider, has a caption of its own.
    auto* fields = new QVBoxLayout;
    timeLabel = new QLabel(this);
    timeLabel->setFont(DeriveFont(font(), 4, 700, false, false));
    timeLabel->setAlignment(Qt::AlignCenter);
    fields->addWidget(timeLabel);
    auto* texts = new QFormLayout;
    nameEdit = new QLineEdit(this);
    // The limit also cuts text set by the program, so a longer stored name is shown shortened; the
    // entry itself keeps its full name until the user edits the field.
    nameEdit->setMaxLength(kZoneNameCapacity - 2);
    texts->addRow(QStringLiteral("名前(&N):"), nameEdit);
    commentEdit = new QLineEdit(this);
    commentEdit->setMaxLength(kZoneCommentCapacity - 2);
    texts->addRow(QStringLiteral("コメント(&C):"), commentEdit);
    fields->addLayout(texts);
    auto* offsetRow = new QHBoxLayout;
    auto* offsetCaption = new QLabel(QStringLiteral("時差(&D):"), this);
    manualBox = new QCheckBox(QStringLiteral("手動で設定"), this);
    offsetCaption->setBuddy(manualBox);
    offsetLabel = new QLabel(this);
    hoursSpin = new QSpinBox(this);
    // The spinners hold positions, not hours and minutes; the helper functions for the offset
    // convert in both directions.
    hoursSpin->setRange(kHoursSpinnerMin, kHoursSpinnerMax);
    hoursSpin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    minutesSpin = new QSpinBox(this);
    minutesSpin->setRange(kMinutesSpinnerMin, kMinutesSpinnerMax);
    offsetRow->addWidget(offsetCaption);
    offsetRow->addWidget(manualBox);
    offsetRow->addWidget(offsetLabel, 1);
    offsetRow->addWidget(hoursSpin);
    offsetRow->addWidget(minutesSpin);
    // The spinners are arrows only: their positions mean nothing to the user,
    // the offset label shows the value.
    for (QSpinBox* spin : {hoursSpin, minutesSpin}) {
        spin->setFixedWidth(20);
        // Reaches the line edit inside the spin box. Its text, selected or not, is made invisible
        // and it is read-only, so a position can neither be seen nor typed over.
        if (auto* text = spin->findChild<QLineEdit*>()) {
            QPalette p = text->palette();
            p.setColor(QPalette::Text, Qt::transparent);
            p.setColor(QPalette::HighlightedText, Qt::transparent);
            p.setColor(QPalette::Highlight, Qt::transparent);
            text->setPalette(p);
            text->setReadOnly(true);
        }
    }
    fields->addLayout(offsetRow);
    fields->addStretch(1);
    top->addLayout(fields, 1);

    // The system zones, for a place that follows one; the list scrolls.
    zoneList = new CompactView<QListWidget>(4, this);
    const SystemZoneTable& table = ctx_.model.systemZones;
    // The table must be filled before its count and order are read.
    table.Ensure();
    for (int p = 0; p < table.count; ++p) {
        // A row p of the list is a position in SortedOrder, which leads to the entry z. If
        // SortedOrder[2] is 7, row 2 shows entries[7]. A position with a bad z still gets a row,
        // with an empty name, so that row numbers and table positions stay equal.
        const int z = table.SortedOrder[static_cast<std::size_t>(p)];
        const QString name = z >= 0 && z < static_cast<int>(table.entries.size())
                                 ? ZoneDisplayName(table.entries[static_cast<std::size_t>(z)], table.RuleYear)
                                 : QString();
        // A long name is cut at the list's edge; its tooltip holds all of it.
        auto* item = new QListWidgetItem(name, zoneList);
        item->setToolTip(name);
    }
    zoneList->setMinimumWidth(200);
    zoneList->setTextElideMode(Qt::ElideRight);
    zoneList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bottom->addWidget(zoneList, 3);

    // The daylight saving: up to three lines, wrapped where they are long
    // (the list beside it is taller than that). It takes the width the list
    // leaves rather than asking for the width of its longest line.
    daylightLabel = new QLabel(this);
    daylightLabel->setWordWrap(true);
    daylightLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    daylightLabel->setMinimumHeight(daylightLabel->fontMetrics().height() * 3);
    daylightLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bottom->addWidget(daylightLabel, 2);

    connect(tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // While the tree is cleared and refilled its current item may change by itself; without
        // the flag that would overwrite places_->current, which FillTree still needs for the
        // selection.
        if (rebuilding_ || !item) return;
        // The item carries its position in the working list, put there by FillTree. Adding,
        // deleting or moving a place shifts positions, which is why those handlers fill the tree
        // again.
        places_->current = item->data(0, Qt::UserRole).toInt();
        ShowEntry();
    });
    connect(addButton, &QToolButton::clicked, this, [this] {
        // A refused change returns false and ends here, as for the three buttons below, so the
        // owner is not told of a change that did not happen.
        if (!places_->Add(ctx_.model.systemZones)) return;
        FillTree();
        Changed();
    });
    connect(deleteButton, &QToolButton::clicked, this, [this] {
        if (!places_->Remove()) return;
        FillTree();
        Changed();
    });
    connect(upButton, &QToolButton::clicked, this, [this] {
        if (!places_->MoveUp()) return;
        FillTree();
        Changed();
    });
    connect(downButton, &QToolButton::clicked, this, [this] {
        if (!places_->MoveDown()) return;
        FillTree();
        Changed();
    });
    // textEdited comes only from the user's typing, not from setText, so showing another place
    // does not write back into it.
    connect(nameEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        ZoneEntry* e = places_->Current();
        if (!e) return;
        e->Name = text;
        // The tree is flat and filled in list order, so the place's position is also its row.
        // Changing that one text avoids rebuilding the tree at every key.
        if (QTreeWidgetItem* item = tree->topLevelItem(places_->current)) item->setText(0, text);
        Changed();
    });
    connect(commentEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (ZoneEntry* e = places_->Current()) e->Comment = text;
        Changed();
    });
    connect(manualBox, &QCheckBox::toggled, this, [this](bool manual) {
        ZoneEntry* e = places_->Current();
        if (!e) return;
        // The stored value runs against the field's name: ticking the box for a manual offset
        // stores 0, and following a system zone stores 1.
        e->ZoneManual = manual ? 0 : 1;
        ShowEntry();
        Changed();
    });
    connect(zoneList, &QListWidget::currentRowChanged, this, [this](int p) {
        ZoneEntry* e = places_->Current();
        const SystemZoneTable& t = ctx_.model.systemZones;
        t.Ensure();
        // The row is -1 when the list has no current item; that and a row beyond the table leave
        // the entry as it is.
        if (!e || p < 0 || p >= t.count) return;
        // Stores the sorted position p, the same number ShowEntry hands to setCurrentRow, and not
        // the entry's index z. The zone's key name is stored beside it.
        e->ZoneListIndex = static_cast<std::int16_t>(p);
        const int z = t.SortedOrder[static_cast<std::size_t>(p)];
        if (z >= 0 && z < static_cast<int>(t.entries.size()))
            e->ZoneListKeyname = t.entries[static_cast<std::size_t>(z)].KeyName.left(kZoneKeynameCapacity - 1);
        ShowEntry();
        Changed();
    });
    connect(hoursSpin, &QSpinBox::valueChanged, this, [this](int position) {
        ZoneEntry* e = places_->Current();
        if (!e) return;
        // The new offset comes from the old one and the spinner's new position. ShowEntry then
        // sets both spinners from the result, with their signals blocked, so this does not call
        // itself again.
        e->manualOffset = OffsetAfterHoursStep(e->manualOffset, position);
        ShowEntry();
        Changed();
    });
    connect(minutesSpin, &QSpinBox::valueChanged, this, [this](int position) {
        ZoneEntry* e = places_->Current();
        if (!e) return;
        // The step returns more than the offset; only the offset is used here.
        e->manualOffset = OffsetAfterMinutesStep(e->manualOffset, position).offset;
        ShowEntry();
        Changed();
    });

    // Comes last because it ends in ShowEntry, which touches all the controls made above. The
    // owner has not yet set its callback, so filling the editor reports nothing.
    FillTree();
}

// Defined here because the header only declares LocaleFormat, and destroying the unique_ptr to it
// needs the complete type.
ZonePlaceEditor::~ZonePlaceEditor() = default;

void ZonePlaceEditor::Changed() {
    // The callback is optional, and calling an empty std::function would throw.
    if (changed) changed();
}

// Rebuilds every item from the working list and then selects the list's own current place. Callers
// therefore change the list, including its current position, before calling this.
void ZonePlaceEditor::FillTree() {
    rebuilding_ = true;
    tree->clear();
    for (int i = 0; i < places_->Count(); ++i) {
        auto* item = new QTreeWidgetItem(tree, {places_->entries[static_cast<std::size_t>(i)].Name});
        item->setData(0, Qt::UserRole, i);
    }
    rebuilding_ = false;
    Select(places_->current);
}

// The flag keeps the tree's handler quiet, so ShowEntry runs exactly once, even when the tree's
// current item stays the same. An index without an item clears the selection.
void ZonePlaceEditor::Select(int index) {
    rebuilding_ = true;
    tree->setCurrentItem(tree->topLevelItem(index));
    rebuilding_ = false;
    ShowEntry();
}

// Brings the buttons and fields into line with the current place. It only reads the working list,
// so it can be called after any change to it.
void ZonePlaceEditor::ShowEntry() {
    const ZoneEntry* e = places_->Current();
    const int n = places_->Count();
    addButton->setEnabled(n < kMaxZoneEntries);
    // Deleting needs two places, so that one is left. With 3 places and the last one current (2),
    // up is enabled and down is not, since 2 < 3 - 1 is false.
    deleteButton->setEnabled(n >= 2);
    upButton->setEnabled(e && places_->current > 0);
    downButton->setEnabled(e && places_->current < n - 1);
    for (QWidget* w : {static_cast<QWidget*>(nameEdit), static_cast<QWidget*>(commentEdit),
                       static_cast<QWidget*>(manualBox)})
        w->setEnabled(e != nullptr);
    // Filling the controls must not look like the user's input: unblocked, setValue, setChecked
    // and setCurrentRow would run the handlers above, which change the entry and call this method
    // again. The blockers hold until the method returns, by either way out.
    const QSignalBlocker b1(nameEdit), b2(commentEdit), b3(manualBox), b4(hoursSpin), b5(minutesSpin), b6(zoneList);
    // Without a current place the fields are emptied and the offset and zone controls disabled as
    // well; the code below needs an entry.
    if (!e) {
        nameEdit->clear();
        commentEdit->clear();
        offsetLabel->clear();
        timeLabel->clear();
        daylightLabel->clear();
        for (QWidget* w : {static_cast<QWidget*>(hoursSpin), static_cast<QWidget*>(minutesSpin),
                           static_cast<QWidget*>(offsetLabel), static_cast<QWidget*>(zoneList)})
            w->setEnabled(false);
        return;
    }
    // Setting the same text again would still move the cursor to the end and drop the undo
    // history, so it is set only when it differs.
    if (nameEdit->text() != e->Name) nameEdit->setText(e->Name);
    if (commentEdit->text() != e->Comment) commentEdit->setText(e->Comment);
    offsetLabel->setText(UtcOffsetText(e->manualOffset));
    hoursSpin->setValue(HoursSpinnerPosition(e->manualOffset));
    minutesSpin->setValue(MinutesSpinnerPosition(e->manualOffset));
    // An index beyond the list selects nothing: with 140 rows, 139 is the last one selected and
    // 140 becomes -1.
    zoneList->setCurrentRow(e->ZoneListIndex < zoneList->count() ? e->ZoneListIndex : -1);
    const bool manual = !e->UsesSystemZone();
    manualBox->setChecked(manual);
    // The spinners and the offset label serve a manual offset, the list a system zone. The unused
    // side is disabled but keeps showing its stored value, so switching back loses nothing.
    hoursSpin->setEnabled(manual);
    minutesSpin->setEnabled(manual);
    offsetLabel->setEnabled(manual);
    zoneList->setEnabled(!manual);
    daylightLabel->setText(PlaceDaylightText(ctx_, *e, *format_));
    RefreshTime();
}

// Writes the time label only and leaves the other controls alone, which suits a call at each
// minute as well as the one at the end of ShowEntry.
void ZonePlaceEditor::RefreshTime() {
    const ZoneEntry* e = places_->Current();
    timeLabel->setText(e ? PlaceRowText(ctx_, *e, *format_) : QString());
}
