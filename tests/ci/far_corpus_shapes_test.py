#!/usr/bin/env python3
"""The mover of scripts/far_corpus.py moves the whole section, typed shapes
included: a RECT, a CIRC and a polygon moved 13 m (with D and without D)
give the note's area and inertias of the section at the origin, to the
printed digits, and those are the section's own (derived by hand, or by the
formulas of a regular polygon); the centre of gravity moved by 13 m. The
guide's example of every typed shape (examples/guide/formes.kvo) moved
keeps every area and inertia of its notes, each centre moved by 13 m; and
each effort of a line is carried with its own components.

    far_corpus_shapes_test.py <kvo> <source folder>
"""
import math
import os
import re
import subprocess
import sys
import tempfile

TETE = "KVO\nMATE BETO C30 TITR 'C30/37' FCK 30 PREC NON FIN_MATE\nSECT S TITR 'Forme'\n CONT C TITR 'Beton' MATE C30 "
PIED = " FIN_CONT\nFIN_SECT\nEDIT SECT S\nFIN_\n"

# The 25-gon of a CIRC of diameter 0.5: n triangles from the centre, each of
# angle a = 2 pi / n; area n R^2 sin(a) / 2, and about either axis through
# the centre half the polar moment n R^4 sin(a) (2 + cos a) / 12.
N, R = 25, 0.25
A = 2.0 * math.pi / N
CERCLE = (N * R * R * math.sin(A) / 2.0, N * R ** 4 * math.sin(A) * (2.0 + math.cos(A)) / 24.0)

# Each case: its zone text, its area (m2), inertias about y and z (m4), and
# its centre of gravity at the origin.
CAS = [
    # 0.3 wide, 0.5 high: 0.15, 0.3 x 0.5^3 / 12, 0.5 x 0.3^3 / 12.
    ('rectangle', 'RECT HAUT 0.5 LARG 0.3 FIN_RECT', 0.15, 0.003125, 0.001125, (0.0, 0.0)),
    ('cercle', 'CIRC DIAM 0.5 FIN_CIRC', CERCLE[0], CERCLE[1], CERCLE[1], (0.0, 0.0)),
    # A T: flange 0.8 x 0.12 on a web 0.3 x 0.48, bottom at z = 0. Area
    # 0.096 + 0.144 = 0.24, z of the centre (0.096 x 0.54 + 0.144 x 0.24) /
    # 0.24 = 0.36; Iy = 0.8 x 0.12^3/12 + 0.096 x 0.18^2 + 0.3 x 0.48^3/12
    # + 0.144 x 0.12^2 = 0.008064; Iz = 0.12 x 0.8^3/12 + 0.48 x 0.3^3/12
    # = 0.0062.
    ('polygone', 'POIN NUME 1 Y -0.15 Z 0 NUME 2 Y 0.15 Z 0 NUME 3 Y 0.15 Z 0.48\n'
     '  NUME 4 Y 0.4 Z 0.48 NUME 5 Y 0.4 Z 0.6 NUME 6 Y -0.4 Z 0.6\n'
     '  NUME 7 Y -0.4 Z 0.48 NUME 8 Y -0.15 Z 0.48 FIN_POIN',
     0.24, 0.008064, 0.0062, (0.0, 0.36)),
]
DECALAGE = 13.0


def lancer(kvo, donnees):
    with tempfile.TemporaryDirectory() as dossier:
        with open(os.path.join(dossier, 'cas.kvo'), 'w', encoding='latin-1') as f:
            f.write(donnees)
        p = subprocess.run([kvo, 'cas.kvo'], cwd=dossier, capture_output=True, timeout=300)
        chemin = os.path.join(dossier, 'cas.txt')
        note = open(chemin, encoding='utf-8').read() if os.path.exists(chemin) else ''
    return p.returncode, note


def caracteristiques(note):
    """The gross characteristics of the note: the texts of y cdg, z cdg,
    area, inertia y, inertia z (the first block of each)."""
    valeurs = {}
    for mot in ('y cdg', 'z cdg', 'Aire', 'Inertie y', 'Inertie z'):
        m = re.search(r'- ' + re.escape(mot) + r'\s+\([^)]*\) : (\S+)', note)
        valeurs[mot] = m.group(1) if m else None
    return valeurs


def toutes(note):
    """Every centre, area and inertia of the note, in order."""
    return re.findall(r'- (y cdg|z cdg|Aire|Inertie y|Inertie z)\s+\([^)]*\) : (\S+)', note)


