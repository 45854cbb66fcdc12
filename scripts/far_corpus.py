#!/usr/bin/env python3
"""Counts what moving every data case and example far from the origin does.

Each .kvo of tests/data and examples (every folder below it) is run at the
origin, then moved by each offset (m) with D and without D, as the
far-sections test moves them (tests/datafiles/far_sections_test.cpp): the
coordinates of points, centres and ends moved, the efforts of REPE GEOM
carried. A typed shape (RECT, REC_, CIRC, TUBE, TE, TE_E, I_SY, I_NO,
CAIS), which the language places about the origin, becomes first the points the
program generates for it (a circle its CERC, a void its EVID block), then
moves with them.

Every printed line is compared: the console, the .err, the text note and
the HTML note by its text (the echo of the data written left out). The run
moved with D is compared with the origin's, each figure the move carries
taken back (a position less the offset, a moment about the data origin less
N times it, a strain plane's or neutral axis's constant term less its
curvatures times it); the run moved without D is compared with the run
moved with D. Two printed figures are the same within one unit of their
last digit, 1E-6 of their size (a position's size taken from the origin),
or both under 1E-9. Each run without D lands in one class:

  origin failed             the case ends with a non-zero status at the origin
  with D not as at origin   the move with D changes a figure (not one placed
                            in the data's frame) or the status: the file is
                            not moved whole, or the program moves it otherwise
  refused                   non-zero status with the precision refusal
  warned                    a precision warning ("... simple precision ...")
  same                      every line the same as moved with D
  different and not warned  a line differs: each is listed with its largest
                            relative difference

    scripts/far_corpus.py --kvo build/release/bin/kvo --root . [--cores 5-7]
        [--jobs 3] [--offsets 13 1000 10000] [--json out.json]
        [--outputs DIR [--reuse]] [--only REGEX]
"""
import argparse
import bisect
import concurrent.futures
import difflib
import glob
import html as htmlmod
import json
import math
import os
import re
import struct
import subprocess
import sys
import tempfile

NOMBRE = r'(-?[0-9]+\.?[0-9]*(?:[EeDd][+-]?[0-9]+)?)'
COORDONNEE = re.compile(r'(^|\s)(Y|Z|Y_CE|Z_CE|Y_OR|Z_OR|Y_EX|Z_EX)(\s+)' + NOMBRE)
COMPOSANTE = re.compile(r'(^|\s)(N|MY|MZ|FY|FZ|MX)(\s+)' + NOMBRE)
DEBUT_GEOM = re.compile(r'\bREPE\s+GEOM[A-Z]*\b', re.I)
FIN_BLOC = re.compile(r'\bFIN_(SOLL|CISA)\b')
LIEU = re.compile(r'Y:\s*-?[0-9.]+\s+Z:|[yz] cdg|[YZ]cg :|Centre Torsion en repere initial|\* My:|\* Mz:|> Nx:|'
                  r'Ex:|axe neutre|Num_Point|Repere\s+:')
LIGNE_POINTS = re.compile(r'^\s+(\d+)\s+-?[0-9.]+\s+-?[0-9.]+\s+(\S+)\s+(\S+)\s*$')
NOEUD = re.compile(r'^\s+-\s+\d+\s+-?[0-9.]+\s+-?[0-9.]+\s*$')
PAROI = re.compile(r'Pour la paroi:\s*\d+')


def reel(v, d):
    t = '%.15g' % v
    if 'e' in t:
        return t.replace('e', 'D' if d else 'E')
    if '.' not in t:
        t += '.0'
    return t + ('D0' if d else '')


def valeur(t):
    return float(t.replace('D', 'E').replace('d', 'E'))


# The typed shapes the mover turns into points, with their attribute words
# (compared on 4 letters, as the reader does); a count is read as an integer.
FORMES = {
    'RECT': ('HAUT', 'LARG'),
    'REC_': ('HAUT', 'LARG', 'EP_S', 'EP_I', 'EP_L', 'L_GO', 'H_GO'),
    'CIRC': ('DIAM', 'NOMB'),
    'TUBE': ('DIAM', 'EPAI', 'NOMB'),
    'TE': ('H_TO', 'L_TO', 'H_AM', 'L_AM'),
    'TE_E': ('H_TO', 'L_TO', 'H_EX', 'H_OR', 'L_EN', 'L_JO', 'H_JO'),
    'I_SY': ('H_TO', 'L_TO', 'H_TA', 'H_JO', 'L_JO', 'L_AM'),
    'I_NO': ('H_TO', 'LT_S', 'LT_I', 'HT_S', 'HT_I', 'HJ_S', 'HJ_I', 'LJ_S', 'LJ_I', 'L_AM'),
    'CAIS': ('H_TO', 'L_TO', 'H_EX', 'H_OR', 'L_EN', 'L_JO', 'H_JO', 'L_IN', 'CRET', 'E_IN', 'E_EX', 'E_AM',
             'H_GE', 'H_GI', 'L_GE', 'L_GI', 'DEVE'),
}
# The other words of an attribute of a shape.
ALIAS = {'REC_': {'EP_E': 'EP_S', 'E_SU': 'EP_S', 'E_EX': 'EP_S', 'E_IN': 'EP_I'}}
# The points of a circle when NOMB is not given; the tolerance on heights of
# the overhang T (single-precision 0.001).
POINTS_CERCLE = 25
TOLERANCE_FORME = struct.unpack('f', struct.pack('f', 0.001))[0]
NOMBRE_SEUL = re.compile(r'^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([EeDd][+-]?[0-9]+)?$')
ZONE = re.compile(r'^(CONT|EVID)', re.I)


def lue(t):
    """The value the reader takes for a number: a real without D is single precision."""
    v = valeur(t)
    if 'D' in t.upper() or ('.' not in t and 'E' not in t.upper()):
        return v
    return struct.unpack('f', struct.pack('f', v))[0]


def i_contour(h, ls, li, hs, hi, la, hjs, hji, ljs, lji, avec_largeur):
    haut_ame = -hs - hjs
    bas_ame = -h + hi + hji
    if not avec_largeur:
        return [(-ls / 2, 0.0), (-ls / 2, -hs), (-la / 2, haut_ame), (-la / 2, bas_ame), (-li / 2, -h + hi),
                (-li / 2, -h), (li / 2, -h), (li / 2, -h + hi), (la / 2, bas_ame), (la / 2, haut_ame),
                (ls / 2, -hs), (ls / 2, 0.0)]
    return [(-ls / 2, 0.0), (-ls / 2, -hs), (-la / 2 - ljs, -hs), (-la / 2, haut_ame), (-la / 2, bas_ame),
            (-la / 2 - lji, -h + hi), (-li / 2, -h + hi), (-li / 2, -h), (li / 2, -h), (li / 2, -h + hi),
            (la / 2 + lji, -h + hi), (la / 2, bas_ame), (la / 2, haut_ame), (la / 2 + ljs, -hs), (ls / 2, -hs),
            (ls / 2, 0.0)]


