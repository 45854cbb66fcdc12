#!/usr/bin/env python3
"""The mover of scripts/far_corpus.py moves the whole section, typed shapes
included: a RECT, a CIRC and a polygon moved 13 m (with D and without D)
give the note's area and inertias of the section at the origin, to the
printed digits, and those are the section's own (derived by hand, or by the
formulas of a regular polygon); the centre of gravity moved by 13 m. The
guide's example of every typed shape (examples/guide/formes.kvo) moved
keeps every area and inertia of its notes, each centre moved by 13 m; and
each effort of a line is carried with its own components.

Its classification of a run moved without D, from the printed lines of the
run at the origin, moved with D and moved without D (small notes written
here, and one data file run through kvo): a figure shifted by exactly the
offset, a moment carried by N times it, a strain plane's constant carried
by its curvatures, a tie of the printed digits and the noise of a zero are
the same; a figure differing beyond noise is different, with its line and
its relative difference; a precision warning is warned, the precision
refusal refused; a case that fails at the origin is counted apart, and a
move with D that does not give the origin's figures is kept in a class of
its own.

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


# The lines of a note at the origin, moved with D and moved without D; the
# offset, the statuses (origin, with D, without D), the class expected and,
# for a difference, the line without D expected to be named and its
# relative difference (to 2 significant digits).
NOTE_ORIGINE = """- Aire brut: 0.24000
- y cdg      (m) : 0.1500
> Nx: 0.50000 My: 0.10000 Mz: 0.0000
* Ex: -0.45346E-03
* Ry: 0.43670E-02
* Rz: 0.00000E+00
- Inertie y (m4) : 0.42188E-04
- Contrainte : 10.729
"""
# 13 m away: y 0.15 + 13; My 0.1 + 0.5 x 13 = 6.6, Mz 0 - 0.5 x 13 = -6.5;
# Ex -0.45346E-03 - (0.43670E-02 + 0) x 13 = -0.57224E-01.
NOTE_13 = """- Aire brut: 0.24000
- y cdg      (m) : 13.1500
> Nx: 0.50000 My: 6.6000 Mz: -6.5000
* Ex: -0.57224E-01
* Ry: 0.43670E-02
* Rz: 0.00000E+00
- Inertie y (m4) : 0.42188E-04
- Contrainte : 10.729
"""
AVERTI = "ATTENTION : Section S, attribut Y = 13.15 lu en simple precision : 13.1499996 (ecart 0.4E-06 m)\n"
REFUSE = (" Erreur de commande :\n      -  Section S, attribut Y = 1000.15 lu en simple precision : 1000.15002 "
          "(ecart 0.24E-04 m, 0.16E-02 de la longueur 0.15 m jusqu au point Y 1000 Z 0, plus de 1E-03) ; "
          "ecrire 1000.15D0\n")


def remplace(note, avant, apres):
    assert avant in note, avant
    return note.replace(avant, apres)


CLASSEMENTS = [
    ('figures shifted and carried exactly', NOTE_ORIGINE, NOTE_13, NOTE_13, '', 13.0, (0, 0, 0), 'same', None),
    ('a tie of the printed digits', NOTE_ORIGINE, NOTE_13, remplace(NOTE_13, '0.42188E-04', '0.42187E-04'), '',
     13.0, (0, 0, 0), 'same', None),
    ('the noise of a zero', NOTE_ORIGINE, NOTE_13, remplace(NOTE_13, 'Rz: 0.00000E+00', 'Rz: 0.31000E-11'), '',
     13.0, (0, 0, 0), 'same', None),
    # 10.735 for 10.729: 0.006 / 10.735 = 5.6E-04.
    ('a stress differing beyond noise', NOTE_ORIGINE, NOTE_13, remplace(NOTE_13, '10.729', '10.735'), '',
     13.0, (0, 0, 0), 'different and not warned', ('- Contrainte : 10.735', 5.6e-4)),
    # 1000.1504 for 1000.1500: 0.4E-3 m of the 0.1504 m from the origin,
    # 2.7E-03, where 1E-6 of 1000 m would have hidden it.
    ('a centre moved beside its section', NOTE_ORIGINE, remplace(NOTE_ORIGINE, ': 0.1500', ': 1000.1500'),
     remplace(NOTE_ORIGINE, ': 0.1500', ': 1000.1504'), '', 1000.0, (0, 0, 0), 'different and not warned',
     ('- y cdg (m) : 1000.1504', 2.7e-3)),
    ('a line the run without D adds', NOTE_ORIGINE, NOTE_13, NOTE_13 + 'Resultat : Non Equilibre sous : M\n', '',
     13.0, (0, 0, 0), 'different and not warned', ('Resultat : Non Equilibre sous : M', None)),
    ('a warned run', NOTE_ORIGINE, NOTE_13, remplace(NOTE_13, '10.729', '10.735'), AVERTI, 13.0, (0, 0, 0),
     'warned', None),
    ('a refused run', NOTE_ORIGINE, NOTE_13, '', REFUSE, 13.0, (0, 0, 1), 'refused', None),
    ('an origin failure', NOTE_ORIGINE, NOTE_13, NOTE_13, '', 13.0, (1, 1, 1), 'origin failed', None),
    # An interaction diagram's point about the data origin, printed at both
    # places, is not held against the move; a line the move with D prints
    # alone is.
    ('a diagram point placed in the data frame', NOTE_ORIGINE + 'Diagramme interaction\n0.94242E-01 2.4754\n',
     NOTE_13 + 'Diagramme interaction\n32.274 2.4754\n', NOTE_13 + 'Diagramme interaction\n32.274 2.4754\n', '',
     13.0, (0, 0, 0), 'same', None),
    ('a message the move with D prints alone', NOTE_ORIGINE, NOTE_13 + "Diagramme d'interactions vide\n",
     NOTE_13 + "Diagramme d'interactions vide\n", '', 13.0, (0, 0, 0), 'with D not as at origin', None),
    ('a move with D that changes the area', NOTE_ORIGINE, remplace(NOTE_13, '0.24000', '15.840'),
     remplace(NOTE_13, '0.24000', '15.840'), '', 13.0, (0, 0, 0), 'with D not as at origin', None),
]


def sortie(far_corpus, dossier, statut, note, err):
    os.makedirs(dossier)
    for nom, texte in (('cas.txt', note), ('cas.err', err)):
        with open(os.path.join(dossier, nom), 'w', encoding='utf-8') as f:
            f.write(texte)
    return far_corpus.lire_sortie(dossier, statut, err, '')


def classements(far_corpus, kvo):
    fautes = []
    with tempfile.TemporaryDirectory() as dossier:
        for n, (nom, origine, avec_d, sans_d, err, decalage, statuts, attendue, ligne) in enumerate(CLASSEMENTS):
            runs = [sortie(far_corpus, os.path.join(dossier, '%d_%d' % (n, k)), s, note, err if k == 2 else '')
                    for k, (s, note) in enumerate(zip(statuts, (origine, avec_d, sans_d)))]
            classe, ecarts, pas_repris = far_corpus.classer(runs[0], runs[1], runs[2], decalage)
            if classe != attendue:
                fautes.append('%s: classed %s, %s expected (%s)' % (nom, classe, attendue, ecarts))
                continue
            # Every figure of the note moved 13 m is its origin's carried.
            if avec_d is NOTE_13 and statuts[0] == 0 and pas_repris:
                fautes.append('%s: %d line(s) moved with D not taken back to the origin' % (nom, pas_repris))
            if ligne is None:
                continue
            nommees = [(e[3], e[4]) for e in ecarts if e[0] == 'txt']
            bon = len(nommees) == 1 and ' '.join(nommees[0][0].split()) == ligne[0] and (
                (ligne[1] is None and nommees[0][1] is None) or
                (ligne[1] is not None and nommees[0][1] is not None and
                 abs(nommees[0][1] - ligne[1]) <= 0.05 * ligne[1]))
            if not bon:
                fautes.append('%s: differences %s, %s expected' % (nom, nommees, ligne))
    # A data file that kvo refuses at the origin (a word it does not know) is
    # counted apart at every offset, never as the same.
    resultats = far_corpus.traiter(kvo, 'faute.kvo', TETE + 'RECT HAUT 0.5 LARG 0.3 FIN_RECT' + PIED.replace(
        'EDIT SECT S', 'MOTI SECT S'), [13.0, 1000.0], None)
    for decalage, r in sorted(resultats.items()):
        if r['class'] != 'origin failed':
            fautes.append('a file failing at the origin, %g m: classed %s' % (decalage, r['class']))
    return fautes


def main():
    kvo, source = os.path.abspath(sys.argv[1]), sys.argv[2]
    sys.path.insert(0, os.path.join(source, 'scripts'))
    import far_corpus
    fautes = classements(far_corpus, kvo)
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
    # The frame word in full, and a CISA effort: its torque carried by
    # FZ 1 x 13 - FY 0 x 13 = 13.
    ligne = far_corpus.deplacer("CISA SECT S REPE GEOMETRIQUE EFFO 'x' FY 0 FZ 1 MX 0 FIN_CISA", DECALAGE, True)
    attendue = "CISA SECT S REPE GEOMETRIQUE EFFO 'x' FY 0.0D0 FZ 1.0D0 MX 13.0D0 FIN_CISA"
    if ligne != attendue:
        fautes.append('a CISA effort carried as %r, %r expected' % (ligne, attendue))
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
