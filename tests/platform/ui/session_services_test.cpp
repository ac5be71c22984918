// Session and screen saver against the recording stand-ins, on a session bus
// of this test process alone. The login manager is looked for on that bus, and
// the tests skip unless the stand-ins answer there, so they can never reach a
// real login manager or session manager.
#include "platform/gui/screen_saver.h"
#include "platform/gui/session.h"
#include "platform/ui/service_probe.h"

#include <gtest/gtest.h>

namespace {

using probe::Standins;

class SessionServicesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        bus = new probe::PrivateBus;
        // Has to run before anything in this process uses the session bus: Qt keeps the connection
        // it made first, and the address set by Start() would then come too late.
        busReady = bus->Start();
        // The tests merely skip without the bus, and a skip does not fail a run, so the failure is
        // recorded here.
        if (!busReady) ADD_FAILURE() << "could not start a private bus with the stand-ins";
    }
    static void TearDownTestSuite() {
        delete bus;
        bus = nullptr;
    }
    static inline probe::PrivateBus* bus = nullptr;
    static inline bool busReady = false;

    void SetUp() override {
        // Never fall back on a bus other tests share.
        if (!busReady || !Standins::Available()) GTEST_SKIP() << "needs a private bus with the recording stand-ins";
        Standins::Reset();
    }
};

TEST_F(SessionServicesTest, PowerActionsReachTheLoginManagerWithoutAsking) {
    const struct {
        PowerAction action;
        const char* call;
    } cases[] = {
        {PowerAction::Suspend, "org.freedesktop.login1.Manager.Suspend false"},
        {PowerAction::PowerOff, "org.freedesktop.login1.Manager.PowerOff false"},
        {PowerAction::Reboot, "org.freedesktop.login1.Manager.Reboot false"},
    };
    auto session = MakeSession();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        // SetUp's reset covers only the first round. Without this one the Suspend call would still
        // be listed when PowerOff is compared with its single expected call.
        Standins::Reset();
        EXPECT_TRUE(session->Can(c.action));
        EXPECT_TRUE(session->Run(c.action));
        EXPECT_EQ(Standins::Actions(), QStringList{QString::fromLatin1(c.call)});
    }
}

TEST_F(SessionServicesTest, AnActionTheUserMayNotRunDoesNothing) {
    auto session = MakeSession();
    // Each answer must count as a refusal, "challenge" too, with which login1 says that the user
    // would have to authenticate first.
    for (const char* answer : {"no", "challenge", "na"}) {
        SCOPED_TRACE(answer);
        Standins::Reset();
        Standins::SetAnswer(QStringLiteral("CanReboot"), QString::fromLatin1(answer));
        EXPECT_FALSE(session->Can(PowerAction::Reboot));
        EXPECT_FALSE(session->Run(PowerAction::Reboot));
        EXPECT_TRUE(Standins::Actions().isEmpty()) << Standins::Actions().join(u'|').toStdString();
        EXPECT_TRUE(session->Can(PowerAction::PowerOff));  // the others are untouched
    }
    // Without the login manager on the bus nothing is reachable.
    Standins::Remove(QStringLiteral("org.freedesktop.login1"));
    EXPECT_FALSE(session->Can(PowerAction::Suspend));
    EXPECT_FALSE(session->Run(PowerAction::Suspend));
    EXPECT_TRUE(Standins::Actions().isEmpty());
}

TEST_F(SessionServicesTest, LogOffUsesTheFirstSessionManagerThatIsThere) {
    auto session = MakeSession();
    EXPECT_TRUE(session->Run(PowerAction::LogOff));
    EXPECT_EQ(Standins::Actions(), QStringList{QStringLiteral("org.gnome.SessionManager.Logout 1")});

    // Reset is relied on to bring removed names back as well as to empty the record, which is why
    // the GNOME name is removed again for the third step.
    Standins::Reset();
    Standins::Remove(QStringLiteral("org.gnome.SessionManager"));
    EXPECT_TRUE(session->Run(PowerAction::LogOff));
    EXPECT_EQ(Standins::Actions(), QStringList{QStringLiteral("org.kde.KSMServerInterface.logout 0 0 0")});

    Standins::Reset();
    Standins::Remove(QStringLiteral("org.gnome.SessionManager"));
    Standins::Remove(QStringLiteral("org.kde.ksmserver"));
    EXPECT_TRUE(session->Run(PowerAction::LogOff));
    EXPECT_EQ(Standins::Actions(), QStringList{QStringLiteral("org.freedesktop.login1.Session.Terminate")});

    // No Reset comes before this, so both session managers are still gone and the last of the
    // three ways to log off goes with login1.
    Standins::Remove(QStringLiteral("org.freedesktop.login1"));
    EXPECT_FALSE(session->Can(PowerAction::LogOff));
    EXPECT_FALSE(session->Run(PowerAction::LogOff));
    EXPECT_FALSE(session->LogonName().isEmpty());
}

TEST_F(SessionServicesTest, ScreenSaverIsWokenOnlyWhenItRunsAndStartsOnRequest) {
    auto saver = MakeScreenSaver();
    EXPECT_TRUE(saver->IsConfigured());
    EXPECT_FALSE(saver->IsRunning());
    saver->Wake();
    EXPECT_TRUE(Standins::Actions().isEmpty());

    Standins::SetScreenSaverActive(true);
    EXPECT_TRUE(saver->IsRunning());
    saver->Wake();
    // Looks for this call among others instead of comparing the whole list, so Wake() may make
    // further calls.
    EXPECT_TRUE(Standins::Actions().contains(QStringLiteral("org.freedesktop.ScreenSaver.SimulateUserActivity")));
    EXPECT_FALSE(saver->IsRunning());

    Standins::Reset();
    EXPECT_TRUE(saver->Start());
    EXPECT_EQ(Standins::Actions(), QStringList{QStringLiteral("org.freedesktop.ScreenSaver.SetActive true")});
    EXPECT_TRUE(saver->IsRunning());

    Standins::Remove(QStringLiteral("org.freedesktop.ScreenSaver"));
    EXPECT_FALSE(saver->IsConfigured());
    EXPECT_FALSE(saver->IsRunning());
    EXPECT_FALSE(saver->Start());
}

}  // namespace