def caisson(a):
    """The box girder hanging below the middle of its top edge and its cell:
    tapered overhangs, haunches under their roots, webs that may lean,
    fillets in the cell's corners, the top surface on its cross-fall, the
    crest on the axis; the bottom width by its default when not given."""
    g = lambda k: a.get(k, 0.0)
    l_in = a['L_IN'] if 'L_IN' in a else a['L_TO'] - 2.0 * a['L_EN'] - (2.0 * a['L_JO'] if 'L_JO' in a else 0.0)
    s = -g('DEVE') / 100.0
    bord = a['L_TO'] / 2
    racine = bord - a['L_EN']
    fond = l_in / 2

    def incline(y, z):
        return (y, z + s * y)
    c = [(0.0, g('CRET')), incline(-bord, 0.0), incline(-bord, -a['H_EX']), incline(-racine, -a['H_OR'])]
    joues = 'L_JO' in a
    pied = racine - g('L_JO')
    if joues:
        c.append(incline(-pied, -a['H_OR'] - a['H_JO']))
    c += [(-fond, -a['H_TO']), (fond, -a['H_TO'])]
    if joues:
        c.append(incline(pied, -a['H_OR'] - a['H_JO']))
    c += [incline(racine, -a['H_OR']), incline(bord, -a['H_EX']), incline(bord, 0.0)]
    # The inner faces of the webs.
    hw = a['H_TO'] - a['H_OR'] - g('H_JO')
    bw = a['L_TO'] / 2 - a['L_EN'] - g('L_JO')
    t = (bw - l_in / 2) / hw
    y0 = l_in / 2 - a['E_AM'] / math.cos(math.atan(t))
    yi = y0 + t * a['E_IN']
    ye = y0 + t * (a['H_TO'] - a['E_EX'])
    zb = -a['H_TO'] + a['E_IN']
    zg = zb + g('H_GI')
    ygi = yi - g('L_GI')
    ygi2 = y0 + t * (a['E_IN'] + g('H_GI'))
    yge2 = ye - g('L_GE')
    yge = y0 + t * (a['H_TO'] - a['E_EX'] - g('H_GE'))
    zf = -a['E_EX'] - g('H_GE')
    bas, haut = 'L_GI' in a, 'L_GE' in a
    v = [incline(-yge2, -a['E_EX'])]
    if haut:
        v.append(incline(-yge, zf))
    if bas:
        v.append((-ygi2, zg))
    v += [(-ygi, zb), (ygi, zb)]
    if bas:
        v.append((ygi2, zg))
    if haut:
        v.append(incline(yge, zf))
    v.append(incline(yge2, -a['E_EX']))
    return c, v


def contours_forme(forme, a):
    """The outline of a typed shape and of its void (None when it has none),
    as the program generates them: a list of points, or a circle
    ('CERC', diameter, points)."""
    g = a.get
    if forme == 'RECT':
        y, z = a['LARG'] / 2, a['HAUT'] / 2
        return [(y, z), (-y, z), (-y, -z), (y, -z)], None
    if forme == 'REC_':
        b = a['LARG'] / 2
        c = b - a['EP_L']
        haut, bas = -a['EP_S'], -a['HAUT'] + a['EP_I']
        contour = [(b, 0.0), (-b, 0.0), (-b, -a['HAUT']), (b, -a['HAUT'])]
        if g('L_GO') is None:
            return contour, [(c, haut), (-c, haut), (-c, bas), (c, bas)]
        lg, hg = a['L_GO'], a['H_GO']
        return contour, [(c, haut - hg), (c - lg, haut), (-c + lg, haut), (-c, haut - hg), (-c, bas + hg),
                         (-c + lg, bas), (c - lg, bas), (c, bas + hg)]
    if forme in ('CIRC', 'TUBE'):
        n = int(g('NOMB', POINTS_CERCLE))
        vide = ('CERC', a['DIAM'] - 2.0 * a['EPAI'], n) if forme == 'TUBE' else None
        return ('CERC', a['DIAM'], n), vide
    if forme == 'TE':
        f, t, m = a['H_TO'] - a['H_AM'], a['L_TO'] / 2, a['L_AM'] / 2
        return [(-t, 0.0), (-t, -f), (-m, -f), (-m, -a['H_TO']), (m, -a['H_TO']), (m, -f), (t, -f), (t, 0.0)], None
    if forme == 'I_SY':
        hj = g('H_JO', 0.0)
        lj = g('L_JO', 0.0)
        return i_contour(a['H_TO'], a['L_TO'], a['L_TO'], a['H_TA'], a['H_TA'], a['L_AM'], hj, hj, lj, lj,
                         'L_JO' in a), None
    if forme == 'I_NO':
        hs, hi = (a['HJ_S'], a['HJ_I']) if 'HJ_S' in a else (0.0, 0.0)
        ls, li = (a['LJ_S'], a['LJ_I']) if 'LJ_S' in a else (0.0, 0.0)
        return i_contour(a['H_TO'], a['LT_S'], a['LT_I'], a['HT_S'], a['HT_I'], a['L_AM'], hs, hi, ls, li,
                         'LJ_S' in a), None
    if forme == 'CAIS':
        return caisson(a)
    # TE_E
    bord = a['L_TO'] / 2
    racine = bord - a['L_EN']
    p = [(-bord, 0.0), (-bord, -a['H_EX']), (-racine, -a['H_OR'])]
    if 'L_JO' not in a:
        if abs(a['H_OR'] - a['H_TO']) > TOLERANCE_FORME:
            p += [(-racine, -a['H_TO']), (racine, -a['H_TO'])]
    else:
        pied = racine - a['L_JO']
        z_joue = -a['H_OR'] - a['H_JO']
        p.append((-pied, z_joue))
        if abs(a['H_JO'] + a['H_OR'] - a['H_TO']) > TOLERANCE_FORME:
            p += [(-pied, -a['H_TO']), (pied, -a['H_TO'])]
        p.append((pied, z_joue))
    p += [(racine, -a['H_OR']), (bord, -a['H_EX']), (bord, 0.0)]
    return p, None


def exact(v):
    """A double written with D so that the reader takes it exactly."""
    t = repr(float(v))
    if 'e' in t:
        return t.replace('e', 'D')
    return t + 'D0'


def points_forme(contour, numeros):
    """The POIN block of an outline at the origin, numbered from the numbers
    given, on lines of its own."""
    if contour[0] == 'CERC':
        _, diametre, n = contour
        premier = numeros(n)
        return '\n  POIN CERC Y_CE 0.0D0 Z_CE 0.0D0 DIAM %s NOMB %d NUME %d FIN_CERC FIN_POIN\n' % (
            exact(diametre), n, premier)
    # One point a line: a line of the data holds 200 characters.
    premier = numeros(len(contour))
    return '\n  POIN\n' + ''.join('   NUME %d Y %s Z %s\n' % (premier + k, exact(y), exact(z))
                                 for k, (y, z) in enumerate(contour)) + '  FIN_POIN\n'


def masquer(donnees):
    """The text with its comments and quoted texts blanked, lengths kept."""
    sortie = []
    for ligne in donnees.split('\n'):
        m = list(ligne)
        dans = False
        for i, c in enumerate(m):
            if c == "'":
                dans = not dans
                m[i] = ' '
            elif dans:
                m[i] = ' '
            elif c == '$':
                m[i:] = ' ' * (len(m) - i)
                break
        sortie.append(''.join(m))
    return '\n'.join(sortie)


def numeros_ecrits(mots):
    """The point numbers the data give: each NUME, and the numbers an arc, a
    circle or a line of points takes from its NUME (NOMB of them, times GROU)."""
    pris = set()
    i = 0
    while i < len(mots):
        mot = mots[i][2].upper()[:4]
        if mot in ('ARC', 'CERC', 'DROI'):
            j, lus = i + 1, {}
            while j + 1 < len(mots) and not mots[j][2].upper().startswith('FIN_'):
                if mots[j][2].upper()[:4] in ('NUME', 'NOMB', 'GROU') and mots[j + 1][2].isdigit():
                    lus[mots[j][2].upper()[:4]] = int(mots[j + 1][2])
                j += 1
            if 'NUME' in lus:
                pris.update(range(lus['NUME'], lus['NUME'] + lus.get('NOMB', 1) * lus.get('GROU', 1)))
            i = j
        elif mot == 'NUME' and i + 1 < len(mots) and mots[i + 1][2].isdigit():
            pris.add(int(mots[i + 1][2]))
        i += 1
    return pris


