#!/usr/bin/env python3
"""Writes the data files of the design's whole-run timings into a folder.

    scripts/dime_bench_cases.py [--graine SEED] <folder>

Each file designs one section under one ELU set (DIME, no JUST), so that a
whole run of kvo on it times the least-steel search:

- caisson_aleatoire_1000.kvo: the box girder 1.20 x 0.80 of
  tests/data/dime_caisson_quatre_zones (slabs 0.15, webs 0.20, four
  designable zones: five HA25 in each slab at z = +/-0.33, three HA20 in
  each web at y = +/-0.5) under the 1 000 random efforts of the design's
  property test: the Mersenne twister mt19937 seeded 1002, each draw u
  uniform in [-1, 1) as the C++ library makes it, N = 0.3 + 0.7 u1,
  My = 1.5 u2, Mz = 0.9 u3, each effort followed by its image (N, My, -Mz).
- seize_zones_2400.kvo: a pier 2.40 x 1.20 with 2 400 bars in 16 designable
  zones of 150 bars (three layers of 50 at 50, 80 and 110 mm from the face):
  six zones along each long face (y from -1.1 to 1.1), two along each short
  face (z from -0.45 to 0.45). 200 efforts: 50 drawn with a fixed seed
  (N from -2 to 15 MN, moments turning about the section at 0.6 to 1 of
  My 12, Mz 24 MN.m) and their three images about the axes, so that every
  zone has an effort of its own that binds.
- rotation_3000.kvo, rotation_10000.kvo: the two-zone rotating skew bending
  of the benchmark: the beam 0.30 x 0.50 with three HA32 at z = 0.2 and
  three at z = -0.2, each row a zone, under n efforts N -0.10,
  My 0.05 + 0.15 cos t, Mz 0.06 sin t, t = 2 pi k / n.
- poteau_coins_traction.kvo, poteau_coins_traction_20.kvo, _200.kvo,
  _1000.kvo: the column
  0.40 x 0.40 of the four-face case with four HA16 at its corners
  (y, z = +/-0.15) that are not designed, the middles of its faces
  designable (HAUT, BAS: one HA25 at z = +/-0.15; DROITE, GAUCHE: one at
  y = +/-0.15), under a pure tension N = -0.8 MN alone, and under n = 20,
  200 and 1 000 pure tensions N = -0.1 - 0.7 k / (n - 1) (k = 0 to n - 1),
  the largest -0.8.
- caisson_tournant_pleine_taille.kvo: the full-size twin of
  tests/data/dime_caisson_efforts_1e-9.kvo (the box girder above under its
  turning load of 38 efforts, designed then justified in one run), every
  effort of that file times 1E9 and written with nine decimals: the pair
  times how the design follows the efforts' scale.

- poteau_confine_aleatoire_1000.kvo: the column 0.30 x 0.60 of
  tests/data/dime_poteau_confine_compression (four designable confined
  faces, four fixed HA16 corners) under 1 000 efforts drawn by Python's
  random.Random(1002): N uniform in [-1, 5.5], My in [-0.3, 0.3], Mz in
  [-0.15, 0.15], written with nine decimals: a set of compressions and
  bending whose search certifies its least by the programme.
- poteau_circulaire_aleatoire_1000.kvo: the circular column 0.50 of
  the shared case dime_poteau_circulaire_non_optimale (48 sides, two
  designable confined zones: five HA20 on the upper arc, three HA25 on
  the lower) under 1 000 efforts drawn by Python's random.Random(1002):
  N uniform in [-1, 4.5], My and Mz in [-0.3, 0.3], nine decimals.

--graine SEED draws the three random sets (the box girder's, the confined
column's and the circular column's) from SEED instead of 1002: other
draws of the same kind, so that a timing does not rest on one draw. The
other cases do not change with it. Without it the files are those of
every earlier figure, byte for byte.

Values are written with twelve decimals, as the benchmark writes them (the
confined column's with nine).
"""

import math
import os
import random
import re
import sys

ENTETE = (
    "KVO\n"
    "MATE BETO C30 TITR 'C30/37' FCK 30 PREC NON FATI TOUS NON FIN_MATE\n"
)


