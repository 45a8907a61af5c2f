/*
 * Tests how documents are read, written, merged and kept as a safety copy when things go wrong.
 * Reads of corrupt, cut or foreign files run against a state first filled from full.qvl, and the
 * state's text is compared before and after. A refusal must therefore leave that state unchanged
 * and show one message naming the file and the reason. Writes are checked by blocking the
 * temporary file and by killing saves in a forked child at random moments, after which the file on
 * disk must hold exactly the old or the new bytes. The safety copy is followed from saving,
 * through the yes/no question, to its removal.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "document_test_support.h"
#include "exchange/document_reader.h"
#include "exchange/document_safety_copy.h"
#include "exchange/document_writer.h"
#include "fake_ports.h"
#include "shipped_catalogue.h"
#include "temp_dir.h"

namespace quelvane {
namespace {

using testing::document_fixture;

// Reads the whole file as raw bytes. A file that cannot be opened reads as an empty string.
std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every corrupt or foreign file is refused with a message, the calculation pass does not run,
// and the state read before is still there, to the last setting.
TEST(DocumentFault, CorruptFilesLeaveTheStateUntouched) {
    // The list includes a missing file, which must be refused the same way as a damaged one.
    const std::vector<std::string> corrupt = {
        "truncated_table.qvl", "truncated_settings.qvl", "negative_count.qvl", "label_slot_beyond.qvl",
        "colour_not_a_number.qvl", "binary.qvl", "empty.qvl", "does_not_exist.qvl"};
    for (const auto mode : {DocumentReadMode::full, DocumentReadMode::data_only}) {
        for (const auto& name : corrupt) {
            DocumentContents doc;
            auto state = doc.state();
            // A good document is read first, so that there is a state whose loss a failed read
            // would show.
            ASSERT_TRUE(read_document(document_fixture("full.qvl"), state, DocumentReadMode::full, {}).ok());
            const std::string before = document_text(state);

            ScriptedDialogs dialogs;
            int passes = 0;
            // The third hook is counted to show whether a refused read ran the calculation pass.
            const auto result =
                read_document(document_fixture(name), state, mode, {&dialogs, &french_catalogue(), [&] { ++passes; }, {}});
            // Data-only reading stops after the table, so faults in later sections do not concern it.
            const bool fault_after_table = name == "truncated_settings.qvl" || name == "negative_count.qvl" ||
                                           name == "label_slot_beyond.qvl" || name == "colour_not_a_number.qvl";
            if (mode == DocumentReadMode::data_only && fault_after_table) {
                EXPECT_TRUE(result.ok()) << name;
                continue;
            }
            EXPECT_FALSE(result.ok()) << name;
            EXPECT_EQ(passes, 0) << name;
            // Exactly one dialog is shown per refusal, and the result also carries a non-empty
            // message.
            ASSERT_EQ(dialogs.messages.size(), 1u) << name;
            EXPECT_FALSE(result.message.empty());
            EXPECT_EQ(document_text(state), before) << name;
        }
    }
}

// Variants of a good document that a cut or a damaged number spoils: each is refused whole with
// its reason, in full reading; data-only reading needs only a table that is all there.
TEST(DocumentFault, CutShortOrOutOfRangeDocumentsAreRefused) {
    const std::string full = file_bytes(document_fixture("full.qvl"));
    // Swaps one whole line of the fixture. The search includes the CRLF on both sides, so "310"
    // cannot match inside a longer number, and at + 2 skips the leading CRLF.
    auto replaced = [&](const std::string& line, const std::string& by) {
        auto text = full;
        const auto at = text.find("\r\n" + line + "\r\n");
        EXPECT_NE(at, std::string::npos) << line;
        return text.replace(at + 2, line.size(), by);
    };
    struct Case {
        std::string name, bytes, reason;
        bool data_only_reads;
    };
    // The first three cuts lose only sections after the table, so data-only reading still
    // succeeds. Cutting 9 bytes before ~GROUPES ends inside the last table row, so that read fails
    // in both modes.
    const std::vector<Case> cases = {
        {"before the end mark", full.substr(0, full.rfind("~END")), "~END manque", true},
        {"inside the last label section", full.substr(0, full.rfind("~& XY") + 40), "tronqué dans ~& XY", true},
        {"after the table", full.substr(0, full.find("~GROUPES")), "~END manque", true},
        {"in the last table row", full.substr(0, full.find("~GROUPES") - 9), "tronqué dans ~DONNEES", false},
        {"label x past the integers", replaced("310", "4294967606"), "nombre hors limites", true},
        {"label y at -2^63", replaced("420", "-9223372036854775808"), "nombre hors limites", true},
    };
    TempDir dir;
    for (const auto& c : cases) {
        for (const auto mode : {DocumentReadMode::full, DocumentReadMode::data_only}) {
            SCOPED_TRACE(c.name + (mode == DocumentReadMode::full ? " (full)" : " (data only)"));
            // Written in binary so the fixture's CRLF line ends reach the file unchanged.
            std::ofstream(dir / "doc.qvl", std::ios::binary) << c.bytes;
            DocumentContents doc;
            auto state = doc.state();
            ASSERT_TRUE(read_document(document_fixture("full.qvl"), state, DocumentReadMode::full, {}).ok());
            const std::string before = document_text(state);
            ScriptedDialogs dialogs;
            const auto result = read_document(dir / "doc.qvl", state, mode, {&dialogs, &french_catalogue(), {}, {}});
            if (mode == DocumentReadMode::data_only && c.data_only_reads) {
                EXPECT_TRUE(result.ok()) << result.message;
                continue;
            }
            EXPECT_FALSE(result.ok());
            EXPECT_NE(result.message.find((dir / "doc.qvl").string()), std::string::npos) << result.message;
            EXPECT_NE(result.message.find(c.reason), std::string::npos) << result.message;
            EXPECT_EQ(document_text(state), before);
        }
    }
}

// The refusals in the user's language: a foreign file, a file cut short, a missing file.
TEST(DocumentFault, RefusalsAreToldInTheChosenLanguage) {
    TempDir dir;
    // A semicolon-separated file without the first line that a document needs.
    std::ofstream(dir / "autre.qvl") << "Nom;Ca;Mg\r\nA;1;2\r\n";
    const std::string full = file_bytes(document_fixture("full.qvl"));
    std::ofstream(dir / "cut.qvl", std::ios::binary) << full.substr(0, full.rfind("~END"));
    const std::string foreign = (dir / "autre.qvl").string(), cut = (dir / "cut.qvl").string(),
                      absent = (dir / "absent.qvl").string();
    struct Case {
        std::string_view language;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {french_language_file,
         {"Le fichier " + foreign + " semble ne pas avoir été créé avec Quelvanes \n\ren première ligne, il n'y pas <n,Nom,Libellé...(2)",
          "Le fichier " + cut + " est incomplet ou endommagé : la marque de fin ~END manque, le fichier est tronqué.\n"
          "Rien n'a été lu, le tableau en cours est inchangé.",
          "Le fichier <" + absent + "> \n n'existe pas ( problème de plusieurs caractères espace consécutifs ? )\n"
          "  ->  Tentez l'ouverture par le menu ou les boutons"}},
        {english_language_file,
         {"The file " + foreign + " does not seem to have been made with Quelvanes \n\rits first line does not hold <n,Nom,Libellé...(2)",
          "The file " + cut + " is incomplete or damaged: the end mark ~END is missing, the file was cut short.\n"
          "Nothing was read, the current table is unchanged.",
          "The file <" + absent + "> \n does not exist ( several spaces in a row? )\n"
          "  ->  Try opening it through the menu or the buttons"}},
    };
    // Each language gets a fresh state and fresh dialogs, and the three refusals must appear in
    // the order of the reads.
    for (const auto& c : cases) {
        const MessageCatalogue messages = shipped_catalogue(c.language);
        DocumentContents doc;
        auto state = doc.state();
        ScriptedDialogs dialogs;
        for (const auto& file : {foreign, cut, absent})
            EXPECT_FALSE(read_document(file, state, DocumentReadMode::full, {&dialogs, &messages, {}, {}}).ok()) << file;
        EXPECT_EQ(dialogs.messages, c.messages) << c.language;
    }
}

// A failed write (here the temporary file cannot be created) leaves the previous document whole.
TEST(DocumentFault, FailedWriteKeepsTheOldDocument) {
    TempDir dir;
    DocumentContents doc;
    auto state = doc.state();
    ASSERT_TRUE(read_document(document_fixture("full.qvl"), state, DocumentReadMode::full, {}).ok());
    const auto path = dir / "étude.qvl";
    ASSERT_TRUE(write_document(path, state));
    const std::string good = file_bytes(path);

    doc.table.set_cell(1, 1, "modifié");
    // A directory at the temporary name that write_document uses (the target plus ".~tmp" and the
    // process id) makes that name impossible to create as a file.
    auto blocker = path;
    blocker += ".~tmp" + std::to_string(::getpid());
    std::filesystem::create_directory(blocker);
    EXPECT_FALSE(write_document(path, state));
    EXPECT_EQ(file_bytes(path), good);
    std::filesystem::remove(blocker);
}

// A table large enough that writing it takes a while, with `mark` in every name.
DocumentContents large_document(const std::string& mark) {
    DocumentContents doc;
    doc.table.set_analysis_count(1000);
    for (int r = 1; r <= 1000; ++r) {
        for (int c = 1; c < 20; ++c) doc.table.set_cell(c, r, mark + std::to_string(r * c));
    }
    return doc;
}

TEST(DocumentFault, SavesKilledAtAnyMomentLeaveTheOldOrTheNewDocumentAndTheNextSaveCleansUp) {
    TempDir dir;
    const auto path = dir / "étude.qvl";
    auto old_doc = large_document("old");
    auto new_doc = large_document("new");
    // The new bytes are taken from a separate file, so the target can be compared with either
    // version.
    ASSERT_TRUE(write_document(dir / "new.qvl", new_doc.state()));
    const std::string new_bytes = file_bytes(dir / "new.qvl");
    // One full save of the target is timed, to scale the kill delays.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(write_document(path, old_doc.state()));
    const auto save_time = std::chrono::steady_clock::now() - started;
    const std::string old_bytes = file_bytes(path);

    const auto leftovers = [&] {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            count += entry.path().filename().string().find(".~tmp") != std::string::npos;
        }
        return count;
    };
    // A fixed seed repeats the same sequence of delay fractions from run to run.
    std::mt19937 random(12345);
    int kills_that_left_a_file = 0;
    // 50 kills, and more while none has yet caught a save in the middle of its writing (on a busy
    // machine the saves' timing wanders from the one measured above).
    for (int attempt = 0; attempt < 50 || (kills_that_left_a_file == 0 && attempt < 300); ++attempt) {
        const pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        // The child leaves through _exit, so no test framework or static destructors run in the
        // forked copy. Its exit status is never read.
        if (saver == 0) ::_exit(write_document(path, new_doc.state()) ? 0 : 1);
        // The delay is a random fraction between 0 and 1.2 of the timed save, so kills land across
        // the whole save and a little past its end.
        const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(save_time) *
                          std::uniform_real_distribution<double>(0, 1.2)(random);
        std::this_thread::sleep_for(wait);
        ::kill(saver, SIGKILL);
        ::waitpid(saver, nullptr, 0);
        const std::string now = file_bytes(path);
        ASSERT_TRUE(now == old_bytes || now == new_bytes) << "attempt " << attempt << ": " << now.size() << " bytes";
        // A kill that leaves a temporary file shows the save was caught in the middle of writing.
        kills_that_left_a_file += leftovers() > 0;
        if (now == new_bytes) {
            // The old document is put back so the next kill can again tell old bytes from new.
            ASSERT_TRUE(write_document(path, old_doc.state()));
        }
    }
    // Whatever a killed save left beside the file, the next save of it removes: after the
    // kills (most of which land while the file is written, so that some leave a temporary file;
    // 50 misses in a row would be a one-in-a-hundred-thousand chance), one save leaves nothing.
    EXPECT_GT(kills_that_left_a_file, 0);
    ASSERT_TRUE(write_document(path, new_doc.state()));
    EXPECT_EQ(leftovers(), 0);
}

TEST(DocumentFault, MergeBeyondTheTableLimitIsRefusedWhole) {
    DocumentContents doc;
    // The table is filled to one below max_analyses, so merging the fixture would take it past the
    // limit. The count must stay where it was.
    doc.table.set_analysis_count(max_analyses - 1);
    auto state = doc.state();
    ScriptedDialogs dialogs;
    EXPECT_FALSE(merge_document(document_fixture("older_format.qvl"), state, {&dialogs, &french_catalogue(), {}, {}}).ok());
    EXPECT_EQ(doc.table.analysis_count(), max_analyses - 1);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST(SafetyCopy, WrittenOnlyWithAnalysesOfferedBackAndRemoved) {
    TempDir dir;
    DocumentContents doc;
    // An empty table reports success but writes no file.
    EXPECT_TRUE(save_safety_copy(dir.path(), doc.state()));
    EXPECT_FALSE(std::filesystem::exists(safety_copy_path(dir.path()))) << "an empty table is not saved";

    doc.table.set_analysis_count(1);
    doc.table.set_cell(1, 1, "Puits");
    ASSERT_TRUE(save_safety_copy(dir.path(), doc.state()));
    // The copy lives in the given folder under a fixed name.
    EXPECT_EQ(safety_copy_path(dir.path()).filename(), "~quelvanes.qvl");

    DocumentContents restored;
    auto state = restored.state();
    ScriptedDialogs yes({'O'});
    // Builds the reader that restore_safety_copy calls. It keeps the target state by reference and
    // the hooks by copy, and reports whether a full read succeeded.
    const auto read_into = [](DocumentState& into, const DocumentHooks& hooks) {
        return [&into, hooks](const std::filesystem::path& path) {
            return read_document(path, into, DocumentReadMode::full, hooks).ok();
        };
    };
    const DocumentHooks answered_yes{&yes, &french_catalogue(), {}, {}};
    EXPECT_TRUE(restore_safety_copy(dir.path(), answered_yes, read_into(state, answered_yes)));
    EXPECT_EQ(restored.table.cell(1, 1), "Puits");
    // Accepting the copy reads it but keeps the file.
    EXPECT_TRUE(std::filesystem::exists(safety_copy_path(dir.path())));

    ScriptedDialogs no({'N'});
    DocumentContents declined;
    auto declined_state = declined.state();
    const DocumentHooks answered_no{&no, &french_catalogue(), {}, {}};
    // Declining deletes the copy and reads nothing into the table.
    EXPECT_FALSE(restore_safety_copy(dir.path(), answered_no, read_into(declined_state, answered_no)));
    EXPECT_FALSE(std::filesystem::exists(safety_copy_path(dir.path()))) << "no deletes the copy";
    EXPECT_EQ(declined.table.analysis_count(), 0);

    ASSERT_TRUE(save_safety_copy(dir.path(), doc.state()));
    ScriptedDialogs quiet;
    // Removal asks nothing and needs no catalogue: the hooks carry a null one, and no message is
    // shown.
    remove_safety_copy(dir.path(), {&quiet, nullptr, {}, {}});
    EXPECT_FALSE(std::filesystem::exists(safety_copy_path(dir.path())));
    EXPECT_TRUE(quiet.messages.empty());
}

}  // namespace
}  // namespace quelvane
