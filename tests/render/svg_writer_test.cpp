// Our SVG writer on its own: whatever a user types into a name stays valid XML and reads back as
// typed; the symbols a diagram repeats are written once.

#include "render/svg_writer.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <map>

using namespace quelvane;

namespace {

struct ReadBack {
    std::string error;
    std::vector<std::string> texts;                 // the contents of the <text> elements
    std::vector<std::string> families;              // the font-family of each group of texts
    std::map<std::string, int> elements;            // how many of each element
};

ReadBack read_svg(const std::string& document) {
    QXmlStreamReader xml(QByteArray::fromStdString(document));
    ReadBack read;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const std::string name = xml.name().toString().toStdString();
        ++read.elements[name];
        if (name == "g" && xml.attributes().hasAttribute("font-family"))
            read.families.push_back(xml.attributes().value("font-family").toString().toStdString());
        if (name == "text") read.texts.push_back(xml.readElementText().toStdString());
    }
    if (xml.hasError()) read.error = xml.errorString().toStdString();
    return read;
}

std::string svg_of(const RecordedPicture& picture) { return svg_document(picture, ProportionalSvgTextLayout()); }

struct HostileText {
    const char* written;
    const char* read;  // what an XML reader gives back
};

// Markup characters come back as typed; what XML 1.0 cannot hold (control characters, broken
// UTF-8, surrogates, U+FFFF) comes back as U+FFFD, one per byte that could not be read.
const HostileText hostile_texts[] = {
    {"Puits <3> & \"Moulin\"", "Puits <3> & \"Moulin\""},
    {"l'Étang ]]> <![CDATA[x]]>", "l'Étang ]]> <![CDATA[x]]>"},
    {"<!-- --> <?pi?> &amp; &#0;", "<!-- --> <?pi?> &amp; &#0;"},
    {"δ18O ‰ µS/cm Aïe 水 𝄞", "δ18O ‰ µS/cm Aïe 水 𝄞"},
    {"a\x01" "b\x1f" "c\x7f", "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\x7f"},
    {"tab\there", "tab\there"},
    {"latin1 \xE9t\xE9", "latin1 \xEF\xBF\xBDt\xEF\xBF\xBD"},
    {"cut \xC3", "cut \xEF\xBF\xBD"},
    {"surrogate \xED\xA0\x80!", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD!"},
    {"overlong \xC0\xBC", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
    {"nonchar \xEF\xBF\xBF", "nonchar \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
};

TEST(SvgWriter, HostileTextsStayValidXmlAndReadBackAsTyped) {
    RecordedPicture picture({400, 300});
    Font font;
    font.face = "Nom \"étrange\" <&>'";
    picture.set_font(font);
    for (const HostileText& text : hostile_texts) {
        picture.set_brush({white, BrushStyle::solid});  // with its box, then turned without
        picture.text_out(10, 10, text.written);
        Font turned = font;
        turned.escapement = 450;
        picture.set_font(turned);
        picture.set_brush({white, BrushStyle::clear});
        picture.text_out(200, 150, text.written);
        picture.set_font(font);
    }
    const ReadBack read = read_svg(svg_of(picture));
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.texts.size(), 2 * std::size(hostile_texts));
    for (std::size_t i = 0; i < std::size(hostile_texts); ++i) {
        EXPECT_EQ(read.texts[2 * i], hostile_texts[i].read) << hostile_texts[i].written;
        EXPECT_EQ(read.texts[2 * i + 1], hostile_texts[i].read) << hostile_texts[i].written;
    }
    ASSERT_FALSE(read.families.empty());
    EXPECT_EQ(read.families.front(), font.face);
}

TEST(SvgWriter, ARepeatedSymbolIsDefinedOnceAndPlacedWhereverItComes) {
    RecordedPicture picture({500, 500});
    const auto star = [](int x, int y) {
        return std::vector<Point>{{x, y + 10}, {x + 4, y}, {x + 8, y + 10}, {x, y + 4}, {x + 8, y + 4}};
    };
    picture.set_pen({black, 1, PenStyle::solid, PenMode::copy});
    for (const Rgb colour : {Rgb{255, 0, 0}, Rgb{0, 0, 255}}) {
        picture.set_brush({colour, BrushStyle::solid});
        for (int i = 0; i < 40; ++i) picture.polygon(star(10 * i, 7 * i));
    }
    const std::string svg = svg_of(picture);
    ReadBack read = read_svg(svg);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.elements["use"], 80);
    EXPECT_EQ(read.elements["path"], 1) << "one definition for both colours";
    EXPECT_NE(svg.find("x=\"390\" y=\"273\""), std::string::npos) << "the last star where it was drawn";
}

TEST(SvgWriter, AnEmptyPictureIsAWholeDocumentOfItsSize) {
    const RecordedPicture empty({0, 0});
    const std::string svg = svg_of(empty);
    ReadBack read = read_svg(svg);
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.elements["svg"], 1);
    EXPECT_NE(svg.find("viewBox=\"0 0 1 1\""), std::string::npos);
}

}  // namespace