def formes_en_points(donnees):
    """The data with every typed shape written with numeric values turned into
    the points the program generates for it at the origin; a shape with a
    value it cannot take (an expression, a variable) is left as written."""
    masque = masquer(donnees)
    mots = [(m.start(), m.end(), m.group(0)) for m in re.finditer(r'\S+', masque)]
    pris = numeros_ecrits(mots)
    prochain = [9999]

    def numeros(n):
        # n consecutive numbers below the last given, none of them written in the file.
        while any(k in pris for k in range(prochain[0] - n + 1, prochain[0] + 1)):
            prochain[0] -= 1
        premier = prochain[0] - n + 1
        prochain[0] = premier - 1
        return premier

    remplacements = []
    zone = None
    i = 0
    while i < len(mots):
        mot = mots[i][2].upper()
        if ZONE.match(mot) and i + 1 < len(mots) and not mot.startswith('FIN_'):
            zone = mots[i + 1][2]
        forme = mot if mot in ('TE', 'TE_E') else mot[:4] if mot[:4] in FORMES and mot[:4] != 'TE' else None
        if forme is None or zone is None:
            i += 1
            continue
        attributs, j, bon = {}, i + 1, True
        while j + 1 < len(mots) and not mots[j][2].upper().startswith('FIN_'):
            nom = mots[j][2].upper()[:4]
            nom = ALIAS.get(forme, {}).get(nom, nom)
            if nom not in FORMES[forme] or nom in attributs or not NOMBRE_SEUL.match(mots[j + 1][2]):
                bon = False
                break
            attributs[nom] = lue(mots[j + 1][2])
            # A value the reader refuses (a length not above 0, fewer than 11
            # points of a circle) leaves the shape as written, refused alike.
            if not (abs(attributs[nom]) < 25 if nom == 'DEVE' else attributs[nom] > (10 if nom == 'NOMB' else 0)):
                bon = False
                break
            j += 2
        if not bon or j >= len(mots) or not mots[j][2].upper().startswith('FIN_'):
            i += 1
            continue
        try:
            contour, vide = contours_forme(forme, attributs)
        except KeyError:  # a required value not given: the program refuses it as written
            i = j + 1
            continue
        if (contour[0] == 'CERC' and contour[2] > 2000) or (vide and vide[0] == 'CERC' and vide[2] > 2000):
            i = j + 1
            continue
        texte = points_forme(contour, numeros)
        if vide is not None:
            # The void the program makes has no title, which its note prints so.
            texte += "  EVID %s TITR 'Non Renseignee' %s  FIN_EVID\n" % ((zone.rstrip() + '_E')[:32],
                                                                     points_forme(vide, numeros))
        remplacements.append((mots[i][0], mots[j][1], texte))
        i = j + 1
    for debut, fin, texte in reversed(remplacements):
        donnees = donnees[:debut] + texte + donnees[fin:]
    return donnees


def porter_effort(texte, decalage, d):
    """The components of one effort carried to the section moved by the offset."""
    c = {m.group(2): valeur(m.group(4)) for m in COMPOSANTE.finditer(texte)}
    n, fy, fz = c.get('N', 0.0), c.get('FY', 0.0), c.get('FZ', 0.0)

    def porter(m):
        mot, v = m.group(2), valeur(m.group(4))
        if mot == 'MY':
            v = c['MY'] + n * decalage
        if mot == 'MZ':
            v = c['MZ'] - n * decalage
        if mot == 'MX':
            v = c['MX'] + fz * decalage - fy * decalage
        t = m.group(1) + mot + m.group(3) + reel(v, d)
        if mot == 'N' and n != 0.0 and 'MY' not in c:
            t += ' MY ' + reel(n * decalage, d)
        if mot == 'N' and n != 0.0 and 'MZ' not in c:
            t += ' MZ ' + reel(-n * decalage, d)
        return t
    return COMPOSANTE.sub(porter, texte)


# The blocks whose numbers N, MY, MZ, FY, FZ and MX are efforts.
DEBUT_EFFORTS = re.compile(r'\b(SOLL|CISA)\b')
FIN_EFFORTS = re.compile(r'\bFIN_(SOLL|CISA)\b')


def efforts_avec_d(code):
    """Every effort component of the line written with D (a number already
    with an exponent or a D kept)."""
    def ecrire(m):
        t = m.group(4)
        if re.search(r'[EeDd]', t):
            return m.group(0)
        return m.group(1) + m.group(2) + m.group(3) + reel(valeur(t), True)
    return COMPOSANTE.sub(ecrire, code)


def deplacer(donnees, decalage, d, efforts_d=False):
    """The data moved by the offset; with d every moved value written with D,
    with efforts_d every effort too (those not carried)."""
    donnees = formes_en_points(donnees)
    sortie = []
    geom = False
    efforts = False
    for ligne in donnees.split('\n'):
        code, commentaire = (ligne.split('$', 1)[0], '$' + ligne.split('$', 1)[1]) if '$' in ligne else (ligne, '')
        if DEBUT_GEOM.search(code):
            geom = True
        bouge = COORDONNEE.sub(lambda m: m.group(1) + m.group(2) + m.group(3) + reel(valeur(m.group(4)) + decalage, d),
                               code)
        if geom and 'EFFO' in code:
            # Each effort of the line carried with its own components.
            bouge = ''.join(porter_effort(morceau, decalage, d) for morceau in re.split(r'(?=\bEFFO\b)', bouge))
        if DEBUT_EFFORTS.search(code):
            efforts = True
        if efforts and d and efforts_d:
            bouge = efforts_avec_d(bouge)
        if FIN_BLOC.search(code):
            geom = False
        if FIN_EFFORTS.search(code):
            efforts = False
        sortie.append(bouge + commentaire)
    return '\n'.join(sortie)


# ---------------------------------------------------------------------------
# What a run prints, line by line.
#
# Every printed output of a run is read: the console (its standard output
# and error), the error file (.err), the text note and the HTML note (by its
# text). The data the script wrote are echoed by the console and the .err;
# those echo lines repeat the words written (with D or without), not a figure
# the run computed, and are left out. The precision warnings are kept apart:
# they decide whether a run is warned, and are not compared.

CANAUX = ('console', 'err', 'txt', 'html')
NOMBRE_IMPRIME = re.compile(r'(?<![A-Za-z0-9_.])[+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[EeDd][+-]?[0-9]+)?'
                            r'(?![A-Za-z0-9_.])')
# A point's or a wall's number: the points of a typed shape written out by
# the mover take numbers of their own, and so may the walls they bound; the
# number of a data line, which a typed shape written out as points moves.
NUMERO = re.compile(r'((?:Point|Num_Point)\s*:\s*|Pour la paroi\s*:\s*|\bligne\s+)[0-9]+')
# The precision warnings of the program ("... lu en simple precision ...",
# "... calcule en simple precision ...", "... ecrire les coordonnees avec D")
# and its precision refusal.
AVERTISSEMENT = re.compile(r'simple precision|ecrire les coordonnees avec D')
REFUS = re.compile(r'plus de 1E-03\) ; ecrire')
# The messages of the .err that begin one blank in, as an echo's continuation does.
MESSAGE_ERR = re.compile(r'^ (Execution|Erreur|ARRET|ATTENTION|MESSAGE>|ANALYSE>|\*\*\*)')
# Two printed figures are the same when they differ by at most one unit of
# their last printed digit (a tie of the digits), by at most 1E-6 of their
# size (the noise of their own computation), or are both below 1E-9 (the
# noise of a zero).
BRUIT_RELATIF = 1e-6
ZERO = 1e-9


def valeur_imprimee(t):
    return float(t.replace('D', 'E').replace('d', 'E'))


