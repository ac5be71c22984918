/*
 * Presents the alarms as a two-level tree and keeps what each row shows. An index carries its
 * level in the internal id: 0 marks a group node, and g + 1 marks an alarm under group g. Build
 * fills three tables that must always agree: groups_ lists the alarm numbers per group, while
 * groupOf_ and rowOf_ give the way back from an alarm to its place. SetLine, SetNext and
 * MoveToGroup then change single rows and tell the views. A drop changes nothing here by itself;
 * it is handed to the dropped callback.
 */
#include "alarm/ui/alarm_tree_model.h"

#include "alarm/alarm_tree_item.h"
#include "alarm/ui/alarm_dialog_icons.h"

#include <QMimeData>

namespace {
const QString kAlarmMime = QStringLiteral("application/x-marvolin-alarm-index");
}

AlarmTreeModel::AlarmTreeModel(bool largeIcons, QObject* parent) : QAbstractItemModel(parent) {
    for (int i = 0; i < 7; ++i) icons_[static_cast<std::size_t>(i)] = AlarmTreeIcon(i, largeIcons);
    // An alarm row shows its selected picture while it is the current row.
    for (auto [normal, selected] : {std::pair{TreeImageOn, TreeImageOnSelected},
                                    std::pair{TreeImageOff, TreeImageOffSelected},
                                    std::pair{TreeImageOnIdle, TreeImageOnIdleSelected}}) {
        QIcon icon;
        const int size = largeIcons ? 24 : 16;
        icon.addPixmap(icons_[static_cast<std::size_t>(normal)].pixmap(size), QIcon::Normal);
        icon.addPixmap(icons_[static_cast<std::size_t>(selected)].pixmap(size), QIcon::Selected);
        // Only the three normal pictures get an entry in rowIcons_. Line::image must therefore be
        // one of them, since data() looks it up here; another number would show an empty icon.
        rowIcons_[static_cast<std::size_t>(normal)] = icon;
    }
    bold_.setBold(true);
}

// All lines go back to the default Line, so the texts have to be set again with SetLine
// afterwards.
void AlarmTreeModel::Build(const AlarmTable& table) {
    beginResetModel();
    const int count = table.Count();
    for (auto& g : groups_) g.clear();
    groupOf_.assign(static_cast<std::size_t>(count), 0);
    rowOf_.assign(static_cast<std::size_t>(count), 0);
    lines_.assign(static_cast<std::size_t>(count), Line{});
    for (int i = 0; i < count; ++i) {
        // A stored group outside 0 to 9 is folded into that range: 13 goes to group 3. The
        // remainder of a negative number is negative in C++, so -3 stays -3 and the next line
        // makes it 7.
        int g = table.entries[static_cast<std::size_t>(i)].Group % kGroupCount;
        if (g < 0) g += kGroupCount;
        auto& list = groups_[static_cast<std::size_t>(g)];
        groupOf_[static_cast<std::size_t>(i)] = g;
        rowOf_[static_cast<std::size_t>(i)] = static_cast<int>(list.size());
        list.push_back(i);
    }
    // The bold alarm is remembered by number, so one past the new end is dropped: with 5 alarms, 5
    // becomes -1 and 4 stays.
    if (next_ >= count) next_ = -1;
    endResetModel();
}

void AlarmTreeModel::SetLine(int alarm, Line line) {
    if (alarm < 0 || alarm >= static_cast<int>(lines_.size())) return;
    Line& old = lines_[static_cast<std::size_t>(alarm)];
    // An unchanged line sends no signal, so refreshing all alarms repaints only those that differ.
    if (old.text == line.text && old.image == line.image && old.selectedImage == line.selectedImage) return;
    old = std::move(line);
    const QModelIndex i = AlarmIndex(alarm);
    emit dataChanged(i, i);
}

void AlarmTreeModel::SetNext(int alarm) {
    if (alarm == next_) return;
    const int before = next_;
    // next_ changes before the signals go out, because views answer them by reading data(), which
    // compares with next_. For -1 AlarmIndex gives an invalid index, and that side is skipped.
    next_ = alarm;
    for (int a : {before, alarm}) {
        const QModelIndex i = AlarmIndex(a);
        if (i.isValid()) emit dataChanged(i, i, {Qt::FontRole});
    }
}

void AlarmTreeModel::MoveToGroup(int alarm, int group) {
    if (alarm < 0 || alarm >= static_cast<int>(groupOf_.size()) || group < 0 || group >= kGroupCount) return;
    const int from = groupOf_[static_cast<std::size_t>(alarm)];
    const int row = rowOf_[static_cast<std::size_t>(alarm)];
    auto& target = groups_[static_cast<std::size_t>(group)];
    const int end = static_cast<int>(target.size());
    // An alarm already last in its group has nowhere to go, and beginMoveRows refuses a move of a
    // row to the place right behind itself.
    if (from == group && row == end - 1) return;
    // The target row is counted before the removal. Moving row 0 within a group of three passes 3,
    // and the alarm ends at row 2 once it has been erased and appended. The call must come before
    // the lists change.
    beginMoveRows(GroupIndex(from), row, row, GroupIndex(group), end);
    auto& source = groups_[static_cast<std::size_t>(from)];
    source.erase(source.begin() + row);
    target.push_back(alarm);
    groupOf_[static_cast<std::size_t>(alarm)] = group;
    // Rows behind the removed alarm have moved up by one, and the moved alarm needs its new row,
    // so both groups are renumbered before endMoveRows.
    Reindex(from);
    Reindex(group);
    endMoveRows();
}

