// The Clock section of settings files, the categories' progress length and
// the completion message.
#include "store/clock_section.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Starts from a default set, in which no category is on, and switches on those listed. An empty
// list therefore chooses nothing, and a repeated entry makes no difference.
SettingsCategories Only(std::initializer_list<SettingsCategory> list) {
    SettingsCategories c;
    for (SettingsCategory x : list) c[x] = true;
    return c;
}

// Documents here is /home/here/Documents; on the other computer /home/there/Docs.
std::unique_ptr<KnownFolders> Folders(const QString& documents) {
    // The list has a place for each folder token, but just the first, Documents, is given a path.
    QStringList paths(kFolderTokenCount);
    paths[0] = documents;
    return MakeFixedKnownFolders(paths);
}

}  // namespace

TEST(ClockSection, KeysOfEachCategoryInFileOrder) {
    const auto folders = Folders("/home/here/Documents");
    ProfileFile all;
    WriteClockSection(all, AppSettings(), SettingsCategories::All(), *folders);
    const QStringList keys = all.Keys("Clock");
    EXPECT_EQ(keys.mid(0, 5), (QStringList{"AppType", "AppVersion", "UniCode", "xPosi", "yPosi"}));
    // Positions count the 3 leading keys first. MesFontName is the 22nd key after them, at index
    // 24; three more keys follow it, so Color stands at 28, and FuncWav1 comes 26 later at 54.
    EXPECT_EQ(keys.indexOf("MesFontName"), 3 + 21);
    EXPECT_EQ(keys.mid(3 + 22, 3), (QStringList{"Notify", "SnoozeMinutes", "TrayIcon"}));
    EXPECT_EQ(keys.indexOf("Color"), 3 + 25);
    EXPECT_EQ(keys.indexOf("FuncWav1"), 3 + 25 + 26);
    EXPECT_EQ(keys.indexOf("BlendAlpha"), keys.indexOf("Calendar") - 1);
    EXPECT_EQ(keys.indexOf("CalendarHolidayFile"), keys.indexOf("DayInfoBackColor") - 1);
    // Taken from ZoneProgFgColor to the end of the list, so this also fixes which key closes the
    // section.
    EXPECT_EQ(keys.mid(keys.indexOf("ZoneProgFgColor")), (QStringList{"ZoneProgFgColor", "ZoneDisp", "FuncWav5", "DefTime",
                                                                      "DefTime2", "EndTime", "EndTime2", "ColorArt",
                                                                      "ColorArtStyle"}));
    // A key written by two categories would make the list longer than the set.
    EXPECT_EQ(keys.size(), QSet<QString>(keys.begin(), keys.end()).size());
    EXPECT_EQ(all.GetString("Clock", "UniCode", "", 10), "21845");

    ProfileFile day;
    std::vector<int> steps;
    // The three leading keys are written whichever category is chosen, but progress counts just
    // the category's own five, reported in a single call.
    WriteClockSection(day, AppSettings(), Only({DayCalendar}), *folders, [&](int n) { steps.push_back(n); });
    EXPECT_EQ(day.Keys("Clock"), (QStringList{"AppType", "AppVersion", "UniCode", "DayInfoBackColor", "DayInfoTextColor",
                                              "DayInfoTextDayColor", "DayInfoTextSunColor", "DayInfoTextSatColor"}));
    EXPECT_EQ(steps, std::vector<int>{5});
}