def unite(t):
    """One unit of the last digit printed in a number."""
    m = re.match(r'[+-]?([0-9]*)\.?([0-9]*)(?:[EeDd]([+-]?[0-9]+))?$', t)
    return 10.0 ** (int(m.group(3) or 0) - len(m.group(2)))


class Ligne:
    """A printed line: its text, its numbers and its frame (the text with
    each number as # and its blanks as one)."""
    __slots__ = ('texte', 'squelette', 'nombres')

    def __init__(self, texte):
        self.texte = texte
        t = NUMERO.sub(lambda m: m.group(1) + 'n', texte)
        self.nombres = NOMBRE_IMPRIME.findall(t)
        self.squelette = ' '.join(NOMBRE_IMPRIME.sub('#', t).split())


def texte_html(html):
    html = re.sub(r'(?is)<(script|style)\b.*?</\1\s*>', '', html)
    html = re.sub(r'(?i)<br\s*/?>|</(p|li|div|h[1-6]|tr|pre|td|th|title|ol|ul)\s*>', '\n', html)
    return htmlmod.unescape(re.sub(r'<[^>]*>', '', html))


def lire_sortie(dossier, statut, console, donnees):
    """The outputs of one run: its status, its lines by channel (echo and
    warnings left out), its warnings, whether it was refused."""
    def fichier(nom):
        chemin = os.path.join(dossier, nom)
        return open(chemin, encoding='utf-8', errors='replace').read() if os.path.exists(chemin) else ''
    ecrites = {l.rstrip() for l in donnees.split('\n')}
    brut = {
        'console': [l for l in console.split('\n') if l.rstrip() not in ecrites],
        'err': [l for l in fichier('cas.err').split('\n') if l.startswith('  ') or MESSAGE_ERR.match(l)],
        'txt': fichier('cas.txt').split('\n'),
        'html': texte_html(fichier('cas.html')).split('\n'),
    }
    canaux, avertissements = {}, []
    for canal in CANAUX:
        canaux[canal] = []
        for l in brut[canal]:
            l = l.strip()
            if not l:
                continue
            if AVERTISSEMENT.search(l):
                avertissements.append((canal, l))
            else:
                canaux[canal].append(Ligne(l))
    refuse = statut != 0 and any(REFUS.search(l) for canal in CANAUX for l in brut[canal])
    return {'statut': statut, 'canaux': canaux, 'avertissements': avertissements, 'refuse': refuse}


# ---------------------------------------------------------------------------
# Comparing two runs line by line.

# The kinds of printed lines, for the report.
GENRES = [
    ('strain plane', re.compile(r'\b(Ex|Ry|Rz)\s*:|D[ée]formation')),
    ('neutral axis', re.compile(r'axe neutre', re.I)),
    ('effort', re.compile(r'\b(Nx|My|Mz|N|Vy|Vz|Mx|Fy|Fz|C)\s*[:=]')),
    # A drawing's graduations are coordinates: moved, it writes others.
    ('coordinate', re.compile(r'\bY\s*:.*\bZ\s*:|cdg|[YZ]cg|Centre|Repere\s*:|graduations')),
    ('characteristic', re.compile(r'Aire|Inertie|Moment statique|Module|Rayon|angle', re.I)),
    ('verdict', re.compile(r'Equilibre|R[ée]sultat|V[ée]rifi|OK|KO', re.I)),
    ('design', re.compile(r'Dimension|Coef rem|section d.acier|Aire d.acier|As\b', re.I)),
    ('interaction', re.compile(r'nteraction|diagramme|rupture', re.I)),
]
# The kinds whose figures are placed in the data's frame: a move may change
# them otherwise than by taking the offset back (a moment about the data
# origin, a strain plane's or an interaction diagram's terms about it).
DANS_LE_REPERE = ('coordinate', 'effort', 'strain plane', 'neutral axis', 'interaction', 'table (interaction)')


def genre(ligne, chapitre):
    for nom, motif in GENRES:
        if motif.search(ligne):
            return nom
    if chapitre:
        return 'table (%s)' % chapitre
    return 'other'


CHAPITRE = [('shear (CISA)', re.compile(r'Cisaillement|Torsion|Paroi|CISA', re.I)),
            ('interaction', re.compile(r'nteraction|diagramme', re.I)),
            ('design', re.compile(r'Dimensionnement', re.I)),
            ('stresses', re.compile(r'Contraintes|Sollicitation', re.I))]


def chapitres(lignes):
    """The chapter each line lies in, by the last heading that names one."""
    out, courant = [], ''
    for l in lignes:
        if not l.nombres or re.match(r'^[0-9.]+\s', l.texte):
            for nom, motif in CHAPITRE:
                if motif.search(l.texte):
                    courant = nom
                    break
        out.append(courant)
    return out


def proches(a, b, u, echelle=None):
    """Two values the same within the noise of their printing and computation."""
    d = abs(a - b)
    if echelle is None:
        echelle = max(abs(a), abs(b))
    return d <= u * 1.000001 or d <= BRUIT_RELATIF * echelle or (abs(a) <= ZERO and abs(b) <= ZERO)


def relatif(a, b):
    e = max(abs(a), abs(b))
    return abs(a - b) / e if e > 0 else 0.0


def etiquette(texte, debut):
    """The word just before a number of a line (My:, Ex:, ...)."""
    m = re.search(r'([A-Za-z]+)\s*:?\s*=?\s*$', texte[:debut])
    return m.group(1) if m else ''


def valeur_apres(lignes, j, pas, mot, portee=4):
    """The value printed after 'mot:' on a line near line j (before it when
    pas < 0), and its unit."""
    for k in range(j, j + pas * portee, pas):
        if 0 <= k < len(lignes):
            m = re.search(r'\b' + mot + r'\s*[:=]\s*(' + NOMBRE_IMPRIME.pattern + ')', lignes[k].texte)
            if m:
                return valeur_imprimee(m.group(1)), unite(m.group(1))
    return None


def porte(o, d, k, lignes_d, j, decalage):
    """Whether a figure of the run moved with D is its origin's carried by
    the move: a position moved by the offset, a moment about the data origin
    moved by N times it, a strain plane's or a neutral axis's constant term
    moved by its curvatures times it. Returns 'position', 'porte' or None."""
    vo, vd = valeur_imprimee(o.nombres[k]), valeur_imprimee(d.nombres[k])
    u = max(unite(o.nombres[k]), unite(d.nombres[k]))
    if proches(vo + decalage, vd, u, abs(vo)):
        return 'position'
    debuts = [m.start() for m in NOMBRE_IMPRIME.finditer(NUMERO.sub(lambda m: m.group(1) + 'n', d.texte))]
    mot = etiquette(NUMERO.sub(lambda m: m.group(1) + 'n', d.texte), debuts[k])
    if mot in ('My', 'Mz'):
        n = valeur_apres(lignes_d, j, -1, 'Nx', 6) or valeur_apres(lignes_d, j, -1, 'N', 6)
        if n is not None:
            attendu = vo + (n[0] if mot == 'My' else -n[0]) * decalage
            if proches(attendu, vd, u + n[1] * decalage):
                return 'porte'
    if mot == 'C':
        # A torque about the data origin: Fz times the offset in y less Fy
        # times it in z.
        fy, fz = valeur_apres(lignes_d, j, -1, 'Fy'), valeur_apres(lignes_d, j, -1, 'Fz')
        if fy and fz and proches(vo + (fz[0] - fy[0]) * decalage, vd, u + (fy[1] + fz[1]) * decalage):
            return 'porte'
    if mot == 'Ex':
        ry, rz = valeur_apres(lignes_d, j, 1, 'Ry'), valeur_apres(lignes_d, j, 1, 'Rz')
        if ry and rz and proches(vo - (ry[0] + rz[0]) * decalage, vd, u + (ry[1] + rz[1]) * decalage):
            return 'porte'
    if 'axe neutre' in d.texte and '=' in d.texte and k == 1 and len(d.nombres) == 4:
        b, c = valeur_imprimee(d.nombres[2]), valeur_imprimee(d.nombres[3])
        ub = unite(d.nombres[2]) + unite(d.nombres[3])
        if proches(vo - (b + c) * decalage, vd, u + ub * decalage):
            return 'porte'
    return None


