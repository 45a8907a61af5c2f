#!/usr/bin/env python3
"""Writes the hostile and broken inputs of the regression corpus into inputs/ (run by hand; the
results are committed, so the test never waits for them):

    python3 tests/regression/make_inputs.py

Each input once made a reader crash, hang, fill the memory or accept less than the file held.
The XLS inputs are byte mutations of tests/fixtures/exchange/same.xls that crash freexl; they
were found by mutating that file at random and keeping what made freexl fail (see xls_crashes.txt
for their recipes), so this script rebuilds them from the recipes rather than searching again."""
import os
import struct
import zipfile
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "inputs")
FIXTURES = os.path.join(HERE, "..", "fixtures")

HEADINGS = ["Nom", "Ca", "Mg", "Na", "K", "HCO3", "Cl", "SO4"]
VALUES = ["12.5", "3.25", "8", "1.5", "250.4", "10", "20"]


def path(name):
    return os.path.join(OUT, name)


# ---------------------------------------------------------------- ODS

ODS_HEAD = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
            'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
            'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2">'
            '<office:body><office:spreadsheet><table:table table:name="Analyses">')
ODS_TAIL = '</table:table></office:spreadsheet></office:body></office:document-content>'
MANIFEST = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">'
            '<manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>'
            '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
            '</manifest:manifest>')


def text_cell(text, repeat=None):
    attribute = f' table:number-columns-repeated="{repeat}"' if repeat else ''
    return f'<table:table-cell office:value-type="string"{attribute}><text:p>{escape(text)}</text:p></table:table-cell>'


def row(cells, repeat=None):
    attribute = f' table:number-rows-repeated="{repeat}"' if repeat else ''
    return f'<table:table-row{attribute}>{"".join(cells)}</table:table-row>'


def heading_row():
    return row([text_cell(h) for h in HEADINGS])


def sample_row(name):
    return row([text_cell(name)] + [text_cell(v) for v in VALUES])


def write_ods(name, content_chunks):
    """content_chunks: strings, or a generator for parts too large to hold."""
    with zipfile.ZipFile(path(name), "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        z.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.spreadsheet",
                   compress_type=zipfile.ZIP_STORED)
        z.writestr("META-INF/manifest.xml", MANIFEST)
        with z.open("content.xml", "w", force_zip64=True) as part:
            for chunk in content_chunks:
                part.write(chunk.encode())


