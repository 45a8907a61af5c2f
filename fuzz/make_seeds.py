#!/usr/bin/env python3
"""Writes the seed inputs of each fuzz target into SEEDS/<target>/, in the target's own input
layout, from the test fixtures, the shipped files and the regression corpus:

    python3 fuzz/make_seeds.py build/fuzz/seeds [BIN]

BIN is the folder of the built fuzz tree's programs (for the XLS reader's answers)."""
import glob
import os
import subprocess
import sys
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SEEDS = sys.argv[1]
BIN = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "build", "fuzz", "bin")
PART = b"\n#part\n"
LARGEST = 256 * 1024  # larger seeds slow every run down without reaching new code


def source(*pattern):
    return sorted(glob.glob(os.path.join(ROOT, *pattern)))


def write(target, name, data):
    if len(data) > LARGEST:
        return
    folder = os.path.join(SEEDS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def main():
    regression = source("tests", "regression", "inputs", "*")
    for path in source("tests", "fixtures", "exchange", "*.txt") + source("tests", "fixtures", "exchange", "*.csv") + \
            source("data", "*.txt") + [p for p in regression if p.endswith((".txt", ".csv")) and "ternaire" not in p]:
        write("text_import", os.path.basename(path), read(path))
    prn = b'"","","Na"\n"3","","Source A x10","1.234","","0.5","0.12","","2.1"\n"",""," K"\n' \
          b'"5","","Source A x10","OVER","","0.5"\ndilution\n1955\n5\n'
    write("prn_import", "quoted", b"\x00" + prn)
    write("prn_import", "quoted_standards", b"\x09" + prn)
    write("prn_import", "tabs", b"\x00Rapport\tAA\nMg\n1\t\tS1\t0.5\n2\t\tCAL ZERO\t0\nFe\n1\t\tS1\t0.2\n")
    for path in [p for p in regression if p.endswith(".prn")]:
        write("prn_import", os.path.basename(path), b"\x00" + read(path))
    reader = os.path.join(BIN, "quelvane-xls-reader")
    for path in source("tests", "fixtures", "exchange", "*.xls") + [p for p in regression if p.endswith(".xls")]:
        write("xls", os.path.basename(path), b"\x01" + read(path))
        if os.path.exists(reader) and "regression" not in path:
            answer = subprocess.run([reader, path], capture_output=True, timeout=30).stdout
            write("xls", os.path.basename(path) + ".answer", b"\x00" + answer)
    for path in source("tests", "fixtures", "exchange", "*.xlsx"):
        with zipfile.ZipFile(path) as book:
            names = book.namelist()
            shared = book.read("xl/sharedStrings.xml") if "xl/sharedStrings.xml" in names else b""
            styles = book.read("xl/styles.xml") if "xl/styles.xml" in names else b""
            for sheet in [n for n in names if n.startswith("xl/worksheets/sheet")]:
                write("xlsx", os.path.basename(path) + "." + os.path.basename(sheet),
                      book.read(sheet) + PART + shared + PART + styles)
    for path in source("tests", "fixtures", "exchange", "*.ods"):
        with zipfile.ZipFile(path) as book:
            write("ods", os.path.basename(path), book.read("content.xml") + PART + book.read("META-INF/manifest.xml"))
    for path in source("tests", "fixtures", "exchange", "documents", "*.qvl") + source("data", "*.qvl") + \
            [p for p in regression if p.endswith(".qvl")]:
        write("document", os.path.basename(path), read(path))
    for path in source("data", "zones", "*") + source("tests", "fixtures", "diagrams", "*") + \
            [p for p in regression if "ternaire" in p]:
        write("zone_file", os.path.basename(path), read(path))
    shared_database = os.path.join(ROOT, "..", "shared", "fixtures", "phreeqc")
    for path in source("tests", "fixtures", "chemistry", "*.dat") + sorted(glob.glob(os.path.join(shared_database, "*.dat"))):
        write("wateq4f", os.path.basename(path), b"\x01" + read(path))
    write("wateq4f", "comma_table", b"\x00n\xb0,min\xe9ral_ions,\xe9quilibre,cste,Log(K(T)),Log(K(25)),K(T),"
          b"dH[kcal/Mol],A,B,C,D,E\r\n1,calcite,\"CaCO3 = Ca+2 + CO3-2\",Kc,x,-8.48,x,-2.297,-171.9065,-0.077993,"
          b"2839.319,71.595,0\r\n")
    write("settings", "settings", "'les lignes commençant par une appostophe sont ignorées (commentaires)\r\n"
          "langage = Quelvane_lng.en.txt\r\ntableur = OpenLibreOffice\r\nlibrairieX = 1\r\nlibrairie = Excel\r\n"
          "CO = 8.1\r\nd3H = 1960-12-01\r\nn_col_lointaine = 50.4\r\n".encode("cp1252"))
    for path in source("lang", "*.txt"):
        write("language", os.path.basename(path), read(path))


if __name__ == "__main__":
    main()