# Past this many lines on either side, two outputs are aligned on their
# anchors (below) rather than by difflib's matcher, whose time grows with the
# product of the lengths: a note of 300,000 lines took hours.
LIGNES_ALIGNEES_PAR_DIFFLIB = 100000
# A gap between anchors that difflib's matcher aligns itself.
PRODUIT_DIFFLIB = 4000000


def alignement(sa, sb):
    """The opcodes (as difflib's get_opcodes) that align the lines sa with
    the lines sb: difflib's matcher for the outputs of every size but the
    largest; for those, the lines printed once in each taken as anchors (the
    longest run of them in the same order), the common ends of each gap kept
    equal, and each gap aligned again."""
    if sa == sb:
        return [('equal', 0, len(sa), 0, len(sb))]
    if max(len(sa), len(sb)) <= LIGNES_ALIGNEES_PAR_DIFFLIB:
        return difflib.SequenceMatcher(None, sa, sb, autojunk=False).get_opcodes()
    blocs = []

    def aligner(a1, a2, b1, b2):
        debut = 0
        while a1 + debut < a2 and b1 + debut < b2 and sa[a1 + debut] == sb[b1 + debut]:
            debut += 1
        fin = 0
        while a2 - fin > a1 + debut and b2 - fin > b1 + debut and sa[a2 - fin - 1] == sb[b2 - fin - 1]:
            fin += 1
        if debut:
            blocs.append(('equal', a1, a1 + debut, b1, b1 + debut))
        milieu(a1 + debut, a2 - fin, b1 + debut, b2 - fin)
        if fin:
            blocs.append(('equal', a2 - fin, a2, b2 - fin, b2))

    def milieu(a1, a2, b1, b2):
        if a1 == a2 and b1 == b2:
            return
        if a1 == a2 or b1 == b2:
            blocs.append(('insert' if a1 == a2 else 'delete', a1, a2, b1, b2))
            return
        if (a2 - a1) * (b2 - b1) <= PRODUIT_DIFFLIB:
            blocs.extend((t, i1 + a1, i2 + a1, j1 + b1, j2 + b1) for t, i1, i2, j1, j2 in
                         difflib.SequenceMatcher(None, sa[a1:a2], sb[b1:b2], autojunk=False).get_opcodes())
            return
        compte_a, compte_b, place_b = {}, {}, {}
        for i in range(a1, a2):
            compte_a[sa[i]] = compte_a.get(sa[i], 0) + 1
        for j in range(b1, b2):
            compte_b[sb[j]] = compte_b.get(sb[j], 0) + 1
            place_b[sb[j]] = j
        paires = [(i, place_b[sa[i]]) for i in range(a1, a2)
                  if compte_a[sa[i]] == 1 and compte_b.get(sa[i]) == 1]
        # The longest run of anchors in the same order on both sides.
        queues, liens, indices = [], [], []
        for k, (_, j) in enumerate(paires):
            q = bisect.bisect_left(queues, j)
            liens.append(indices[q - 1] if q else -1)
            if q == len(queues):
                queues.append(j)
                indices.append(k)
            else:
                queues[q] = j
                indices[q] = k
        ancres = []
        k = indices[-1] if indices else -1
        while k >= 0:
            ancres.append(paires[k])
            k = liens[k]
        ancres.reverse()
        if not ancres:
            blocs.append(('replace', a1, a2, b1, b2))
            return
        i, j = a1, b1
        for ia, jb in ancres:
            aligner(i, ia, j, jb)
            blocs.append(('equal', ia, ia + 1, jb, jb + 1))
            i, j = ia + 1, jb + 1
        aligner(i, a2, j, b2)

    aligner(0, len(sa), 0, len(sb))
    return blocs


def comparer(ref, run, decalage, mode, positions):
    """The lines of run that differ from ref beyond noise, channel by
    channel. mode 'origine': ref is the origin's run, run the run moved with
    D; the figures the move carries are taken back, and the positions found
    are noted in positions[(channel, line of run)]. mode 'paire': ref is the
    run moved with D, run the run without D, at the same place; a position
    is weighed against its place in the section (the offset taken off).
    Each difference: (channel, kind, ref line, run line, relative difference
    or None for a line that has no counterpart)."""
    ecarts = []
    for canal in CANAUX:
        a, b = ref['canaux'][canal], run['canaux'][canal]
        sa, sb = [l.squelette for l in a], [l.squelette for l in b]
        blocs = alignement(sa, sb)
        chap = chapitres(b)
        for etat, i1, i2, j1, j2 in blocs:
            if etat != 'equal':
                for k in range(max(i2 - i1, j2 - j1)):
                    la = a[i1 + k].texte if i1 + k < i2 else ''
                    lb = b[j1 + k].texte if j1 + k < j2 else ''
                    c = chap[j1 + k] if j1 + k < j2 else (chap[j2 - 1] if j2 > j1 else '')
                    ecarts.append((canal, genre(lb or la, c), la, lb, None))
                continue
            for i, j in zip(range(i1, i2), range(j1, j2)):
                la, lb = a[i], b[j]
                if la.texte == lb.texte or la.nombres == lb.nombres:
                    continue
                pire = -1.0
                for k, (ta, tb) in enumerate(zip(la.nombres, lb.nombres)):
                    if ta == tb:
                        continue
                    va, vb = valeur_imprimee(ta), valeur_imprimee(tb)
                    u = max(unite(ta), unite(tb))
                    if mode == 'origine':
                        if proches(va, vb, u):
                            continue
                        if k == 0 and ta.isdigit() and tb.isdigit():
                            continue  # the number of a point or a node leading a table's line
                        p = porte(la, lb, k, b, j, decalage)
                        if p == 'position':
                            positions.setdefault((canal, j), set()).add(k)
                        if p:
                            continue
                        pire = max(pire, relatif(va, vb))
                    else:
                        if k in positions.get((canal, i), ()):
                            va, vb = va - decalage, vb - decalage
                        if proches(va, vb, u):
                            continue
                        pire = max(pire, relatif(va, vb))
                if pire >= 0.0:
                    ecarts.append((canal, genre(lb.texte, chap[j]), la.texte, lb.texte, pire))
    return ecarts


# ---------------------------------------------------------------------------
# Running and classifying.

CLASSES = ('origin failed', 'with D not as at origin', 'same', 'warned', 'refused', 'different and not warned')


def executer(kvo, donnees, dossier, reprendre=False):
    """Runs kvo on the data in the folder; with reprendre, the run kept there
    from an earlier call on the same data is read instead."""
    os.makedirs(dossier, exist_ok=True)
    chemins = {n: os.path.join(dossier, n) for n in ('cas.kvo', 'console.out', 'status')}
    if reprendre and os.path.exists(chemins['status']):
        with open(chemins['cas.kvo'], encoding='latin-1') as f:
            if f.read() == donnees:
                with open(chemins['status']) as s, open(chemins['console.out'], encoding='utf-8') as c:
                    return lire_sortie(dossier, int(s.read()), c.read(), donnees)
    if os.path.exists(chemins['status']):
        os.remove(chemins['status'])
    with open(chemins['cas.kvo'], 'w', encoding='latin-1') as f:
        f.write(donnees)
    try:
        p = subprocess.run([kvo, 'cas.kvo'], cwd=dossier, capture_output=True, timeout=900)
        statut = p.returncode
        console = p.stdout.decode('utf-8', 'replace') + '\n' + p.stderr.decode('utf-8', 'replace')
    except subprocess.TimeoutExpired:
        statut, console = -1, ''
    with open(chemins['console.out'], 'w', encoding='utf-8') as c:
        c.write(console)
    with open(chemins['status'], 'w') as s:
        s.write(str(statut))
    return lire_sortie(dossier, statut, console, donnees)