class Mt19937:
    """The 32-bit Mersenne twister seeded as std::mt19937(seed)."""

    def __init__(self, graine):
        self.mt = [0] * 624
        self.mt[0] = graine & 0xFFFFFFFF
        for i in range(1, 624):
            p = self.mt[i - 1]
            self.mt[i] = (1812433253 * (p ^ (p >> 30)) + i) & 0xFFFFFFFF
        self.index = 624

    def _tourner(self):
        mt = self.mt
        for i in range(624):
            y = (mt[i] & 0x80000000) | (mt[(i + 1) % 624] & 0x7FFFFFFF)
            v = mt[(i + 397) % 624] ^ (y >> 1)
            if y & 1:
                v ^= 0x9908B0DF
            mt[i] = v
        self.index = 0

    def __call__(self):
        if self.index >= 624:
            self._tourner()
        y = self.mt[self.index]
        self.index += 1
        y ^= y >> 11
        y ^= (y << 7) & 0x9D2C5680
        y ^= (y << 15) & 0xEFC60000
        y ^= y >> 18
        return y

    def canonique(self):
        """A double in [0, 1) from two draws, low word first."""
        somme = float(self()) + float(self()) * 4294967296.0
        r = somme / 18446744073709551616.0
        return r if r < 1.0 else math.nextafter(1.0, 0.0)

    def uniforme(self, a, b):
        return self.canonique() * (b - a) + a


def reel(v):
    return "%.12f" % v


def efforts_soll(nom, section, titre, efforts):
    lignes = [f"SOLL {nom} SECT {section} TITR '{titre}' REPE GEOM ETAT ELU DURA SITU SERV POND\n"]
    for j, (n, my, mz) in enumerate(efforts):
        lignes.append(f" EFFO G TITR 'E{j + 1}' N {reel(n)} MY {reel(my)} MZ {reel(mz)} FIN_EFFO\n")
    lignes.append("FIN_ETAT FIN_SOLL\n")
    return "".join(lignes)


# The seed of the random sets (--graine).
GRAINE = 1002


def caisson_aleatoire(n):
    g = Mt19937(GRAINE if n == 1000 else n + 2)
    efforts = []
    while len(efforts) < n:
        e = (1.0 * (0.3 + 0.7 * g.uniforme(-1.0, 1.0)), 1.5 * g.uniforme(-1.0, 1.0), 0.9 * g.uniforme(-1.0, 1.0))
        efforts.append(e)
        efforts.append((e[0], e[1], -e[2]))
    del efforts[n:]
    return (
        ENTETE
        + "MATE ACIE B500 TITR 'B500B confine' FYK 500 CONF OUI FIN_MATE\n"
        "SECT S TITR 'Caisson 120x80'\n"
        " CONT BETON TITR 'Beton' MATE C30\n"
        "  POIN NUME 1 Y -0.6 Z -0.4 NUME 2 Y 0.6 Z -0.4 NUME 3 Y 0.6 Z 0.4 NUME 4 Y -0.6 Z 0.4 FIN_POIN\n"
        "  EVID VIDE TITR 'Vide'\n"
        "   POIN NUME 5 Y -0.4 Z -0.25 NUME 6 Y 0.4 Z -0.25 NUME 7 Y 0.4 Z 0.25 NUME 8 Y -0.4 Z 0.25 FIN_POIN\n"
        "  FIN_EVID\n"
        "  FERR HOURDS TITR 'Hourdis superieur' MATE B500 DIAM 25 DIME OUI\n"
        "   POIN NUME 11 Y -0.5 Z 0.33 NUME 12 Y -0.25 Z 0.33 NUME 13 Y 0.0 Z 0.33 NUME 14 Y 0.25 Z 0.33"
        " NUME 15 Y 0.5 Z 0.33 FIN_POIN FIN_FERR\n"
        "  FERR HOURDI TITR 'Hourdis inferieur' MATE B500 DIAM 25 DIME OUI\n"
        "   POIN NUME 16 Y -0.5 Z -0.33 NUME 17 Y -0.25 Z -0.33 NUME 18 Y 0.0 Z -0.33 NUME 19 Y 0.25 Z -0.33"
        " NUME 20 Y 0.5 Z -0.33 FIN_POIN FIN_FERR\n"
        "  FERR AMED TITR 'Ame droite' MATE B500 DIAM 20 DIME OUI\n"
        "   POIN NUME 21 Y 0.5 Z -0.15 NUME 22 Y 0.5 Z 0.0 NUME 23 Y 0.5 Z 0.15 FIN_POIN FIN_FERR\n"
        "  FERR AMEG TITR 'Ame gauche' MATE B500 DIAM 20 DIME OUI\n"
        "   POIN NUME 24 Y -0.5 Z -0.15 NUME 25 Y -0.5 Z 0.0 NUME 26 Y -0.5 Z 0.15 FIN_POIN FIN_FERR\n"
        " FIN_CONT\n"
        "FIN_SECT\n"
        + efforts_soll("ALEA", "S", "Efforts aleatoires", efforts)
        + "DIME S SOLL ALEA FIN_DIME\n"
        "FIN_\n"
    )


