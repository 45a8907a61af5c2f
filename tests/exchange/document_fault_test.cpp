#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <unistd.h>

#include "document_test_support.h"
#include "exchange/document_reader.h"
#include "exchange/document_safety_copy.h"
#include "exchange/document_writer.h"
#include "fake_ports.h"
#include "temp_dir.h"

namespace quelvane {
namespace {

using testing::document_fixture;

std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every corrupt or foreign file is refused with a message, the calculation pass does not run,
// and the state read before is still there, to the last setting.
TEST(DocumentFault, CorruptFilesLeaveTheStateUntouched) {
    const std::vector<std::string> corrupt = {
        "truncated_table.qvl", "truncated_settings.qvl", "negative_count.qvl", "label_slot_beyond.qvl",
        "colour_not_a_number.qvl", "binary.qvl", "empty.qvl", "does_not_exist.qvl"};
    for (const auto mode : {DocumentReadMode::full, DocumentReadMode::data_only}) {
        for (const auto& name : corrupt) {
            DocumentContents doc;
            auto state = doc.state();
            ASSERT_TRUE(read_document(document_fixture("full.qvl"), state, DocumentReadMode::full, {}).ok());
            const std::string before = document_text(state);

            ScriptedDialogs dialogs;
            int passes = 0;
            const auto result =
                read_document(document_fixture(name), state, mode, {&dialogs, nullptr, [&] { ++passes; }, {}});
            // Data-only reading stops after the table, so faults in later sections do not concern it.
            const bool fault_after_table = name == "truncated_settings.qvl" || name == "negative_count.qvl" ||
                                           name == "label_slot_beyond.qvl" || name == "colour_not_a_number.qvl";
            if (mode == DocumentReadMode::data_only && fault_after_table) {
                EXPECT_TRUE(result.ok()) << name;
                continue;
            }
            EXPECT_FALSE(result.ok()) << name;
            EXPECT_EQ(passes, 0) << name;
            ASSERT_EQ(dialogs.messages.size(), 1u) << name;
            EXPECT_FALSE(result.message.empty());
            EXPECT_EQ(document_text(state), before) << name;
        }
    }
}

TEST(DocumentFault, ForeignFileGetsTheNotCreatedHereMessage) {
    TempDir dir;
    std::ofstream(dir / "autre.qvl") << "Nom;Ca;Mg\r\nA;1;2\r\n";
    DocumentContents doc;
    auto state = doc.state();
    ScriptedDialogs dialogs;
    EXPECT_FALSE(read_document(dir / "autre.qvl", state, DocumentReadMode::full, {&dialogs, nullptr, {}, {}}).ok());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("semble ne pas avoir été créé avec Quelvanes"), std::string::npos);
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
    auto blocker = path;
    blocker += ".~tmp" + std::to_string(::getpid());
    std::filesystem::create_directory(blocker);
    EXPECT_FALSE(write_document(path, state));
    EXPECT_EQ(file_bytes(path), good);
    std::filesystem::remove(blocker);
}

TEST(DocumentFault, MergeBeyondTheTableLimitIsRefusedWhole) {
    DocumentContents doc;
    doc.table.set_analysis_count(max_analyses - 1);
    auto state = doc.state();
    ScriptedDialogs dialogs;
    EXPECT_FALSE(merge_document(document_fixture("older_format.qvl"), state, {&dialogs, nullptr, {}, {}}).ok());
    EXPECT_EQ(doc.table.analysis_count(), max_analyses - 1);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST(SafetyCopy, WrittenOnlyWithAnalysesOfferedBackAndRemoved) {
    TempDir dir;
    DocumentContents doc;
    EXPECT_TRUE(save_safety_copy(dir.path(), doc.state()));
    EXPECT_FALSE(std::filesystem::exists(safety_copy_path(dir.path()))) << "an empty table is not saved";

    doc.table.set_analysis_count(1);
    doc.table.set_cell(1, 1, "Puits");
    ASSERT_TRUE(save_safety_copy(dir.path(), doc.state()));
    EXPECT_EQ(safety_copy_path(dir.path()).filename(), "~quelvanes.qvl");

    DocumentContents restored;
    auto state = restored.state();
    ScriptedDialogs yes({'O'});
    const auto read_into = [](DocumentState& into, const DocumentHooks& hooks) {
        return [&into, hooks](const std::filesystem::path& path) {
            return read_document(path, into, DocumentReadMode::full, hooks).ok();
        };
    };
    const DocumentHooks answered_yes{&yes, nullptr, {}, {}};
    EXPECT_TRUE(restore_safety_copy(dir.path(), answered_yes, read_into(state, answered_yes)));
    EXPECT_EQ(restored.table.cell(1, 1), "Puits");
    EXPECT_TRUE(std::filesystem::exists(safety_copy_path(dir.path())));

    ScriptedDialogs no({'N'});
    DocumentContents declined;
    auto declined_state = declined.state();
    const DocumentHooks answered_no{&no, nullptr, {}, {}};
    EXPECT_FALSE(restore_safety_copy(dir.path(), answered_no, read_into(declined_state, answered_no)));
    EXPECT_FALSE(std::filesystem::exists(safety_copy_path(dir.path()))) << "no deletes the copy";
    EXPECT_EQ(declined.table.analysis_count(), 0);

    ASSERT_TRUE(save_safety_copy(dir.path(), doc.state()));
    ScriptedDialogs quiet;
    remove_safety_copy(dir.path(), {&quiet, nullptr, {}, {}});
    EXPECT_FALSE(std::filesystem::exists(safety_copy_path(dir.path())));
    EXPECT_TRUE(quiet.messages.empty());
}

}  // namespace
}  // namespace quelvane