TEST(ClockSection, ReadRulesAndUntouchedCategories) {
    const auto folders = Folders("/home/there/Docs");
    const ProfileFile file = ProfileFile::FromBytes(
        "[Clock]\nAppType=3\nColor=10,20\nHandColor=1,2,3,4\nFontName=\nStyle=9\nDate=3\nxPosi=77\n"
        "FuncWav1=%Documents%chime.wav\nBackBitmapFile=C:\\Users\\a\\pic.png\nTimerFontName=Sans\n");
    // The values set beforehand differ from those in the file and from the factory's, so that the
    // checks can tell a value that was held from one that was read or reset.
    AppSettings s;
    s.Colors[Color] = {1, 1, 1};
    s.Colors[MinHandColor] = {9, 9, 9};
    s.Digital = 3;
    s.FuncWav[1] = "/kept/two.wav";
    s.Colors[CalBackColor] = {5, 5, 5};
    ReadClockSection(file, s, Only({ColoursTextSound}), *folders);
    EXPECT_EQ(s.Colors[Color], (SettingsColor{10, 20, 192}));  // blue from the factory default
    // HandColor has four numbers in the file; the fourth is dropped.
    EXPECT_EQ(s.Colors[HandColor], (SettingsColor{1, 2, 3}));
    EXPECT_EQ(s.Colors[MinHandColor], (SettingsColor{9, 9, 9}));  // missing: the colour held
    EXPECT_EQ(s.Date, 3);
    EXPECT_EQ(s.Digital, 3);            // missing number: held
    EXPECT_EQ(s.FontName, "");          // present but empty
    EXPECT_EQ(s.FuncWav[1], "/kept/two.wav");  // missing text: the value held
    // Keys count from 1 and the array from 0, so FuncWav1 is element 0. Its folder token becomes
    // the path of this computer's Documents.
    EXPECT_EQ(s.FuncWav[0], "/home/there/Docs/chime.wav");
    EXPECT_EQ(s.BackBitmapFile, "C:\\Users\\a\\pic.png");  // kept as it is; a later change fixes it
    EXPECT_EQ(s.xPosi, 180);            // SizePosition was not chosen
    EXPECT_EQ(s.Style, 1);
    // The file does contain a TimerFontName, but its category was not chosen, so the face stays as
    // it was.
    EXPECT_EQ(s.TimerFontName, kDefaultJapaneseFace);
    EXPECT_EQ(s.Colors[CalBackColor], (SettingsColor{5, 5, 5}));

    // The same file is read again into the same settings with another category, which now lets
    // xPosi=77 through.
    ReadClockSection(file, s, Only({SizePosition}), *folders);
    EXPECT_EQ(s.xPosi, 77);
    EXPECT_EQ(s.Style, 1);              // 9 mod 4
    EXPECT_EQ(s.MesFontName, kDefaultJapaneseFace);  // missing: the face held
}

TEST(ClockSection, PathsTravelWithFolderTokens) {
    AppSettings s;
    s.FuncWav[4] = "/home/here/Documents/sounds/start.wav";
    s.CalendarHolidayFile = "MarvolinJapanCalendar.ini";
    ProfileFile file;
    WriteClockSection(file, s, SettingsCategories::All(), *Folders("/home/here/Documents"));
    // The token replaces the folder together with its slash, so none follows it. The holiday file
    // is a bare name outside the folder and is written unchanged.
    EXPECT_EQ(file.GetString("Clock", "FuncWav5", "", 261), "%Documents%sounds/start.wav");
    EXPECT_EQ(file.GetString("Clock", "CalendarHolidayFile", "", 262), "MarvolinJapanCalendar.ini");
    AppSettings there;
    // Passing through bytes checks the file's text form as well. The reader has another Documents
    // folder, so the token must resolve to that one.
    ReadClockSection(ProfileFile::FromBytes(file.ToBytes()), there, SettingsCategories::All(), *Folders("/home/there/Docs"));
    EXPECT_EQ(there.FuncWav[4], "/home/there/Docs/sounds/start.wav");
}

TEST(SettingsCategories, ProgressTotalNamesAndCompletionMessage) {
    // The 25 is part of the total even with no category chosen. SizePosition and ColoursTextSound
    // together add 88, and all categories give 2093.
    EXPECT_EQ(ProgressTotal(Only({}), 4, 100), 0 + 25);
    EXPECT_EQ(ProgressTotal(Only({SizePosition, ColoursTextSound}), 4, 100), 88 + 25);
    EXPECT_EQ(ProgressTotal(SettingsCategories::All(), 4, 100), 88 + 7 + 5 + 1902 + 8 + 33 + 20 + 5 + 25);

    QString unknown;
    EXPECT_EQ(ParseCategoryNames({"colours", "worldclock"})->on, Only({ColoursTextSound, WorldClock}).on);
    // An empty list of names means all categories, not none.
    EXPECT_EQ(ParseCategoryNames({})->on, SettingsCategories::All().on);
    // One unknown name makes the whole call fail, although "size" is valid. The name is reported
    // through the pointer, which the calls above leave out.
    EXPECT_FALSE(ParseCategoryNames({"size", "colors"}, &unknown));
    EXPECT_EQ(unknown, "colors");

    // The message has one line per chosen category, and loading and saving differ in the particle
    // after the file name and in the closing verb.
    EXPECT_EQ(CompletionMessage(SettingsJobKind::Load, "/tmp/a.ini", Only({ColoursTextSound, WorldClock})),
              QStringLiteral("設定ファイル \n/tmp/a.ini \n から、\n\n※配色、文字、サウンドの設定、\n※世界時計の設定、\n\nを読み込みました。"));
    EXPECT_EQ(CompletionMessage(SettingsJobKind::Save, "b.ini", Only({Specific})),
              QStringLiteral("設定ファイル \nb.ini \n へ、\n\n※『マルボリン』特有の設定、\n\nを保存しました。"));
    // The label has a blank after the closing bracket that the line in the message above does not
    // have.
    EXPECT_EQ(CategoryLabel(Specific), QStringLiteral("『マルボリン』 特有の設定"));
}