def zones_pile():
    """The 16 zones of the pier: (name, title, [(y, z)] of 150 bars)."""
    zones = []
    retraits = (0.05, 0.08, 0.11)
    largeur = 2.2 / 6.0
    for face, signe in (("N", 1.0), ("S", -1.0)):
        for k in range(6):
            y0 = -1.1 + k * largeur
            points = [
                (y0 + (i + 0.5) * largeur / 50.0, signe * (0.6 - r)) for r in retraits for i in range(50)
            ]
            zones.append((f"{face}{k + 1}", f"Face {'haute' if signe > 0 else 'basse'} {k + 1}", points))
    for face, signe in (("E", 1.0), ("O", -1.0)):
        for k in range(2):
            z0 = -0.45 + k * 0.45
            points = [(signe * (1.2 - r), z0 + (i + 0.5) * 0.45 / 50.0) for r in retraits for i in range(50)]
            zones.append((f"{face}{k + 1}", f"Face {'droite' if signe > 0 else 'gauche'} {k + 1}", points))
    return zones


def seize_zones():
    texte = [
        ENTETE,
        "MATE ACIE B500 TITR 'B500B' FYK 500 FIN_MATE\n",
        "SECT P TITR 'Pile 240x120'\n",
        " CONT BETON TITR 'Beton' MATE C30 RECT HAUT 1.2 LARG 2.4 FIN_RECT\n",
    ]
    numero = 1
    for nom, titre, points in zones_pile():
        texte.append(f"  FERR {nom} TITR '{titre}' MATE B500 DIAM 12 DIME OUI\n   POIN\n")
        for y, z in points:
            texte.append(f"    NUME {numero} Y {y:.6f} Z {z:.6f}\n")
            numero += 1
        texte.append("   FIN_POIN\n  FIN_FERR\n")
    texte.append(" FIN_CONT\nFIN_SECT\n")
    g = Mt19937(2400)
    efforts = []
    for _ in range(50):
        n = g.uniforme(-2.0, 15.0)
        a = g.uniforme(0.0, 2.0 * math.pi)
        s = g.uniforme(0.6, 1.0)
        my, mz = 12.0 * s * math.cos(a), 24.0 * s * math.sin(a)
        efforts += [(n, my, mz), (n, -my, mz), (n, my, -mz), (n, -my, -mz)]
    texte.append(efforts_soll("PILE", "P", "Efforts de la pile", efforts))
    texte.append("DIME P SOLL PILE FIN_DIME\nFIN_\n")
    return "".join(texte)


def rotation(n):
    efforts = []
    for j in range(n):
        t = 2.0 * 3.14159265358979323846 * j / n
        efforts.append((-0.10, 0.05 + 0.15 * math.cos(t), 0.06 * math.sin(t)))
    return (
        ENTETE
        + "MATE ACIE B500 TITR 'B500' FYK 500 FIN_MATE\n"
        "SECT S TITR 'Poutre 30x50'\n"
        " CONT BETON TITR 'Beton' MATE C30 RECT HAUT 0.5 LARG 0.3 FIN_RECT\n"
        "  FERR SUP TITR 'Superieurs' MATE B500 DIAM 32 DIME OUI\n"
        "   POIN NUME 1 Y -0.1 Z 0.2 NUME 2 Y 0.0 Z 0.2 NUME 3 Y 0.1 Z 0.2 FIN_POIN FIN_FERR\n"
        "  FERR INF TITR 'Inferieurs' MATE B500 DIAM 32 DIME OUI\n"
        "   POIN NUME 4 Y -0.1 Z -0.2 NUME 5 Y 0.0 Z -0.2 NUME 6 Y 0.1 Z -0.2 FIN_POIN FIN_FERR\n"
        " FIN_CONT\nFIN_SECT\n"
        + efforts_soll("DEG", "S", "Efforts", efforts)
        + "DIME S SOLL DEG FIN_DIME\nFIN_\n"
    )


