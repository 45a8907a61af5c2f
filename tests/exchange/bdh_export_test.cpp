// The BDH+ export: the fields file, the formatting workbook (tests/fixtures/exchange/
// bdh_formatting.xlsx, made by make_workbooks.py), dates and times, and the three files with
// the user's answers.

#include "exchange/bdh_export.h"

#include <gtest/gtest.h>

#include "exchange/spreadsheet_program.h"
#include "fake_ports.h"
#include "temp_dir.h"
#include "workspace/message_catalogue.h"
#include "workspace/table_text.h"
#include "workspace/text_file.h"

namespace quelvane {
namespace {

// Fixtures are found from the source tree through QUELVANE_SOURCE_DIR, so the tests do not depend
// on the working folder.
const std::filesystem::path fixtures = std::filesystem::path(QUELVANE_SOURCE_DIR) / "tests/fixtures/exchange";

TEST(BdhFields, ReadByKeyWithoutChangingTheFileAndWrittenWhole) {
    TempDir dir;
    const auto ini = dir / "oreHplus.ini";
    const std::vector<std::string> lines = {"' réglages", "fichier de description = formatage 2015.xlsx",
                                            "site NAME = Lez", "mail contributeur(s) = a@x.fr;b@y.fr", "site NAME = ignored"};
    ASSERT_TRUE(write_text_lines(ini, lines));
    // Keys are matched on the text before "=", and the second "site NAME" line does not override
    // the first.
    const auto fields = read_bdh_fields(ini);
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->description_file, "formatage 2015.xlsx");
    EXPECT_EQ(fields->site, "Lez");                        // the first line of the key
    EXPECT_EQ(fields->contributors, "a@x.fr b@y.fr");      // semicolons read as blanks
    EXPECT_EQ(fields->output_dir, "");                     // missing: empty, and not added
    EXPECT_EQ(read_text_lines(ini).value(), lines);
    BdhFields changed = *fields;
    changed.output_dir = "/data/sortie H+";
    // Writing stores every field back. Afterwards the file has six lines, one more than the five
    // before, because the output folder had no line of its own.
    ASSERT_TRUE(write_bdh_fields(ini, changed));
    EXPECT_EQ(read_bdh_fields(ini), changed);
    EXPECT_EQ(read_text_lines(ini)->size(), 6u);
    // A missing file gives no fields at all rather than empty ones.
    EXPECT_FALSE(read_bdh_fields(dir / "none.ini"));
}

TEST(BdhMoment, DateAndTimeInTheirUsualForms) {
    struct Case {
        const char *date, *hour, *minute, *expected_date, *expected_time;
    };
    // An ISO date-time splits into date and time. A day/month/year date gets two-digit day and
    // month, and a time without seconds gets ":00". The hour and minute columns fill in the time
    // when the date carries none or only midnight. An hour of "n.a." counts as 0, and an empty
    // date gives an empty date with midnight.
    const Case cases[] = {
        {"2015-06-02T10:30:00", "", "", "2015-06-02", "10:30:00"},
        {"02/06/2015", "9", "", "02/06/2015", "09:00:00"},
        {"2/6/2015 9:30:00", "", "", "02/06/2015", "09:30:00"},
        {"2/6/2015 9:30", "", "", "02/06/2015", "09:30:00"},
        {"02/06/2015 00:00:00", "14", "5", "02/06/2015", "14:05:00"},  // midnight: the columns' time
        {"02/06/2015", "n.a.", "45", "02/06/2015", "00:45:00"},
        {"", "", "", "", "00:00:00"},
    };
    for (const auto& c : cases) {
        const BdhMoment m = bdh_moment(c.date, c.hour, c.minute);
        EXPECT_EQ(m.date, c.expected_date) << c.date;
        EXPECT_EQ(m.time, c.expected_time) << c.date;
    }
}

TEST(BdhFields, ValuesAndFieldsOfTheCsvLines) {
    // bdh_field quotes a value holding a semicolon, a quote or a line break, doubling the inner
    // quotes, in the usual CSV way for a semicolon separator.
    EXPECT_EQ(bdh_field("plain"), "plain");
    EXPECT_EQ(bdh_field("dosé; sur site"), "\"dosé; sur site\"");
    EXPECT_EQ(bdh_field("say \"x\""), "\"say \"\"x\"\"\"");
    EXPECT_EQ(bdh_field("two\nlines"), "\"two\nlines\"");
    // bdh_value keeps the first of the "|"-separated parts, trimmed, with a decimal comma turned
    // into a point. "n.a." in lower or upper case gives an empty value.
    EXPECT_EQ(bdh_value(" 12,5 | 0.62 | 0.8"), "12.5");
    EXPECT_EQ(bdh_value("n.a."), "");
    EXPECT_EQ(bdh_value("N.A."), "");
    // The period comes from the digits in the name: eight digits are split into two years,
    // "2014-15" is kept as it stands, and four digits stand alone.
    EXPECT_EQ(bdh_period("BDH_20142015"), "2014-2015");
    EXPECT_EQ(bdh_period("campagne 2014-15.qvl"), "2014-15");
    EXPECT_EQ(bdh_period("x2015"), "2015");
    EXPECT_EQ(grouped_count(1234567), "1 234 567");
    EXPECT_EQ(grouped_count(12), "12");
}

// A table, the fields file and the formatting workbook in a fresh folder.
struct BdhFixture {
    // Loads the French catalogue because later tests compare messages in French. The fields name
    // the copied workbook, the BDH_2015 prefix and the sortie folder, which is created here so
    // each output can be read back from it.
    BdhFixture() {
        catalogue.load_language(std::filesystem::path(QUELVANE_SOURCE_DIR) / "lang/Quelvane_lng.fr.txt", nullptr);
        table.initialise_columns();
        std::filesystem::copy_file(fixtures / "bdh_formatting.xlsx", dir / "formatage.xlsx");
        BdhFields fields{"formatage.xlsx", "BDH_2015", (dir / "sortie").string(), "a@x.fr", "v@y.fr", "Lez"};
        std::filesystem::create_directory(dir / "sortie");
        EXPECT_TRUE(write_bdh_fields(dir / "oreHplus.ini", fields));
    }
    void load(const std::vector<std::string>& lines) { EXPECT_EQ(read_table_text(lines, table), ""); }
    // load_fields reads the oreHplus.ini that the constructor wrote, so it must succeed here.
    BdhExport exporter() {
        BdhExport e(table, dir.path(), {dialogs, processes, clipboard, spreadsheet, catalogue});
        EXPECT_TRUE(e.load_fields());
        return e;
    }
    // A missing output reads as no lines, so the size assertions fail instead of value() throwing.
    std::vector<std::string> output(const std::string& name) const {
        return read_text_lines(dir / "sortie" / name).value_or(std::vector<std::string>{});
    }

