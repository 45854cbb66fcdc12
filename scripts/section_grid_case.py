#!/usr/bin/env python3
"""Writes a data file of a concrete section holding a grid of bars, edited
with EDIT SECT: the section drawing then places one number per bar among
many, which times the placer of the drawings' texts.

usage: section_grid_case.py [COLUMNS ROWS] > grid.kvo   (default 50 x 40,
2,000 bars in a 2.0 x 1.0 m wall)
"""
import sys


def main():
    columns, rows = (int(sys.argv[1]), int(sys.argv[2])) if len(sys.argv) == 3 else (50, 40)
    width, height = 2.0, 1.0
    cover = 0.05
    lines = [
        "$ Voile de {:.2f} x {:.2f} m, grille de {} x {} HA10".format(width, height, columns, rows),
        "KVO",
        "TITR 'Grille de barres'",
        "MATE BETO C30 TITR 'Beton C30/37' FCK 30 PREC NON FIN_MATE",
        "MATE ACIE B500 TITR 'Acier B500B' FYK 500 TYPE T_B FIN_MATE",
        "SECT GRILLE TITR 'Grille'",
        "  CONT B TITR 'Beton' MATE C30 RECT HAUT {} LARG {} FIN_RECT".format(height, width),
        "    FERR BARRES TITR 'Barres' MATE B500 DIAM 10",
        "      POIN",
    ]
    number = 0
    for j in range(rows):
        z = -height / 2 + cover + j * (height - 2 * cover) / max(rows - 1, 1)
        for i in range(columns):
            y = -width / 2 + cover + i * (width - 2 * cover) / max(columns - 1, 1)
            number += 1
            lines.append("        NUME {} Y {:.4f} Z {:.4f}".format(number, y, z))
    lines += ["      FIN_POIN", "    FIN_FERR", "  FIN_CONT", "FIN_SECT", "EDIT SECT GRILLE", "FIN_"]
    print("\n".join(lines))


if __name__ == "__main__":
    main()