def poteau_coins_traction(n):
    efforts = [(-0.8 if n == 1 else -0.1 - 0.7 * k / (n - 1), 0.0, 0.0) for k in range(n)]
    return (
        ENTETE
        + "MATE ACIE B500 TITR 'B500' FYK 500 FIN_MATE\n"
        "SECT S TITR 'Poteau 40x40 coins fixes'\n"
        " CONT BETON TITR 'Beton' MATE C30 RECT HAUT 0.4 LARG 0.4 FIN_RECT\n"
        "  FERR COINS TITR 'Coins' MATE B500 DIAM 16 DIME NON\n"
        "   POIN NUME 1 Y -0.15 Z -0.15 NUME 2 Y 0.15 Z -0.15 NUME 3 Y 0.15 Z 0.15 NUME 4 Y -0.15 Z 0.15"
        " FIN_POIN FIN_FERR\n"
        "  FERR HAUT TITR 'Face haute' MATE B500 DIAM 25 DIME OUI\n"
        "   POIN NUME 11 Y 0.0 Z 0.15 FIN_POIN FIN_FERR\n"
        "  FERR BAS TITR 'Face basse' MATE B500 DIAM 25 DIME OUI\n"
        "   POIN NUME 12 Y 0.0 Z -0.15 FIN_POIN FIN_FERR\n"
        "  FERR DROITE TITR 'Face droite' MATE B500 DIAM 25 DIME OUI\n"
        "   POIN NUME 13 Y 0.15 Z 0.0 FIN_POIN FIN_FERR\n"
        "  FERR GAUCHE TITR 'Face gauche' MATE B500 DIAM 25 DIME OUI\n"
        "   POIN NUME 14 Y -0.15 Z 0.0 FIN_POIN FIN_FERR\n"
        " FIN_CONT\nFIN_SECT\n"
        + efforts_soll("TRAC", "S", "Tractions", efforts)
        + "DIME S SOLL TRAC FIN_DIME\nFIN_\n"
    )


def poteau_confine_aleatoire(n):
    """The shared confined column under n efforts of Python's own random."""
    alea = random.Random(GRAINE)
    efforts = []
    for _ in range(n):
        efforts.append((alea.uniform(-1.0, 5.5), alea.uniform(-0.3, 0.3), alea.uniform(-0.15, 0.15)))
    lignes = [ENTETE,
        "MATE ACIE B500BC TITR 'B500B confine' FYK 500 TYPE T_B CONF OUI FIN_MATE\n"
        "SECT S TITR 'Poteau'\n"
        " CONT BETON TITR 'Beton' MATE C30\n"
        '  POIN NUME 1 Y -0.15D0 Z -0.3D0 NUME 2 Y 0.15D0 Z -0.3D0 NUME 3 Y 0.15D0 Z 0.3D0 NUME 4 Y -0.15D0 Z 0.3D0 FIN_POIN\n'
        "  FERR NOR TITR 'N' MATE B500BC DIAM 25 DIME OUI POIN NUME 101 Y 0.0D0 Z 0.25D0 FIN_POIN FIN_FERR\n"
        "  FERR SUD TITR 'S' MATE B500BC DIAM 20 DIME OUI POIN NUME 201 Y -0.04D0 Z -0.25D0 NUME 202 Y 0.04D0 Z -0.25D0 FIN_POIN FIN_FERR\n"
        "  FERR EST TITR 'E' MATE B500BC DIAM 20 DIME OUI\n"
        '   POIN NUME 301 Y 0.1D0 Z -0.125D0 NUME 302 Y 0.1D0 Z 0.0D0 NUME 303 Y 0.1D0 Z 0.125D0 FIN_POIN FIN_FERR\n'
        "  FERR OUE TITR 'O' MATE B500BC DIAM 20 DIME OUI POIN NUME 401 Y -0.1D0 Z -0.0625D0 NUME 402 Y -0.1D0 Z 0.0625D0 FIN_POIN FIN_FERR\n"
        "  FERR ANG TITR 'Angles' MATE B500BC DIAM 16 DIME NON\n"
        '   POIN NUME 501 Y -0.1D0 Z -0.25D0 NUME 502 Y 0.1D0 Z -0.25D0 NUME 503 Y 0.1D0 Z 0.25D0 NUME 504 Y -0.1D0 Z 0.25D0 FIN_POIN FIN_FERR\n'
        ' FIN_CONT\n'
        'FIN_SECT\n'
        "SOLL L SECT S TITR 'Aleatoire' REPE GEOM ETAT ELU DURA SITU SERV POND\n"]
    for j, (n_, my, mz) in enumerate(efforts):
        lignes.append(f" EFFO G TITR 'E{j + 1}' N {n_:.9f} MY {my:.9f} MZ {mz:.9f} FIN_EFFO\n")
    lignes.append("FIN_ETAT FIN_SOLL\nDIME S SOLL L FIN_DIME\nFIN_\n")
    return "".join(lignes)