def classer(origine, avec_d, sans_d, decalage, positions=None):
    """The class of the run without D, the differences that explain it, and
    the number of lines placed in the data's frame that the run moved with D
    prints otherwise than the origin's moved (not held against the move).
    The positions the origin's comparison finds go to positions."""
    if origine['statut'] != 0:
        return 'origin failed', [], 0
    if positions is None:
        positions = {}
    ecarts = comparer(origine, avec_d, decalage, 'origine', positions)
    # A line placed in the data's frame and printed at both places is not
    # held against the move; one printed at one place only is.
    tenue = [e[1] in DANS_LE_REPERE and bool(e[2]) and bool(e[3]) for e in ecarts]
    dans_le_repere = [e for e, t in zip(ecarts, tenue) if t]
    ecarts = [e for e, t in zip(ecarts, tenue) if not t]
    if avec_d['statut'] != origine['statut']:
        ecarts.insert(0, ('status', 'status', str(origine['statut']), str(avec_d['statut']), None))
    if ecarts:
        return 'with D not as at origin', ecarts, len(dans_le_repere)
    if sans_d['refuse']:
        return 'refused', [], len(dans_le_repere)
    if sans_d['avertissements']:
        return 'warned', [], len(dans_le_repere)
    ecarts = comparer(avec_d, sans_d, decalage, 'paire', positions)
    if sans_d['statut'] != avec_d['statut']:
        ecarts.insert(0, ('status', 'status', str(avec_d['statut']), str(sans_d['statut']), None))
    return ('different and not warned' if ecarts else 'same'), ecarts, len(dans_le_repere)


# A verdict line, and the warning that names a verdict the rounding changed.
VERDICT = re.compile(r'==> ((?:Non )?Equilibre[^:]*) sous :(.*)$')
VERDICT_DIT = re.compile(r'sur la section lue en simple precision|verdict change')
# A figure a warning gives for the study as written: "... X pour Y ...".
POUR = re.compile(r'calculee? en simple precision : (?:[A-Za-z]+ )?(\S+) pour (\S+)')


def verdicts(sortie):
    return sorted(VERDICT.search(l.texte if hasattr(l, 'texte') else str(l)).group(1, 2)
                  for l in sortie['canaux']['console']
                  if VERDICT.search(l.texte if hasattr(l, 'texte') else str(l)))


def verdict_change_non_dit(avec_d, sans_d):
    """Whether the run without D prints a verdict the run with D does not,
    and no warning names a verdict changed."""
    if verdicts(avec_d) == verdicts(sans_d):
        return False
    return not any(VERDICT_DIT.search(l) for _, l in sans_d['avertissements'])


def figures_pour_non_imprimees(avec_d, sans_d):
    """The figures "pour" of the warnings of the run without D that no line
    of the run with D prints (within one unit of their last digit)."""
    nombres = []
    for canal in ('console', 'txt'):
        for l in avec_d['canaux'][canal]:
            t = l.texte if hasattr(l, 'texte') else str(l)
            for m in NOMBRE_IMPRIME.finditer(t):
                try:
                    nombres.append(valeur_imprimee(m.group(0)))
                except ValueError:
                    pass
    nombres.sort()
    manquantes = []
    for _, l in sans_d['avertissements']:
        m = POUR.search(l)
        # A number computed by an expression ("Y = (Y0-0.15) calcule ...
        # pour 99999.85") gives its value as written, not a printed figure.
        if not m or ' = (' in l[:m.start()]:
            continue
        try:
            y = valeur_imprimee(m.group(2))
        except ValueError:
            continue
        ecart = max(unite(m.group(2)), BRUIT_RELATIF * abs(y), ZERO)
        i = bisect.bisect_left(nombres, y - ecart)
        if not (i < len(nombres) and nombres[i] <= y + ecart):
            manquantes.append(l)
    return manquantes


def traiter(kvo, fichier, texte, decalages, sorties, reprendre=False, efforts_d=False, suivre_les_remedes=False):
    """Every run of one file: at the origin, then moved by each offset with D
    and without D; the class of each run without D; with suivre_les_remedes,
    its remedies followed to a run that says nothing."""
    with tempfile.TemporaryDirectory() as temporaire:
        base = os.path.join(sorties or temporaire, re.sub(r'[^A-Za-z0-9_.-]', '_', fichier))
        origine = executer(kvo, texte, os.path.join(base, 'origine'), reprendre)
        resultats = {}
        for dec in decalages:
            avec_d = executer(kvo, deplacer(texte, dec, True, efforts_d), os.path.join(base, '%g_D' % dec), reprendre)
            sans_d = executer(kvo, deplacer(texte, dec, False), os.path.join(base, '%g' % dec), reprendre)
            positions = {}
            classe, ecarts, dans_le_repere = classer(origine, avec_d, sans_d, dec, positions)
            suivi = {}
            if suivre_les_remedes and origine['statut'] == 0:
                runs, restants, tours, etats = suivre(kvo, sans_d, avec_d, deplacer(texte, dec, False),
                                                      os.path.join(base, '%g_suivi' % dec), dec, positions,
                                                      reprendre)
                suivi = {'runs_to_clean': runs, 'remedies': tours, 'followed_runs': etats,
                         'differences_after_remedies': [{'channel': e[0], 'kind': e[1], 'reference': e[2],
                                                         'line': e[3], 'relative': e[4]} for e in restants]}
            resultats[dec] = {'class': classe, 'status': sans_d['statut'], 'frame_lines_not_taken_back': dans_le_repere,
                              'origin_warnings': len(origine['avertissements']),
                              'origin_warning_lines': lignes_d_avertissement(origine),
                              'verdict_changed_unsaid': classe in ('same', 'warned', 'different and not warned') and
                              verdict_change_non_dit(avec_d, sans_d),
                              'pour_not_printed': figures_pour_non_imprimees(avec_d, sans_d)
                              if classe in ('warned', 'different and not warned') else [],
                              'differences': [{'channel': e[0], 'kind': e[1], 'reference': e[2], 'line': e[3],
                                               'relative': e[4]} for e in ecarts], **suivi}
    return resultats


# ---------------------------------------------------------------------------
# Following the remedies of a run, as a user would, word by word.
#
# A precision warning or refusal names what to write with D: a number
# ("Y_CE = 1000.35 lu en simple precision : 1000.34998 (...) ; ecrire
# 1000.35D0"), a list of them ("; ecrire les coordonnees et les efforts avec
# D (Y_CE = 1000.35 : 1000.35D0, MY = 52.05 : 52.05D0)"), or, without a
# list, every coordinate, every effort or every real. Each remedy is
# followed literally: each word named, with the value named, is written
# with D wherever the data write it so; a general remedy writes every number
# of its kind with D. The run is then made again, until it says nothing.

# A word named with its value as written and its remedy.
NOMME_LU = re.compile(r'(?:^|[\s:,(])([A-Z][A-Z0-9_]*(?: [A-Z]+)?) = (-?[0-9][0-9.]*(?:E[+-]?[0-9]+)?) '
                      r'lu en simple precision\b[^;]*; ecrire (-?[0-9][0-9.]*D[+-]?[0-9]+)')