void AlarmTreeModel::Reindex(int group) {
    const auto& list = groups_[static_cast<std::size_t>(group)];
    for (std::size_t r = 0; r < list.size(); ++r) rowOf_[static_cast<std::size_t>(list[r])] = static_cast<int>(r);
}

QModelIndex AlarmTreeModel::AlarmIndex(int alarm) const {
    if (alarm < 0 || alarm >= static_cast<int>(groupOf_.size())) return {};
    // Alarm 12 at row 2 of group 3 becomes row 2 with id 4. The added 1 keeps group 0's alarms
    // apart from the group nodes, whose id is 0.
    return createIndex(rowOf_[static_cast<std::size_t>(alarm)], 0,
                       static_cast<quintptr>(groupOf_[static_cast<std::size_t>(alarm)] + 1));
}

QModelIndex AlarmTreeModel::GroupIndex(int group) const {
    if (group < 0 || group >= kGroupCount) return {};
    return createIndex(group, 0, quintptr(0));
}

int AlarmTreeModel::GroupOf(int alarm) const {
    return alarm >= 0 && alarm < static_cast<int>(groupOf_.size()) ? groupOf_[static_cast<std::size_t>(alarm)] : -1;
}

int AlarmTreeModel::AlarmAt(const QModelIndex& index) const {
    if (!index.isValid() || index.internalId() == 0) return -1;
    const auto& list = groups_[static_cast<std::size_t>(index.internalId() - 1)];
    return index.row() < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index.row())] : -1;
}

QModelIndex AlarmTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    if (!parent.isValid()) return row < kGroupCount ? createIndex(row, 0, quintptr(0)) : QModelIndex();
    // Alarms have no children, so only a group node can be the parent here.
    if (parent.internalId() != 0) return {};
    if (row >= static_cast<int>(groups_[static_cast<std::size_t>(parent.row())].size())) return {};
    return createIndex(row, 0, static_cast<quintptr>(parent.row() + 1));
}

QModelIndex AlarmTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == 0) return {};
    return createIndex(static_cast<int>(child.internalId() - 1), 0, quintptr(0));
}

int AlarmTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return kGroupCount;
    if (parent.internalId() != 0) return 0;
    return static_cast<int>(groups_[static_cast<std::size_t>(parent.row())].size());
}

int AlarmTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant AlarmTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (index.internalId() == 0) {
        switch (role) {
        case Qt::DisplayRole: return GroupName(index.row());
        case Qt::DecorationRole: return icons_[TreeImageGroup];
        // Group 3 answers 10003, so one role tells groups from alarms as long as alarm numbers
        // stay below 10000.
        case AlarmRole: return kGroupParam + index.row();
        default: return {};
        }
    }
    const int alarm = AlarmAt(index);
    if (alarm < 0) return {};
    const Line& line = lines_[static_cast<std::size_t>(alarm)];
    switch (role) {
    case Qt::DisplayRole: return line.text;
    case Qt::DecorationRole: return rowIcons_[static_cast<std::size_t>(line.image)];
    case Qt::FontRole: return alarm == next_ ? QVariant(bold_) : QVariant();
    case AlarmRole: return alarm;
    default: return {};
    }
}

Qt::ItemFlags AlarmTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Alarms accept drops as well, which dropMimeData turns into their group. Group nodes cannot
    // be dragged.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
    if (index.internalId() != 0) f |= Qt::ItemIsDragEnabled;
    return f;
}

Qt::DropActions AlarmTreeModel::supportedDropActions() const { return Qt::MoveAction; }

QStringList AlarmTreeModel::mimeTypes() const { return {kAlarmMime}; }

QMimeData* AlarmTreeModel::mimeData(const QModelIndexList& indexes) const {
    if (indexes.isEmpty()) return nullptr;
    const int alarm = AlarmAt(indexes.first());
    if (alarm < 0) return nullptr;
    auto* mime = new QMimeData;
    // The drag carries only the alarm's number as decimal text, which dropMimeData checks against
    // the table again.
    mime->setData(kAlarmMime, QByteArray::number(alarm));
    return mime;
}

bool AlarmTreeModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int,
                                     const QModelIndex& parent) const {
    // Without a valid parent the drop is on empty space or between group nodes, where no group
    // could be told.
    return data && data->hasFormat(kAlarmMime) && parent.isValid();
}

bool AlarmTreeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                  const QModelIndex& parent) {
    if (!canDropMimeData(data, action, row, column, parent)) return false;
    bool ok = false;
    const int alarm = data->data(kAlarmMime).toInt(&ok);
    if (!ok || alarm < 0 || alarm >= static_cast<int>(groupOf_.size())) return false;
    // Onto a group node, or onto (or between) the alarms of a group.
    const int group = parent.internalId() == 0 ? parent.row() : static_cast<int>(parent.internalId() - 1);
    // The rows move only when the receiver calls MoveToGroup or Build.
    if (dropped) dropped(alarm, group);
    // The dialog moved the item itself; nothing for the view to remove.
    return false;
}