def ods_inputs():
    for depth, label in ((100_000, "100k"), (1_000_000, "1m")):
        cell = ('<table:table-cell office:value-type="string"><text:p>' + '<text:span>' * depth + 'Captage' +
                '</text:span>' * depth + '</text:p></table:table-cell>')
        write_ods(f"ods_nested_spans_{label}.ods", [ODS_HEAD, heading_row(), row([cell]), ODS_TAIL])
    # Repeat counts at the edge of 32 bits, on rows and cells that hold text.
    write_ods("ods_rows_repeated_2p31.ods",
              [ODS_HEAD, heading_row(), row([text_cell("Source")] + [text_cell(v) for v in VALUES], 2147483647),
               ODS_TAIL])
    write_ods("ods_columns_repeated_2p31.ods",
              [ODS_HEAD, heading_row(), row([text_cell("Source"), text_cell("12.5", 2147483647), text_cell("9")]),
               ODS_TAIL])
    write_ods("ods_repeats_past_64_bits.ods",
              [ODS_HEAD, heading_row(),
               row([text_cell("Source"), text_cell("12.5", 99999999999999999999)], 18446744073709551617), ODS_TAIL])
    # A text row repeated past the analysis limit with a text cell repeated across the sheet.
    for rows, columns in ((10_600, 1_024), (1_000_000, 4_096), (2147483647, 16_384)):
        write_ods(f"ods_text_row_{rows}_by_{columns}.ods",
                  [ODS_HEAD, heading_row(), row([text_cell("Source"), text_cell("12.5", columns)], rows), ODS_TAIL])

    def huge_content():
        yield ODS_HEAD + heading_row()
        block = sample_row("Source") * 40  # under the 32 KB window of deflate
        for _ in range(200 * 1024 * 1024 // len(block) + 1):
            yield block
        yield ODS_TAIL
    write_ods("ods_content_200mb.ods", huge_content())

    def huge_cell():  # 200 MB inside one cell: nothing to stop at but the size
        yield ODS_HEAD + heading_row() + '<table:table-row><table:table-cell office:value-type="string"><text:p>'
        block = "Captage " * 2048
        for _ in range(200 * 1024 * 1024 // len(block) + 1):
            yield block
        yield '</text:p></table:table-cell></table:table-row>' + ODS_TAIL
    write_ods("ods_one_cell_200mb.ods", huge_cell())
    write_ods("ods_part_declares_2gb.ods", [ODS_HEAD, heading_row(), sample_row("Source"), ODS_TAIL])
    declare_size(path("ods_part_declares_2gb.ods"), "content.xml", 2 * 1024 ** 3)


# ---------------------------------------------------------------- XLSX

CONTENT_TYPES = ('<?xml version="1.0" encoding="UTF-8"?>'
                 '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                 '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                 '<Default Extension="xml" ContentType="application/xml"/>'
                 '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
                 '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
                 '</Types>')
ROOT_RELS = ('<?xml version="1.0" encoding="UTF-8"?>'
             '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
             '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>'
             '</Relationships>')
WORKBOOK = ('<?xml version="1.0" encoding="UTF-8"?>'
            '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
            'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
            '<sheets><sheet name="Analyses" sheetId="1" r:id="rId1"/></sheets></workbook>')
WORKBOOK_RELS = ('<?xml version="1.0" encoding="UTF-8"?>'
                 '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                 '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>'
                 '</Relationships>')
SHEET_HEAD = ('<?xml version="1.0" encoding="UTF-8"?>'
              '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>')
SHEET_TAIL = '</sheetData></worksheet>'


def column_letters(column):
    letters = ""
    while column > 0:
        column, rest = divmod(column - 1, 26)
        letters = chr(ord("A") + rest) + letters
    return letters


def xlsx_cell(reference, text):
    return f'<c r="{reference}" t="inlineStr"><is><t>{escape(text)}</t></is></c>'


def xlsx_row(number, texts):
    cells = "".join(xlsx_cell(f"{column_letters(i + 1)}{number}", t) for i, t in enumerate(texts))
    return f'<row r="{number}">{cells}</row>'


def write_xlsx(name, sheet_chunks):
    with zipfile.ZipFile(path(name), "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        z.writestr("[Content_Types].xml", CONTENT_TYPES)
        z.writestr("_rels/.rels", ROOT_RELS)
        z.writestr("xl/workbook.xml", WORKBOOK)
        z.writestr("xl/_rels/workbook.xml.rels", WORKBOOK_RELS)
        with z.open("xl/worksheets/sheet1.xml", "w", force_zip64=True) as part:
            for chunk in sheet_chunks:
                part.write(chunk.encode())


def xlsx_inputs():
    def far_cells():
        yield SHEET_HEAD + xlsx_row(1, HEADINGS)
        for r in range(2, 20_002):
            yield f'<row r="{r}">{xlsx_cell(f"XFD{r}", "loin")}</row>'
        yield SHEET_TAIL
    write_xlsx("xlsx_20000_rows_in_column_xfd.xlsx", far_cells())

    def huge_sheet():
        yield SHEET_HEAD + xlsx_row(1, HEADINGS)
        block = "".join(f'<row><c t="inlineStr"><is><t>Source</t></is></c><c><v>12.5</v></c></row>' for _ in range(200))
        for _ in range(200 * 1024 * 1024 // len(block) + 1):
            yield block
        yield SHEET_TAIL
    write_xlsx("xlsx_sheet_200mb.xlsx", huge_sheet())

    def huge_merges():
        yield SHEET_HEAD + xlsx_row(1, HEADINGS) + xlsx_row(2, ["Source"] + VALUES) + '</sheetData><mergeCells>'
        block = '<mergeCell ref="A1:XFD1048576"/>' * 500
        for _ in range(200 * 1024 * 1024 // len(block) + 1):
            yield block
        yield '</mergeCells></worksheet>'
    write_xlsx("xlsx_merges_200mb.xlsx", huge_merges())
    write_xlsx("xlsx_part_declares_2gb.xlsx", [SHEET_HEAD, xlsx_row(1, HEADINGS), xlsx_row(2, ["Source"] + VALUES),
                                               SHEET_TAIL])
    declare_size(path("xlsx_part_declares_2gb.xlsx"), "xl/worksheets/sheet1.xml", 2 * 1024 ** 3)
    write_xlsx("xlsx_billion_laughs.xlsx", [
        '<?xml version="1.0"?><!DOCTYPE w [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">'
        '<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;"><!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">'
        '<!ENTITY e "&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;"><!ENTITY f "&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;">]>'
        '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>',
        xlsx_row(1, HEADINGS), '<row r="2"><c r="A2" t="inlineStr"><is><t>&f;&f;&f;&f;&f;&f;&f;&f;</t></is></c></row>',
        SHEET_TAIL])


def declare_size(zip_path, member, size):
    """Makes the zip claim `size` uncompressed bytes for `member`, in its local and central headers."""
    data = bytearray(open(zip_path, "rb").read())
    name = member.encode()
    at = 0
    while True:
        at = data.find(b"PK\x01\x02", at)
        if at < 0:
            break
        name_length = struct.unpack_from("<H", data, at + 28)[0]
        if bytes(data[at + 46:at + 46 + name_length]) == name:
            struct.pack_into("<I", data, at + 24, size)
            local = struct.unpack_from("<I", data, at + 42)[0]
            struct.pack_into("<I", data, local + 22, size)
        at += 4
    open(zip_path, "wb").write(bytes(data))


# ---------------------------------------------------------------- text, PRN

TEXT_HEADING = "Nom\tCa\tMg\tNa\tK\tHCO3\tCl\tSO4"
TEXT_LINE = "Source\t12.5\t3.25\t8\t1.5\t250.4\t10\t20"


def write_text(name, lines, end="\r\n", last_end=True):
    with open(path(name), "w", encoding="cp1252", newline="") as f:
        f.write(end.join(lines) + (end if last_end else ""))


def prn_sample(label, value):
    return f'"","","{label}","{value}","0.1234","","0.1","2"'


def text_inputs():
    write_text("text_line_repeated_30000.txt", [TEXT_HEADING] + [TEXT_LINE] * 30_000)
    write_text("csv_line_repeated_30000.csv", [TEXT_HEADING.replace("\t", ";")] + [TEXT_LINE.replace("\t", ";")] * 30_000)
    write_text("prn_line_repeated_30000.prn", ['"","","Na"'] + [prn_sample("Source", "12.5")] * 30_000)
    write_text("prn_10500_lines.prn", ['"","","Na"'] + [prn_sample(f"E{k}", "12.5") for k in range(1, 10_501)])
    write_text("prn_10600_samples.prn", ['"","","Na"'] + [prn_sample(f"E{k}", "12.5") for k in range(1, 10_601)])
    lines = [TEXT_HEADING] + [f"Source {k}\t12.5\t3.25\t8\t1.5\t250.4\t10\t20" for k in range(1, 6)]
    # Cut in the middle of the sixth analysis: the name "Captag" and nothing after it.
    write_text("text_cut_mid_line.txt", lines + ["Captag"], last_end=False)
    write_text("csv_cut_mid_line.csv", [line.replace("\t", ";") for line in lines] + ["Captag"], last_end=False)
    prn = ['"","","Na"'] + [prn_sample(f"E{k}", "12.5") for k in range(1, 6)] + ['"","","K"'] + \
          [prn_sample(f"E{k}", "1.5") for k in range(1, 4)]
    write_text("prn_cut_mid_line.prn", prn + ['"","","E4 x 2","1'], last_end=False)


# ---------------------------------------------------------------- documents

def document_inputs():
    full = open(os.path.join(FIXTURES, "exchange", "documents", "full.qvl"), "rb").read()
    lines = full.split(b"\r\n")
    # Cut before the end mark: inside the last label section, the six lines of a record missing.
    cut = full[: full.rindex(b"~& XY")]
    open(path("document_cut_before_end.qvl"), "wb").write(cut)
    open(path("document_cut_mid_table.qvl"), "wb").write(full[: full.index(b"~GROUPES") - 9])
    for label, value in (("x", b"4294967606"), ("y", b"-9223372036854775808")):
        text = bytearray(full)
        at = text.index(b"~& piper \xe9tiquettes xy_i_A\r\n")
        record = text.index(b"\r\n", at) + 2  # the count line
        record = text.index(b"\r\n", record) + 2  # the slot line
        field = text.index(b"\r\n", record) + 2  # point x
        if label == "y":
            field = text.index(b"\r\n", field) + 2
        end = text.index(b"\r\n", field)
        text[field:end] = value
        open(path(f"document_label_{label}_out_of_range.qvl"), "wb").write(bytes(text))
    older = open(os.path.join(FIXTURES, "exchange", "documents", "older_format.qvl"), "rb").read()
    open(path("document_older_format_cut.qvl"), "wb").write(older[: older.index(b"2,") + 6])
    table = [TEXT_HEADING.replace("Nom", "n\tNom")] + [f"{k}\tSource {k}\t12.5\t3.25\t8\t1.5\t250.4\t10\t20"
                                                       for k in range(1, 6)]
    write_text("table_cut_mid_line.tsv", table + ["6\tCaptag"], last_end=False)
    del lines


# ---------------------------------------------------------------- zone files

def zone_inputs():
    zone = open(os.path.join(FIXTURES, "diagrams", "quadrants.ternaire.txt"), "rb").read()

    def replaced(old, new):
        assert old in zone
        return zone.replace(old, new, 1)
    open(path("zone_count_100000000.ternaire.txt"), "wb").write(replaced(b"& nombre\r\n2\r\n4\r\n3", b"& nombre\r\n2\r\n4\r\n100000000"))
    open(path("zone_count_2147483647.ternaire.txt"), "wb").write(replaced(b"& nombre\r\n2\r\n4\r\n3", b"& nombre\r\n2\r\n4\r\n2147483647"))
    open(path("zone_coordinates_1e300.ternaire.txt"), "wb").write(replaced(b"50,600,950,600", b"1e300,600,-1e300,600"))
    open(path("zone_cut_at_90_percent.ternaire.txt"), "wb").write(zone[: zone.index(b"haut")])


# ---------------------------------------------------------------- XLS

def xls_inputs():
    """Recipes: one line per input, 'name offset=byte offset=byte ...' (hexadecimal bytes)."""
    source = open(os.path.join(FIXTURES, "exchange", "same.xls"), "rb").read()
    recipes = os.path.join(HERE, "xls_crashes.txt")
    if not os.path.exists(recipes):
        return
    for line in open(recipes):
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        data = bytearray(source)
        for change in words[1:]:
            offset, byte = change.split("=")
            data[int(offset)] = int(byte, 16)
        open(path(words[0]), "wb").write(bytes(data))


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    ods_inputs()
    xlsx_inputs()
    text_inputs()
    document_inputs()
    zone_inputs()
    xls_inputs()