NOMME_LISTE = re.compile(r'(?:^|[\s:,(])([A-Z][A-Z0-9_]*(?: [A-Z]+)?) = (-?[0-9][0-9.]*(?:E[+-]?[0-9]+)?) : '
                         r'(-?[0-9][0-9.]*D[+-]?[0-9]+)')
REMEDE_GENERAL = re.compile(r'ecrire les (coordonnees et les efforts|coordonnees|efforts|reels) avec D( \(([^)]*)\))?')
MOTS_EFFORT = ('N', 'MY', 'MZ', 'FY', 'FZ', 'MX')
NOMBRE_DONNEE = re.compile(r'(?<![A-Za-z0-9_.])([+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[EeDd][+-]?[0-9]+)?)'
                           r'(?![A-Za-z0-9_.])')
REEL_SANS_D = re.compile(r'^[+-]?(?:[0-9]+\.[0-9]*|\.[0-9]+)(?:[Ee][+-]?[0-9]+)?$')


def remedes(sortie):
    """What the warnings of a run ask to write with D: the words named with
    their values as written, and the general remedies (coordinates, efforts,
    reals) that name no word."""
    mots, generaux = set(), set()
    # The console and the error file hold each message on one line; the
    # notes fold long lines.
    for canal, l in sortie['avertissements']:
        if canal not in ('console', 'err'):
            continue
        for m in NOMME_LU.finditer(l):
            mots.add((m.group(1), valeur(m.group(2))))
        for m in NOMME_LISTE.finditer(l):
            mots.add((m.group(1), valeur(m.group(2))))
        for m in REMEDE_GENERAL.finditer(l):
            genre, liste = m.group(1), m.group(3) or ''
            noms = [x.split(' = ')[0].strip() for x in liste.split(',') if ' = ' in x]
            compte = re.match(r'^[0-9]+ coordonnees$', liste.strip())
            if 'coordonnees' in genre and (not liste or compte or not any(n not in MOTS_EFFORT for n in noms)):
                generaux.add('coordonnees')
            if 'efforts' in genre and not any(n in MOTS_EFFORT for n in noms):
                generaux.add('efforts')
            if genre == 'reels':
                generaux.add('reels')
        if re.search(r'coordonnees lues en simple precision .*ecrire les coordonnees avec D$', l):
            generaux.add('coordonnees')
    return mots, generaux


def suivre_remedes(donnees, mots, generaux):
    """The data with each remedy followed: each word named, at its value as
    written, written with D, and every number of a general remedy."""
    valeurs = {}
    for mot, v in mots:
        valeurs.setdefault(mot.split(' ')[-1], []).append(v)
    masque = masquer(donnees)
    sortie = []
    efforts = False
    for ligne, code in zip(donnees.split('\n'), masque.split('\n')):
        if DEBUT_EFFORTS.search(code):
            efforts = True
        remplacements = []
        precedent = None
        for m in re.finditer(r'\S+', code):
            t = m.group(0)
            if precedent is not None and REEL_SANS_D.match(t):
                mot = precedent.upper()
                v = valeur(t)
                ecrire = (any(v == w or abs(v - w) <= 1e-12 * max(abs(v), abs(w)) for w in valeurs.get(mot, ())) or
                          ('coordonnees' in generaux and COORDONNEE.match(' ' + mot + ' ' + t)) or
                          ('efforts' in generaux and efforts and mot in MOTS_EFFORT) or 'reels' in generaux)
                if ecrire:
                    remplacements.append((m.start(), m.end(), exact(v)))
            precedent = t
        if FIN_EFFORTS.search(code):
            efforts = False
        for debut, fin, texte in reversed(remplacements):
            ligne = ligne[:debut] + texte + ligne[fin:]
        sortie.append(ligne)
    return '\n'.join(sortie)


# The most runs a file is followed through.
SUIVIS_MAX = 4


def suivre(kvo, sans_d, avec_d, donnees, dossier, decalage, positions, reprendre=False):
    """Follows the remedies of the run without D until a run says nothing:
    the number of runs (None when the remedies stop changing the data, or
    after SUIVIS_MAX), the differences of the last run from the run with D,
    the words written with D at each round, and each run's status, refusal
    and warnings."""
    run, texte, tours, etats = sans_d, donnees, [], []
    for n in range(1, SUIVIS_MAX + 1):
        etats.append({'status': run['statut'], 'refused': run['refuse'],
                      'warnings': lignes_d_avertissement(run)})
        if not run['avertissements'] and not run['refuse']:
            ecarts = comparer(avec_d, run, decalage, 'paire', positions)
            if run['statut'] != avec_d['statut']:
                ecarts.insert(0, ('status', 'status', str(avec_d['statut']), str(run['statut']), None))
            return n, ecarts, tours, etats
        if n == SUIVIS_MAX:
            break
        mots, generaux = remedes(run)
        suivi = suivre_remedes(texte, mots, generaux)
        tours.append(sorted('%s %s' % (m, texte_reel_py(v)) for m, v in mots) + sorted(generaux))
        if suivi == texte:
            break
        texte = suivi
        run = executer(kvo, texte, os.path.join(dossier, 'suivi_%d' % n), reprendre)
    return None, [], tours, etats


def lignes_d_avertissement(sortie):
    """The precision warnings of a run, each once, as the console and the
    error file print them (the notes repeat them, folded)."""
    lignes = []
    for canal, l in sortie['avertissements']:
        if canal in ('console', 'err') and l not in lignes:
            lignes.append(l)
    return lignes


def texte_reel_py(v):
    return ('%.15g' % v)


def fichiers_du_corpus(racine):
    fichiers = sorted(glob.glob(os.path.join(racine, 'tests', 'data', '*.kvo')))
    fichiers += sorted(glob.glob(os.path.join(racine, 'examples', '**', '*.kvo'), recursive=True))
    return fichiers


def plus_grand(differences):
    r = [d['relative'] for d in differences if d['relative'] is not None]
    return max(r) if r else None


def texte_relatif(r):
    return 'no counterpart' if r is None else '%.2E' % r