def poteau_circulaire_aleatoire(n):
    """The shared circular column of two confined arcs under n efforts."""
    alea = random.Random(GRAINE)
    efforts = []
    for _ in range(n):
        efforts.append((alea.uniform(-1.0, 4.5), alea.uniform(-0.3, 0.3), alea.uniform(-0.3, 0.3)))
    lignes = [ENTETE,
        "MATE ACIE B500BC TITR 'B500B confine' FYK 500 TYPE T_B CONF OUI FIN_MATE\n"
        "SECT S TITR 'Poteau circulaire deux zones'\n"
        " CONT BETON TITR 'Beton' MATE C30\n"
        "  POIN CERC Y_CE 0 Z_CE 0 DIAM 0.5 NOMB 48 NUME 1 FIN_CERC FIN_POIN\n"
        "  FERR ARC TITR '5 HA20' MATE B500BC DIAM 20 DIME OUI POIN NUME 101 Y 0.173205D0 Z 0.1D0\n"
        "   NUME 102 Y 0.1D0 Z 0.173205D0 NUME 103 Y 0.0D0 Z 0.2D0 NUME 104 Y -0.1D0 Z 0.173205D0\n"
        "   NUME 105 Y -0.173205D0 Z 0.1D0 FIN_POIN FIN_FERR\n"
        "  FERR BAS TITR '3 HA25' MATE B500BC DIAM 25 DIME OUI POIN NUME 201 Y -0.141421D0 Z -0.141421D0\n"
        "   NUME 202 Y 0.0D0 Z -0.2D0 NUME 203 Y 0.141421D0 Z -0.141421D0 FIN_POIN FIN_FERR\n"
        " FIN_CONT\n"
        "FIN_SECT\n"
        "SOLL L SECT S TITR 'Aleatoire' REPE GEOM ETAT ELU DURA SITU SERV POND\n"]
    for j, (n_, my, mz) in enumerate(efforts):
        lignes.append(f" EFFO G TITR 'E{j + 1}' N {n_:.9f} MY {my:.9f} MZ {mz:.9f} FIN_EFFO\n")
    lignes.append("FIN_ETAT FIN_SOLL\nDIME S SOLL L FIN_DIME\nFIN_\n")
    return "".join(lignes)


def caisson_tournant_pleine_taille():
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data",
                          "dime_caisson_efforts_1e-9.kvo")
    with open(source, encoding="ascii") as f:
        donnees = f.read()

    def fois_1e9(m):
        return m.group(1) + "%.9f" % (float(m.group(2).replace("D", "E")) * 1e9)

    return re.sub(r"\b(N |MY |MZ )([-+0-9.]+D[-+][0-9]+)", fois_1e9, donnees)


CAS = {
    "caisson_aleatoire_1000": lambda: caisson_aleatoire(1000),
    "seize_zones_2400": seize_zones,
    "rotation_3000": lambda: rotation(3000),
    "rotation_10000": lambda: rotation(10000),
    "poteau_coins_traction": lambda: poteau_coins_traction(1),
    "poteau_coins_traction_20": lambda: poteau_coins_traction(20),
    "poteau_coins_traction_200": lambda: poteau_coins_traction(200),
    "poteau_coins_traction_1000": lambda: poteau_coins_traction(1000),
    "caisson_tournant_pleine_taille": caisson_tournant_pleine_taille,
    "poteau_confine_aleatoire_1000": lambda: poteau_confine_aleatoire(1000),
    "poteau_circulaire_aleatoire_1000": lambda: poteau_circulaire_aleatoire(1000),
}


def main(argv):
    global GRAINE
    usage = f"usage: {argv[0]} [--graine SEED] <folder>"
    arguments = argv[1:]
    if len(arguments) == 3 and arguments[0] == "--graine":
        try:
            GRAINE = int(arguments[1])
        except ValueError:
            print(usage, file=sys.stderr)
            return 2
        if GRAINE < 0:
            print(usage, file=sys.stderr)
            return 2
        arguments = arguments[2:]
    if len(arguments) != 1:
        print(usage, file=sys.stderr)
        return 2
    os.makedirs(arguments[0], exist_ok=True)
    for nom, donnees in CAS.items():
        with open(os.path.join(arguments[0], nom + ".kvo"), "w", encoding="ascii", newline="\n") as f:
            f.write(donnees())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