    TempDir dir;
    MessageCatalogue catalogue;
    AnalysisTable table;
    ScriptedDialogs dialogs;
    IdleProcesses processes;
    TextClipboard clipboard;
    // Declared last because members are built in declaration order, and the spreadsheet is given
    // processes, dialogs, catalogue and the folder, all of which must already exist.
    NativeSpreadsheet spreadsheet{processes, dialogs, catalogue, dir.path()};
};

// The first sample has hour and minute columns, a discharge with a decimal comma, a Ca value with
// extra "|" parts and Mg "n.a.". The second has an ISO date-time, no discharge and an empty HCO3.
const std::vector<std::string> two_samples = {
    "n\tNom\tLibellé\tDate\tHeure\tMinute\tDébit\tCa\tMg\tHCO3",
    "1\tSource A\tLEZ-2015-01\t2/6/2015\t9\t30\t12,5\t98 | 4.9\tn.a.\t305",
    "2\tPuits B\tLEZ-2015-02\t2015-06-03T14:05:00\t\t\t\t40\t6.5\t",
};

TEST(BdhExport, FormattingWorkbookGivesItsSections) {
    BdhFixture f;
    f.load(two_samples);
    BdhExport e = f.exporter();
    ASSERT_TRUE(e.use_formatting()) << (f.dialogs.messages.empty() ? "" : f.dialogs.messages.back());
    const BdhFormatting& formatting = *e.formatting();
    ASSERT_EQ(formatting.parameters.size(), 4u);
    // Each parameter row gives the code, unit, unit code, label, method and comment that every
    // chemical line for that parameter carries.
    EXPECT_EQ(formatting.parameters[0], (std::vector<std::string>{"Ca", "1374", "mg(Ca)/L", "162", "Calcium", "ICP", ""}));
    EXPECT_EQ(formatting.chemical_header,
              "#MESURES site;station;sample_ID;parameter;value;unit;unit_code;detection;label;method;comment;source;end");
    EXPECT_EQ(formatting.sampling_header, "site;station;altitude;type;x;y;sample_ID;matrix;date;time;mode;a;b;c;source");
    EXPECT_EQ(formatting.discharge_header, "site;station;date;time;method;discharge");
    EXPECT_EQ(formatting.discharge_method, "jaugeage au seau");
    EXPECT_EQ(formatting.altitudes, (std::vector<std::pair<std::string, std::string>>{{"Source A", "512"}, {"Puits B", "430"}}));
    // The expected count is the product of samples and parameters, taken before empty values are
    // dropped: 8 here, against the 4 measure lines actually written.
    EXPECT_EQ(e.expected_lines_text(), "Nlignes = nECH * nb(paramètre/ech) = 2 * 4 = 8   sur 13 colonnes");
}

TEST(BdhExport, WritesTheThreeFiles) {
    BdhFixture f;
    f.load(two_samples);
    f.dialogs.answers = {'O'};  // the confirmation
    // The file name becomes the source field of each line. Its year 2015 matches the prefix, so
    // only the confirmation is asked.
    const auto written = f.exporter().process("campagne 2015.qvl");
    ASSERT_TRUE(written) << (f.dialogs.messages.empty() ? "" : f.dialogs.messages.back());
    const auto chemical = f.output("BDH_2015_chemical_analysis(13col).CSV");
    ASSERT_EQ(chemical.size(), 5u + 4u);  // Mg of the first is "n.a.", HCO3 of the second empty
    EXPECT_EQ(chemical[0], "a@x.fr;;;;;;;;;;;;");
    EXPECT_EQ(chemical[1], ";;;;;;;;;;;;");
    EXPECT_EQ(chemical[2], "v@y.fr;;;;;;;;;;;;");
    // The Ca value of the first sample is 98, the first part of "98 | 4.9". The detection field
    // left empty lies between the unit code and the label.
    EXPECT_EQ(chemical[5], "Lez;Source A;LEZ-2015-01;1374;98;mg(Ca)/L;162;;Calcium;ICP;;campagne 2015.qvl;");
    // The comment containing a semicolon comes from the workbook and is quoted as bdh_field quotes
    // it.
    EXPECT_EQ(chemical[6], "Lez;Source A;LEZ-2015-01;1327;305;mg(HCO3)/L;162;;Hydrogénocarbonates;titration;\"dosé; sur site\";"
                           "campagne 2015.qvl;");
    EXPECT_EQ(chemical[8], "Lez;Puits B;LEZ-2015-02;1372;6.5;mg(Mg)/L;162;;Magnésium;ICP;;campagne 2015.qvl;");
    const auto sampling = f.output("BDH_2015_sampling(15col).CSV");
    ASSERT_EQ(sampling.size(), 7u);
    // The altitude 512 comes from the workbook's altitude list, matched by station name. The
    // day/month/year date with the hour and minute columns gives 02/06/2015 09:30:00.
    EXPECT_EQ(sampling[5], "Lez;Source A;512;ground gallery;0;0;LEZ-2015-01;water;02/06/2015;09:30:00;manual;;;;campagne 2015.qvl");
    EXPECT_EQ(sampling[6], "Lez;Puits B;430;ground gallery;0;0;LEZ-2015-02;water;2015-06-03;14:05:00;manual;;;;campagne 2015.qvl");
    const auto discharges = f.output("BDH_2015_debits(6col).CSV");
    // Only Source A has a discharge, so the file has one data line, with 12,5 written as 12.5.
    EXPECT_EQ(discharges, (std::vector<std::string>{"a@x.fr;;;;;", ";;;;;", "site;station;date;time;method;discharge",
                                                    "Lez;Source A;02/06/2015;09:30:00;jaugeage au seau;12.5"}));
    // The count adds up the lines of all three files: 9 chemical, 7 sampling and 4 discharge.
    EXPECT_EQ(written->lines, 9 + 7 + 4);
    EXPECT_EQ(f.clipboard.contents.substr(0, 11), "a@x.fr;;;;;");  // the last file stays on the clipboard
    ASSERT_EQ(f.processes.opened.size(), 1u);
    EXPECT_EQ(f.processes.opened[0].size(), 3u);
}

TEST(BdhExport, StoppingAtAnyQuestionWritesNoFile) {
    for (std::size_t stop_at = 0; stop_at < 2; ++stop_at) {
        BdhFixture f;
        f.load(two_samples);
        // At stop 0 the question about the year is refused. At stop 1 it is accepted and the
        // confirmation is refused.
        f.dialogs.answers = stop_at == 0 ? std::deque<char>{'N'} : std::deque<char>{'O', 'N'};
        // The file's year is not the prefix's: a question before the confirmation.
        EXPECT_FALSE(f.exporter().process("campagne 2016.qvl")) << stop_at;
        EXPECT_TRUE(std::filesystem::is_empty(f.dir / "sortie")) << stop_at;
    }
}

TEST(BdhExport, RepeatedIdentifiersAreReportedBeforeAnythingIsWritten) {
    BdhFixture f;
    f.load({"n\tNom\tLibellé\tDate\tHeure\tMinute\tDébit\tCa", "1\tA\tID-1\t02/06/2015\t9\t0\t1\t10",
            "2\tB\tID-2\t02/06/2015\t9\t0\t1\t11", "3\tC\tID-1\t02/06/2015\t9\t0\t1\t12"});
    f.dialogs.answers = {'O'};  // yes: stop to put the repeats right
    EXPECT_FALSE(f.exporter().process("BDH_2015.qvl"));
    // The report is named from the prefix and written to the output folder even though the export
    // stops.
    const auto report = f.output("BDH_2015_ERREURS_index_Libellé.txt");
    ASSERT_EQ(report.size(), 5u);
    EXPECT_EQ(report[0], "Test d'index unique : doublon(s) suivant(s).... 3 analyses  => 1 doublon(s)");
    EXPECT_EQ(report[4], "3\tID-1\t existe déjà en ligne \t1");
    // The same report is also put on the clipboard.
    EXPECT_EQ(f.clipboard.contents.substr(0, 20), report[0].substr(0, 20));
    EXPECT_FALSE(std::filesystem::exists(f.dir / "sortie" / "BDH_2015_sampling(15col).CSV"));
}

TEST(BdhExport, MissingPiecesAreNamed) {
    BdhFixture f;
    f.load({"n\tNom\tCa", "1\tA\t10"});
    std::filesystem::remove(f.dir / "oreHplus.ini");
    // Built without the fixture's load_fields step, since the fields file was just removed.
    BdhExport e(f.table, f.dir.path(), {f.dialogs, f.processes, f.clipboard, f.spreadsheet, f.catalogue});
    EXPECT_FALSE(e.load_fields());
    EXPECT_EQ(f.dialogs.messages.back(), " fichier oreHplus.ini  impossible à trouver\n\n dans " + f.dir.path().string());

    // Yes to the missing "Heure"/"Minute": the columns are created and the export goes on.
    e.fields().description_file = "absent.xlsx";
    f.dialogs.answers = {'O'};
    bool added = false;
    // The callback runs when the export adds the missing Heure and Minute columns to a table that
    // holds only n, Nom and Ca.
    e.set_columns_added([&] { added = true; });
    EXPECT_FALSE(e.use_formatting());
    EXPECT_TRUE(added);
    EXPECT_GE(f.table.column_of("Heure"), 0);
    EXPECT_GE(f.table.column_of("Minute"), 0);
    EXPECT_NE(f.dialogs.messages.back().find(" fichier absent.xlsx  impossible à trouver"), std::string::npos);

    // A workbook without "#TABLEAU".
    e.fields().description_file = (fixtures / "same.xlsx").string();
    // The workbook opens but lacks the #TABLEAU marker, so it is refused with its own message.
    EXPECT_FALSE(e.use_formatting());
    EXPECT_NE(f.dialogs.messages.back().find(" le repère <#TABLEAU> n'a pas éte trouvé dans le fichier "), std::string::npos);
}

}  // namespace
}  // namespace quelvane
