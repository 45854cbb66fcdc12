#!/usr/bin/env python3
"""Counts what moving every data case and example far from the origin does.

Each .kvo of tests/data and examples (and examples/guide) is run at the
origin, then moved by each offset (m) with D and without D, as the
far-sections test moves them (tests/datafiles/far_sections_test.cpp): the
coordinates of points, centres and ends moved, the efforts of REPE GEOM
carried. A file whose move with D does not give the origin's note was not
moved whole (a RECT, an expression) and is left out. The moves without D
are counted as: same (the origin's note), warned (a single-precision
warning, the note different or not), refused (a length changed beyond 1E-3
of itself) and different-and-not-warned (a fault).

    scripts/far_corpus.py build/release/bin/kvo [offsets...]
"""
import concurrent.futures
import os
import re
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


def deplacer(donnees, decalage, d):
    sortie = []
    geom = False
    for ligne in donnees.split('\n'):
        code, commentaire = (ligne.split('$', 1)[0], '$' + ligne.split('$', 1)[1]) if '$' in ligne else (ligne, '')
        if DEBUT_GEOM.search(code):
            geom = True
        bouge = COORDONNEE.sub(lambda m: m.group(1) + m.group(2) + m.group(3) + reel(valeur(m.group(4)) + decalage, d),
                               code)
        if geom and 'EFFO' in code:
            c = {m.group(2): valeur(m.group(4)) for m in COMPOSANTE.finditer(bouge)}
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
            bouge = COMPOSANTE.sub(porter, bouge)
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
        out.append(m.group(1) + ' ' + m.group(2) + ' ' + m.group(3) if m else PAROI.sub('Pour la paroi:', l))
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
