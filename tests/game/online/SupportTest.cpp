// The support desk against the real service: a request that carries the save, the operator's
// repair attached with the service's own command, and the repaired save fetched and applied.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "backend/src/service/Sql.h"
#include "engine/platform/Encoding.h"
#include "engine/ui/InputField.h"
#include "game/data/PlayerDataTransfer.h"
#include "game/ui/UiRefsBugReportCtn.h"
#include "game/ui/UiRefsMainMenu.h"
#include "tests/game/online/OnlineRig.h"

namespace Trelvex::testing {
namespace {

// The first "vq2" followed by 32 lower-case hex digits in the text, or nothing. (Plain code,
// not std::regex: GCC 12's sanitizer build warns inside the library's regex.)
std::string shownSupportId(const std::string& text) {
    for (size_t at = text.find("vq2"); at != std::string::npos; at = text.find("vq2", at + 1)) {
        const std::string id = text.substr(at, 35);
        if (id.size() == 35 && id.find_first_not_of("0123456789abcdef", 3) == std::string::npos) {
            return id;
        }
    }
    return {};
}

// Fixture that adds the desk's user interface and the operator's side to OnlineGame. The helpers
// work on the rig or on the service's database file, so a test can play the player and the
// operator in turn.
class Support : public OnlineGame {
protected:
    UiRefsBugReportCtn& desk(GameRig& rig) {
        auto* overlay = rig.world().findObjectOfType<UiRefsBugReportCtn>(true);
        EXPECT_NE(overlay, nullptr);
        return *overlay;
    }
    static UiRefsMainMenu& menu(GameRig& rig) {
        return *rig.world().findObjectOfType<UiRefsMainMenu>(true);
    }
    // ASSERT_TRUE returns only from this helper: with an empty handle the test is marked failed,
    // yet the caller runs on with nothing typed.
    static void type(const engine::Handle<engine::InputField>& field, const std::string& text) {
        ASSERT_TRUE(field);
        field->setText(text);
    }
    // The save game of the one support request the service holds, as the operator sees it.
    std::string sentSaveGame() {
        // Reads the table through a connection of its own. Anything but exactly one row gives an
        // empty string, so a test using this may send only one support request.
        auto db = Trelvex::Service::openSqlite(service_->config.sqlitePath, "NORMAL");
        auto rows = db->query("SELECT save_game FROM support_requests", {});
        return rows.size() == 1 ? rows[0].text(0) : std::string();
    }
    // What the operator does: `trelvex-service support attach ID FILE` on the service's
    // database; returns the command's exit status.
    int attach(const std::string& supportId, const std::filesystem::path& file) {
        // Key, storage and database path go in as environment variables for this one command,
        // which makes it work on the same SQLite file as the running service. Standard output is
        // dropped, while error output still reaches the test log.
        const std::string command =
            std::string("TRELVEX_SERVICE_API_KEY=") + ServiceTest::kKey +
            " TRELVEX_SERVICE_STORAGE=sqlite TRELVEX_SERVICE_SQLITE_PATH='" +
            service_->config.sqlitePath + "' " + TRELVEX_BINARY_DIR +
            "/backend/src/trelvex-service support attach '" + supportId + "' '" + file.string() +
            "' >/dev/null";
        // On POSIX this is a wait status, where exit code 1 arrives as 256, so compare it only
        // with 0.
        return std::system(command.c_str());
    }
};

TEST_F(Support, ARequestCarriesTheSaveAndTheRepairedSaveReplacesIt) {
    TempFolder folder;
    std::string supportId;
    {
        auto rig = game(folder.path);
        rig->startUp();
        ASSERT_TRUE(settle(*rig));
        rig->data().coins = 12;
        ASSERT_TRUE(rig->main().savePlayerData());
        rig->frames(1);
        EXPECT_TRUE(menu(*rig).ShowBugReportBtn) << "online";

        rig->click("BugReportBtn");
        UiRefsBugReportCtn& overlay = desk(*rig);
        ASSERT_TRUE(overlay.isShown());
        rig->click("BugReportSupportRequestBtn");
        EXPECT_TRUE(overlay.ShowSupportRequest);
        type(overlay.EmailInput, "kai@example.com");
        type(overlay.DescriptionInput, "My coins vanished after the update.");
        rig->click("BugReportSendSupportRequestBtn");
        ASSERT_TRUE(frameUntil(*rig, [&] {
            supportId = shownSupportId(overlay.loadingText);
            return !supportId.empty();
        })) << overlay.loadingText;
        EXPECT_TRUE(overlay.ShowMain);
    }

    // Support repairs the save the player sent: the coins come back.
    const auto sent = engine::base64Decode(sentSaveGame());
    ASSERT_TRUE(sent) << "the service keeps the transfer text";
    nlohmann::json save = nlohmann::json::parse(*sent);
    EXPECT_EQ(save["coins"], 12);
    save["coins"] = 4242;
    const auto repaired = folder.path / "repaired.json";
    std::ofstream(repaired) << save.dump();
    ASSERT_EQ(attach(supportId, repaired), 0);

    {
        auto rig = game(folder.path);
        rig->startUp();
        ASSERT_TRUE(settle(*rig));
        rig->click("BugReportBtn");
        UiRefsBugReportCtn& overlay = desk(*rig);
        type(overlay.SupportRequestIdInput, supportId);
        rig->click("BugReportCheckForBugfixBtn");
        ASSERT_TRUE(frameUntil(*rig, [&] { return rig->data().coins == 4242; }))
            << overlay.loadingText;
        EXPECT_EQ(overlay.loadingText, rig->main().Localize("bugReportFixDownloadSuccessText"));
        ASSERT_TRUE(frameUntil(*rig, [&] { return !overlay.isShown(); }));
        EXPECT_TRUE(menu(*rig).isShown());
        // The game rides on the repaired data.
        rig->startRide("Level-1-1");
        rig->rideToTheEnd(1500);
        EXPECT_EQ(rig->main().state(), State::LevelFinished);
        EXPECT_EQ(rig->run().rideLevel(), rig->data().GetLevel(1, 1, PlayerLevel::Type::Career));
    }
    auto rig = game(folder.path, false);
    rig->startUp();
    EXPECT_EQ(rig->data().coins, 4242) << "the repaired save is the saved game";
}

// What the desk refuses before anything is sent, and what the service refuses.
TEST_F(Support, BadEntriesAreSaidOnTheDeskAndGoNowhere) {
    auto rig = game({});
    rig->startUp();
    ASSERT_TRUE(settle(*rig));
    const int coins = rig->data().coins;
    struct Case {
        const char* email;
        const char* details;  // null: fetch a repair with `email` as the entered id
        const char* shownKey;
        bool sent;
    };
    const Case cases[] = {
        {"ab", "long enough text here", "bugReportSupportErrorEmail", false},
        {"kai@example.com", "nine char", "bugReportSupportErrorText", false},
        // Characters, not bytes: nine umlauts are 18 bytes and still nine characters.
        {"kai@example.com",
         "\xc3\xa4\xc3\xb6\xc3\xbc\xc3\xa4\xc3\xb6\xc3\xbc\xc3\xa4\xc3\xb6\xc3\xbc",
         "bugReportSupportErrorText", false},
        {"\xc3\xa4@", "long enough text here", "bugReportSupportErrorEmail", false},
        {"0123456789abcdef0123456789abcdef", nullptr, "bugReportNoFixAvailable", false},
        {"vq20123456789abcdef0123456789abcdef", nullptr, "bugReportNoFixAvailable", true},
    };
    for (const Case& c : cases) {
        rig->click("BugReportBtn");
        UiRefsBugReportCtn& overlay = desk(*rig);
        if (c.details != nullptr) {
            rig->click("BugReportSupportRequestBtn");
            type(overlay.EmailInput, c.email);
            type(overlay.DescriptionInput, c.details);
            rig->click("BugReportSendSupportRequestBtn");
        } else {
            type(overlay.SupportRequestIdInput, c.email);
            rig->click("BugReportCheckForBugfixBtn");
        }
        EXPECT_EQ(rig->main().server()->pendingRequests() > 0, c.sent) << c.email;
        const std::string expected = rig->main().Localize(c.shownKey);
        EXPECT_TRUE(frameUntil(*rig, [&] { return overlay.loadingText == expected; }))
            << c.email << ": " << overlay.loadingText;
        EXPECT_TRUE(overlay.ShowLoading);
        if (c.details != nullptr) {
            EXPECT_TRUE(overlay.ShowSupportRequest) << "back to the form";
            EXPECT_FALSE(overlay.ShowMain);
        }
        rig->click("BugReportMainBackBtn");
        EXPECT_FALSE(overlay.isShown());
    }
    EXPECT_EQ(rig->data().coins, coins);
}

}  // namespace
}  // namespace Trelvex::testing
