#!/usr/bin/python3
"""Writes the tiny climate-factor workbooks the consumption tests import.

Needs python3-xlwt (not a build dependency: the workbooks are committed). Run it from the
repository root when a fixture has to change:  tools/make-climate-fixtures.py
"""
import datetime
import os

import xlwt

OUT = os.path.join("tests", "module", "consumption", "fixtures")
DATE = xlwt.easyxf(num_format_str="DD.MM.YYYY")


def klimafaktoren(name, header=("Zeitraum", "Postleitzahl"), sheet="Klimafaktoren",
                  start_2021="01.01.2021", factor_99=1.2, start_2022=datetime.date(2022, 1, 1),
                  start_2023="2023-01-01", factor_1067="1,10", plz_99=99999):
    """Three yearly periods (text, date cells, text) and two stations."""
    book = xlwt.Workbook(encoding="utf-8")
    s = book.add_sheet(sheet)
    s.write(0, 0, header[0])
    s.write(2, 0, header[1])
    s.write(0, 2, start_2021)
    s.write(1, 2, "31.12.2021")
    s.write(0, 3, start_2022, DATE)
    s.write(1, 3, datetime.date(2022, 12, 31), DATE)
    s.write(0, 4, start_2023)
    s.write(1, 4, "2023-12-31")
    s.write(3, 0, 1067)
    s.write(3, 2, factor_1067)
    s.write(3, 3, 1.05)
    s.write(3, 4, "0,95")
    s.write(4, 0, plz_99)
    s.write(4, 2, factor_99)
    s.write(4, 3, "1,12")
    s.write(4, 4, 0.9)
    book.save(os.path.join(OUT, name))


def main():
    klimafaktoren("klima_gut.xls")
    klimafaktoren("klima_faktor_12.xls", factor_99=12)
    klimafaktoren("klima_datum_falsch.xls", start_2021="31.13.2021")
    klimafaktoren("klima_layout1.xls", header=("Jahr", "Postleitzahl"))
    klimafaktoren("klima_ohne_blatt.xls", sheet="Tabelle1")
    # Found by damaging workbooks: each of these was written into the climate data file.
    # A date cell of NaN, 1e308 or -1e6 reads as 1.1.1900 (FreeXL gives that for every
    # serial up to 1).
    klimafaktoren("klima_datum_nan.xls", start_2022=float("nan"))
    klimafaktoren("klima_datum_1e308.xls", start_2022=1e308)
    klimafaktoren("klima_datum_minus.xls", start_2022=-1e6)
    klimafaktoren("klima_faktor_111.xls", factor_1067="1,1,1")
    klimafaktoren("klima_plz_bruch.xls", plz_99=1067.5)
    klimafaktoren("klima_plz_doppelt.xls", plz_99=1067)
    klimafaktoren("klima_ueberlappung.xls", start_2023="2022-12-01")
    book = xlwt.Workbook(encoding="utf-8")
    s = book.add_sheet("Klimafaktoren")
    s.write(0, 0, "Zeitraum")
    s.write(2, 0, "Postleitzahl")
    s.write(0, 2, "01.01.2021")
    s.write(1, 2, "31.12.2021")
    s.write(3, 0, 1067)
    s.write(3, 2, 1.1)
    s.write(4, 0, "D-01")
    s.write(4, 2, 1.1)
    book.save(os.path.join(OUT, "klima_plz_text.xls"))


if __name__ == "__main__":
    main()
