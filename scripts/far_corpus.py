#!/usr/bin/env python3
"""Counts what moving every data case and example far from the origin does.

Each .kvo of tests/data and examples (and examples/guide) is run at the
origin, then moved by each offset (m) with D and without D, as the
far-sections test moves them (tests/datafiles/far_sections_test.cpp): the
coordinates of points, centres and ends moved, the efforts of REPE GEOM
carried. A typed shape (RECT, REC_, CIRC, TUBE, TE, TE_E, I_SY, I_NO,
CAIS), which the language places about the origin, becomes first the points the
program generates for it (a circle its CERC, a void its EVID block), then
moves with them. A file whose move with D does not give the origin's note
was not moved whole (an expression, a variable) and is left out. The moves without D
are counted as: same (the origin's note), warned (a single-precision
warning, the note different or not), refused (a length changed beyond 1E-3
of itself) and different-and-not-warned (a fault).

    scripts/far_corpus.py build/release/bin/kvo [offsets...]
"""
import concurrent.futures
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
DEBUT_GEOM = re.compile(r'\bREPE\s+GEOM\b')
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


def deplacer(donnees, decalage, d):
    donnees = formes_en_points(donnees)
    sortie = []
    geom = False
    for ligne in donnees.split('\n'):
        code, commentaire = (ligne.split('$', 1)[0], '$' + ligne.split('$', 1)[1]) if '$' in ligne else (ligne, '')
        if DEBUT_GEOM.search(code):
            geom = True
        bouge = COORDONNEE.sub(lambda m: m.group(1) + m.group(2) + m.group(3) + reel(valeur(m.group(4)) + decalage, d),
                               code)
        if geom and 'EFFO' in code:
            # Each effort of the line carried with its own components.
            bouge = ''.join(porter_effort(morceau, decalage, d) for morceau in re.split(r'(?=\bEFFO\b)', bouge))
        if FIN_BLOC.search(code):
            geom = False
        sortie.append(bouge + commentaire)
    return '\n'.join(sortie)


def lignes(txt):
    out = []
    for l in txt.split('\n'):
        if LIEU.search(l) or NOEUD.match(l) or 'ATTENTION : ' in l:
            continue
        m = LIGNE_POINTS.match(l)
        # A point's line without its number: the points of a typed shape,
        # written out by the mover, take numbers of their own.
        out.append(m.group(2) + ' ' + m.group(3) if m else PAROI.sub('Pour la paroi:', l))
    return out


def executer(kvo, donnees):
    with tempfile.TemporaryDirectory() as dossier:
        with open(os.path.join(dossier, 'cas.kvo'), 'w', encoding='latin-1') as f:
            f.write(donnees)
        try:
            p = subprocess.run([kvo, 'cas.kvo'], cwd=dossier, capture_output=True, timeout=120)
            statut, console = p.returncode, p.stdout.decode('utf-8', 'replace')
        except subprocess.TimeoutExpired:
            statut, console = -1, ''
        txt_p = os.path.join(dossier, 'cas.txt')
        txt = open(txt_p, encoding='utf-8', errors='replace').read() if os.path.exists(txt_p) else ''
    return statut, console, lignes(txt)


def averti(r):
    return 'lu en simple precision' in r[1] or 'calcule en simple precision' in r[1]


def refuse(r):
    return r[0] == 1 and ', plus de 1E-03) ; ecrire' in r[1]


def main():
    kvo = os.path.abspath(sys.argv[1])
    decalages = [float(x) for x in sys.argv[2:]] or [13.0, 1000.0, 10000.0]
    racine = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    fichiers = []
    for dossier in ('tests/data', 'examples', 'examples/guide'):
        chemin = os.path.join(racine, dossier)
        fichiers += sorted(os.path.join(chemin, f) for f in os.listdir(chemin) if f.endswith('.kvo'))
    textes = {f: open(f, encoding='latin-1').read() for f in fichiers}
    travaux = [(f, None, None) for f in fichiers]
    travaux += [(f, dec, d) for f in fichiers for dec in decalages for d in (True, False)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=int(os.environ.get('JOBS', '3'))) as ex:
        futurs = {t: ex.submit(executer, kvo, textes[t[0]] if t[1] is None else deplacer(textes[t[0]], t[1], t[2]))
                  for t in travaux}
        res = {t: f.result() for t, f in futurs.items()}
    for dec in decalages:
        compte = {'entiers': 0, 'same': 0, 'warned': 0, 'refused': 0, 'different-not-warned': 0}
        fautes = []
        for f in fichiers:
            o, a, s = res[(f, None, None)], res[(f, dec, True)], res[(f, dec, False)]
            if averti(o) or a[0] != o[0] or a[2] != o[2]:
                continue
            compte['entiers'] += 1
            if refuse(s):
                compte['refused'] += 1
            elif averti(s):
                compte['warned'] += 1
            elif s[0] == o[0] and s[2] == o[2]:
                compte['same'] += 1
            else:
                compte['different-not-warned'] += 1
                fautes.append(os.path.relpath(f, racine))
        print('%g m without D: %d files moved whole of %d; same %d, warned %d, refused %d, '
              'different and not warned %d' % (dec, compte['entiers'], len(fichiers), compte['same'],
                                               compte['warned'], compte['refused'],
                                               compte['different-not-warned']))
        for f in fautes:
            print('  different and not warned:', f)


if __name__ == '__main__':
    main()
