// The alarm dialog's tree as a model: ten group nodes with the alarms of the
// working table under them. Each alarm's line, picture and bold state are
// kept here and brought up to date one alarm at a time or all at once, so
// that a refresh after an edit touches a single row even with 10 000 alarms.
// Alarms can be dragged onto another group (or onto an alarm of it).
#pragma once

#include "alarm/alarm_entry.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QIcon>
#include <array>
#include <functional>
#include <vector>

inline constexpr int kGroupCount = 10;
inline constexpr int kGroupParam = 10000;  // item parameter of group g: 10000 + g

class AlarmTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    static constexpr int AlarmRole = Qt::UserRole + 1;  // the item parameter (alarm index or 10000 + group)

    AlarmTreeModel(bool largeIcons, QObject* parent = nullptr);

    // Puts every alarm of `table` under its group, in index order.
    void Build(const AlarmTable& table);
    // What a line shows; set by the dialog's refresh.
    struct Line {
        QString text;
        int image = 1;
        int selectedImage = 3;
    };
    void SetLine(int alarm, Line line);
    // The alarm shown bold (the one that rings next), -1 for none.
    void SetNext(int alarm);
    // Moves the alarm's item to the end of group `group`'s node.
    void MoveToGroup(int alarm, int group);

    QModelIndex AlarmIndex(int alarm) const;
    QModelIndex GroupIndex(int group) const;
    int GroupOf(int alarm) const;
    // A drop of `alarm` on group `group`.
    std::function<void(int alarm, int group)> dropped;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

private:
    int AlarmAt(const QModelIndex& index) const;
    void Reindex(int group);

    std::array<std::vector<int>, kGroupCount> groups_;
    std::vector<int> groupOf_;  // per alarm
    std::vector<int> rowOf_;    // per alarm: its row in its group
    std::vector<Line> lines_;
    int next_ = -1;
    std::array<QIcon, 7> icons_;
    std::array<QIcon, 7> rowIcons_;  // by normal picture, with its selected form
    QFont bold_;
};