def imprimer(resultats, decalages, nombre, sortie):
    largeur = max(len(c) for c in CLASSES)
    print('Runs without D of %d files, by offset (m):' % nombre, file=sortie)
    print('  %-*s' % (largeur, 'class') + ''.join('%10g' % d for d in decalages), file=sortie)
    for classe in CLASSES:
        print('  %-*s' % (largeur, classe) +
              ''.join('%10d' % sum(1 for r in resultats.values() if r[d]['class'] == classe) for d in decalages),
              file=sortie)
    print('  %-*s' % (largeur, 'origin runs with a precision warning') +
          ''.join('%10d' % sum(1 for r in resultats.values() if r[d]['origin_warnings']) for d in decalages),
          file=sortie)
    print('  %-*s' % (largeur, 'verdicts changed unsaid') +
          ''.join('%10d' % sum(1 for r in resultats.values() if r[d].get('verdict_changed_unsaid')) for d in decalages),
          file=sortie)
    print('  %-*s' % (largeur, '"pour" figures no run prints') +
          ''.join('%10d' % sum(len(r[d].get('pour_not_printed', [])) for r in resultats.values()) for d in decalages),
          file=sortie)
    if any('runs_to_clean' in r[d] for r in resultats.values() for d in decalages):
        suivis = lambda d: [r[d] for r in resultats.values() if 'runs_to_clean' in r[d]]
        print('Remedies followed to a run that says nothing, files by runs:', file=sortie)
        for n, titre in ((1, '1 run (nothing said)'), (2, '2 runs'), (3, '3 runs')):
            print('  %-*s' % (largeur, titre) +
                  ''.join('%10d' % sum(1 for r in suivis(d) if r['runs_to_clean'] == n) for d in decalages),
                  file=sortie)
        print('  %-*s' % (largeur, 'more, or never') +
              ''.join('%10d' % sum(1 for r in suivis(d) if r['runs_to_clean'] is None or r['runs_to_clean'] > 3)
                      for d in decalages), file=sortie)
        print('  %-*s' % (largeur, 'silent run that differs from D') +
              ''.join('%10d' % sum(1 for r in suivis(d) if r['differences_after_remedies']) for d in decalages),
              file=sortie)
        for dec in decalages:
            for f, r in sorted(resultats.items()):
                q = r[dec]
                if 'runs_to_clean' not in q:
                    continue
                if q['runs_to_clean'] is None or q['runs_to_clean'] > 2:
                    print('\nremedies followed, %g m: %s: %s; written with D at each round: %s' % (
                        dec, f, 'never clean' if q['runs_to_clean'] is None else '%d runs' % q['runs_to_clean'],
                        ' | '.join(', '.join(t) for t in q['remedies'])), file=sortie)
                if q['differences_after_remedies']:
                    diffs = q['differences_after_remedies']
                    print('\nremedies followed, %g m: %s: the silent run differs from D in %d line(s), largest %s'
                          % (dec, f, len(diffs), texte_relatif(plus_grand(diffs))), file=sortie)
                    for d in [d for d in diffs if d['channel'] != 'html'][:10]:
                        print('    [%s] %s (%s)\n      %s\n      %s' % (
                            d['channel'], d['kind'], texte_relatif(d['relative']), d['reference'] or '(no line)',
                            d['line'] or '(no line)'), file=sortie)
    for dec in decalages:
        for f, r in sorted(resultats.items()):
            if r[dec].get('verdict_changed_unsaid'):
                print('\nverdict changed unsaid, %g m: %s' % (dec, f), file=sortie)
            for l in r[dec].get('pour_not_printed', []):
                print('\n"pour" figure no run prints, %g m: %s\n  %s' % (dec, f, l), file=sortie)
    for classe, limite in (('different and not warned', 40), ('with D not as at origin', 6)):
        for dec in decalages:
            for f, r in sorted(resultats.items()):
                if r[dec]['class'] != classe:
                    continue
                diffs = r[dec]['differences']
                print('\n%s, %g m: %s: %d line(s) differ, largest relative difference %s' % (
                    classe, dec, f, len(diffs), texte_relatif(plus_grand(diffs))), file=sortie)
                # By kind of line, then each line (the HTML note's, which
                # repeat the text note's, counted but not shown).
                genres = {}
                for d in diffs:
                    genres.setdefault(d['kind'], []).append(d)
                for g, ds in sorted(genres.items()):
                    print('  %s: %d line(s), largest relative difference %s' % (
                        g, len(ds), texte_relatif(plus_grand(ds))), file=sortie)
                montrees = [d for d in diffs if d['channel'] != 'html']
                for d in montrees[:limite]:
                    print('    [%s] %s (%s)\n      %s\n      %s' % (
                        d['channel'], d['kind'], texte_relatif(d['relative']), d['reference'] or '(no line)',
                        d['line'] or '(no line)'), file=sortie)
                if len(montrees) > limite:
                    print('    ... and %d more (--json gives them all)' % (len(montrees) - limite), file=sortie)


def main(arguments=None):
    parseur = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parseur.add_argument('programme', nargs='?', help='the kvo program (or --kvo)')
    parseur.add_argument('decalages', nargs='*', type=float, help='offsets in m (default 13 1000 10000)')
    parseur.add_argument('--kvo', help='the kvo program')
    parseur.add_argument('--root', help='the checkout whose tests/data and examples are moved '
                                        '(default: the one holding this script)')
    parseur.add_argument('--offsets', type=float, nargs='+', help='offsets in m')
    parseur.add_argument('--jobs', type=int, default=int(os.environ.get('JOBS', '3')), help='files run at once')
    parseur.add_argument('--cores', default='', help='cores to run on (taskset list, e.g. 5-7)')
    parseur.add_argument('--json', metavar='PATH', help="write the classification as JSON ('-' for stdout)")
    parseur.add_argument('--outputs', metavar='DIR', help='keep every run\'s files in DIR')
    parseur.add_argument('--reuse', action='store_true',
                         help='read the runs kept in --outputs by an earlier call (same program) instead of rerunning')
    parseur.add_argument('--only', metavar='REGEX', help='only the files whose path matches')
    parseur.add_argument('--follow', action='store_true',
                         help='follow the remedies of each run without D to a run that says nothing, and compare '
                              'that run with the run with D')
    parseur.add_argument('--sample', type=int, metavar='K', help='every K-th file of the corpus only')
    parseur.add_argument('--check-remedies', action='store_true',
                         help='with --follow, exit 1 unless every file is clean in at most two runs, equal to '
                              'the run with D')
    parseur.add_argument('--efforts-d', action='store_true',
                         help='the runs with D write every effort with D too, not only those carried')
    a = parseur.parse_args(arguments)
    kvo = a.kvo or a.programme
    if not kvo:
        parseur.error('the kvo program is required (--kvo PATH)')
    kvo = os.path.abspath(kvo)
    decalages = a.offsets or a.decalages or [13.0, 1000.0, 10000.0]
    racine = os.path.abspath(a.root or os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    if a.cores:
        os.sched_setaffinity(0, {c for p in a.cores.split(',') for c in
                                 (range(int(p.split('-')[0]), int(p.split('-')[-1]) + 1))})
    fichiers = fichiers_du_corpus(racine)
    if a.only:
        fichiers = [f for f in fichiers if re.search(a.only, f)]
    if a.sample:
        fichiers = fichiers[::a.sample]
    resultats = {}
    # Processes, not threads: the line-by-line comparison of large notes
    # takes longer than the runs, and threads would share one interpreter.
    with concurrent.futures.ProcessPoolExecutor(max_workers=a.jobs) as ex:
        futurs = {ex.submit(traiter, kvo, os.path.relpath(f, racine), open(f, encoding='latin-1').read(),
                            decalages, a.outputs, a.reuse and bool(a.outputs), a.efforts_d,
                            a.follow or a.check_remedies): os.path.relpath(f, racine)
                  for f in fichiers}
        for futur in concurrent.futures.as_completed(futurs):
            resultats[futurs[futur]] = futur.result()
    imprimer(resultats, decalages, len(fichiers), sys.stdout)
    if a.json:
        donnees = {'kvo': kvo, 'root': racine, 'offsets': decalages, 'classes': list(CLASSES),
                   'counts': {'%g' % d: {c: sum(1 for r in resultats.values() if r[d]['class'] == c)
                                         for c in CLASSES} for d in decalages},
                   'runs': [dict(file=f, offset=d, largest_relative=plus_grand(r[d]['differences']), **r[d])
                            for f, r in sorted(resultats.items()) for d in decalages]}
        if a.json == '-':
            json.dump(donnees, sys.stdout, indent=1)
        else:
            with open(a.json, 'w', encoding='utf-8') as f:
                json.dump(donnees, f, indent=1)
    if a.check_remedies:
        manques = ['%s at %g m' % (f, d) for f, r in sorted(resultats.items()) for d in decalages
                   if 'runs_to_clean' in r[d] and r[d]['class'] != 'with D not as at origin' and
                   (r[d]['runs_to_clean'] is None or r[d]['runs_to_clean'] > 2 or r[d]['differences_after_remedies'])]
        print('%d passed, %d failed' % (sum(1 for r in resultats.values() for d in decalages if 'runs_to_clean' in r[d])
                                        - len(manques), len(manques)))
        for m in manques:
            print('  not clean in two runs equal to the run with D: ' + m)
        return 1 if manques else 0
    return 0


if __name__ == '__main__':
    sys.exit(main())