def proche(texte, attendu):
    """The printed value within half a unit of its fifth significant digit
    (at most 5E-5 of the value)."""
    return abs(float(texte) - attendu) <= 5e-5 * abs(attendu)


def main():
    kvo, source = os.path.abspath(sys.argv[1]), sys.argv[2]
    sys.path.insert(0, os.path.join(source, 'scripts'))
    import far_corpus
    fautes = []
    for nom, zone, aire, iy, iz, cdg in CAS:
        donnees = TETE + zone + PIED
        statut, note = lancer(kvo, donnees)
        origine = caracteristiques(note)
        if statut != 0 or None in origine.values():
            fautes.append('%s: the origin ran with status %d, characteristics %s' % (nom, statut, origine))
            continue
        for mot, attendu in (('Aire', aire), ('Inertie y', iy), ('Inertie z', iz)):
            if not proche(origine[mot], attendu):
                fautes.append('%s: %s %s at the origin, %.6g by hand' % (nom, mot, origine[mot], attendu))
        for d in (True, False):
            deplace = far_corpus.deplacer(donnees, DECALAGE, d)
            if re.search(r'\b(RECT|CIRC)\b', deplace):
                fautes.append('%s: the moved data keep the typed shape: %s' % (nom, deplace))
            statut_d, note_d = lancer(kvo, deplace)
            loin = caracteristiques(note_d)
            avec = 'with D' if d else 'without D'
            if statut_d != 0:
                fautes.append('%s %s: status %d' % (nom, avec, statut_d))
                continue
            for mot in ('Aire', 'Inertie y', 'Inertie z'):
                if loin[mot] != origine[mot]:
                    fautes.append('%s %s: %s %s moved, %s at the origin' % (nom, avec, mot, loin[mot], origine[mot]))
            for mot, c in (('y cdg', cdg[0]), ('z cdg', cdg[1])):
                if loin[mot] is None or abs(float(loin[mot]) - (c + DECALAGE)) > 1e-3:
                    fautes.append('%s %s: %s %s moved, %.4f expected' % (nom, avec, mot, loin[mot], c + DECALAGE))
    # Two efforts on one line of REPE GEOM, each carried with its own N:
    # the first's MY 0.2 + 1 x 13 and MZ -1 x 13, the second's MY as given.
    ligne = far_corpus.deplacer("SOLL L SECT S REPE GEOM ETAT ELU DURA SITU SERV POND\n"
                                " EFFO G TITR 'A' N 1 MY 0.2 FIN_EFFO EFFO G TITR 'B' MY 0.3 FIN_EFFO FIN_ETAT FIN_SOLL",
                                DECALAGE, True).split('\n')[1]
    attendue = " EFFO G TITR 'A' N 1.0D0 MZ -13.0D0 MY 13.2D0 FIN_EFFO EFFO G TITR 'B' MY 0.3D0 FIN_EFFO FIN_ETAT FIN_SOLL"
    if ligne != attendue:
        fautes.append('efforts of one line carried as %r, %r expected' % (ligne, attendue))
    # Every typed shape: the gross, net and homogenised characteristics of
    # each section, in the note's order.
    formes = open(os.path.join(source, 'examples', 'guide', 'formes.kvo'), encoding='latin-1').read()
    statut, note = lancer(kvo, formes)
    origine = toutes(note)
    if statut != 0 or not origine:
        fautes.append('formes: the origin ran with status %d' % statut)
    for d in (True, False):
        statut_d, note_d = lancer(kvo, far_corpus.deplacer(formes, DECALAGE, d))
        loin = toutes(note_d)
        if statut_d != 0 or len(loin) != len(origine):
            fautes.append('formes %s: status %d, %d values against %d' % (d, statut_d, len(loin), len(origine)))
            continue
        for (mot, o), (_, l) in zip(origine, loin):
            if 'cdg' in mot:
                bon = abs(float(l) - (float(o) + DECALAGE)) <= 1.5e-4  # each printed to 4 decimals
            else:
                bon = l == o
            if not bon:
                fautes.append('formes %s: %s %s moved, %s at the origin' % (d, mot, l, o))
    for f in fautes:
        print(f)
    print('%d fault(s)' % len(fautes))
    return 1 if fautes else 0


if __name__ == '__main__':
    sys.exit(main())
